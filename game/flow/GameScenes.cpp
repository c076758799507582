/*
 * Builds the game's scenes in code and carries the start-up from one to the next.
 * RegisterGameScenes stores one builder per scene name; a builder creates the root object with its
 * controller, and the controller's Start launches a coroutine. Each coroutine first waits for a
 * readiness condition, tied to the life of its own object, and only then touches the managers it
 * needs. The start-up scene waits for the application manager and loads the world scene, the world
 * scene waits for its game manager and logs what was built, and the town scene draws a simple
 * screen and uncovers it.
 */
#include "game/flow/GameScenes.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/BootScenes.h"
#include "game/base/HiddenText.h"
#include "game/flow/ApplicationManager.h"
#include "game/base/GameClock.h"
#include "game/base/GameConstants.h"
#include "game/flow/GameManager.h"
#include "game/player/BuddySlimeManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/ValuableItem.h"
#include "game/ui/LocalPushNotificationManager.h"
#include "game/ui/StageInterface.h"
#include "game/ui/StartupLogoManager.h"

#include <string>

namespace game {

namespace {

using namespace engine;

constexpr auto kTownTitle = game::Hide("Slime Town");
constexpr auto kStandInNote = game::Hide("The stage is on its way");
constexpr auto kNoManager = game::Hide("WorldSceneController: the game manager's stage");
constexpr auto kNoFloorManager = game::Hide("WorldSceneController: the stage's floor manager");
constexpr auto kSurveyCamera = game::Hide("SurveyCamera");
constexpr auto kBuddies = game::Hide("BuddySlimeManager");
// Filled in RunAsync with the row's address name, the number of floor areas and the total dirt
// count, in that order.
constexpr auto kStageBuilt = game::Hide("stage built: {0}, {1} floor areas, {2} dirt points");
constexpr auto kStartupReached = game::Hide("startup scene reached: ");
constexpr auto kWorldShown = game::Hide("world scene shown: world ");
constexpr auto kWorldShownStage = game::Hide(" stage ");
// The clean rate is a fraction and is multiplied by 100 before it goes in here, so 0.25 gives 25.
constexpr auto kInPlay = game::Hide("stage in play: clean rate {0}%");
constexpr auto kTownShown = game::Hide("town scene shown");
constexpr auto kNoPlayer = game::Hide("WorldSceneController: the player slime's controller");
// Above the slime's own cameras, so the sweep looks over the whole stage.
constexpr int kSurveyCameraPriority = 100;

// Needs the application manager to exist. Both coroutines that get here await IsInitialized first.
ApplicationManager& App() {
    return Deref(ApplicationManager::instance(), "ApplicationManager.instance");
}

// The main camera, clearing to the scene's colour.
Camera& BuildCamera(GameObject& root, Color background) {
    auto* cameraObject = GameObject::Create("Main Camera", &root.GetTransform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    return *camera;
}

// A camera clearing to the scene's colour and a canvas with a title and a line under it.
Camera& BuildScreen(GameObject& root, Color background, const std::string& title, const std::string& line,
                    float titleY = 90) {
    Camera* camera = &BuildCamera(root, background);

    auto* canvasObject = CreateUIObject("Canvas", &root.GetTransform());
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    // Both labels are anchored to the middle of the canvas, so y is an offset from its centre and
    // the layout does not depend on the screen size.
    auto label = [canvasObject](const char* name, const std::string& text, float y, int size) {
        auto* object = CreateUIObject(name, &canvasObject->GetTransform());
        PlaceAtAnchor(*object, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, y), Vector2(1000, 160));
        auto* t = object->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(size);
        t->SetFontStyle(FontStyle::Bold);
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetColor(Color::White());
        t->SetRaycastTarget(false);
    };
    label("Title", title, titleY, 96);
    // With the default titleY of 90 the title sits at 90 and this line at 90 - 150 = -60.
    label("Line", line, titleY - 150, 48);
    return *camera;
}

// What the first play scene does once it is built: the logo goes, the screen is
// uncovered, input comes back and no pause is left over.
void ReportBuilt() {
    // The logo manager may be gone by now, so hiding it is optional; the other steps run either
    // way.
    ApplicationManager& app = App();
    app.LoadedScene();
    if (game::StartupLogoManager* logo = ApplicationManager::StartupLogoManager()) logo->Hide();
    app.SetProcessingMaskActive(false);
    GameClock::ResetPause();
}

} // namespace

// Logs before the wait begins, so the line appears even if initialisation never completes.
void StartupSceneController::Start() {
    Debug::Log(kStartupReached.Reveal() + GetGameObject().GetScene().Name(), this);
    RunTask(RunAsync());
}

// Goes to the world scene whatever the saved play mode is; leaving for the town is decided there,
// by the game manager. The destroy token ends the wait together with this object.
engine::Task<> StartupSceneController::RunAsync() {
    auto initialized =
        WaitUntil([] { return ApplicationManager::IsInitialized(); }, GetCancellationTokenOnDestroy());
    co_await initialized;
    App().LoadScene(GameConstants::GetSceneName(PlayMode::World));
}

// The order matters: the slime, buddies, interface and survey camera must exist before the game
// manager can be given its references, and the controller comes last because it watches that
// manager. The stage itself is not built here.
WorldSceneController& WorldSceneController::Build(GameObject& root) {
    Transform& parent = root.GetTransform();
    Camera& camera = BuildCamera(root, Color(0.22f, 0.52f, 0.78f, 1));
    camera.GetGameObject().AddComponent<CameraBrain>();
    // Over the whole stage; placed by the game manager, live only during the clean sweep.
    GameObject* surveyObject = GameObject::Create(kSurveyCamera.Reveal(), &parent);
    auto* survey = surveyObject->AddComponent<VirtualCamera>();
    // The priority is already the highest wanted while the camera is disabled, so enabling it is
    // enough to take the view from the slime's cameras, and disabling it gives the view back.
    survey->SetPriority(kSurveyCameraPriority);
    survey->SetEnabled(false);

    // The characters take their layer masks when they wake, before the stage is built.
    StageBuilder::EnsureStageLayers();
    // Build relies on the template being registered, so this has to come first.
    PlayerSlimeTemplate::EnsureRegistered();
    GameObject* slime = PlayerSlimeTemplate::Build(&parent);
    PlayerController& player = Deref(slime->GetComponent<PlayerController>(), kNoPlayer.Reveal());
    // The pickup sphere that catches the money and gems dropped around the slime.
    ValuableItemCollector::AttachTo(player);
    GameObject* buddiesObject = GameObject::Create(kBuddies.Reveal(), &parent);
    auto* buddies = buddiesObject->AddComponent<BuddySlimeManager>();
    UIManager* ui = BuildStageInterface(&parent);

    auto* manager = root.AddComponent<GameManager>();
    // The manager receives its collaborators only after AddComponent has returned, so nothing it
    // does while being added may count on them.
    GameManager::References references;
    references.Ui = ui;
    references.Player = &player;
    references.SurveyCamera = survey;
    references.Buddies = buddies;
    manager->SetReferences(references);

    auto* controller = root.AddComponent<WorldSceneController>();
    controller->_gameManager = manager;
    return *controller;
}

// Can be null, so callers have to test it, as the wait in RunAsync does.
GameManager* WorldSceneController::Manager() const {
    return _gameManager.Get();
}

void WorldSceneController::Start() {
    RunTask(RunAsync());
}

// Only observes and logs; it changes nothing in the stage. When the game manager leaves for the
// town, the condition never becomes true and nothing after the wait runs.
engine::Task<> WorldSceneController::RunAsync() {
    // The game manager's start-up ends in play (or leaves for the town and never gets there).
    engine::Task<> playing = WaitUntil(
        [this] {
            // Fetched anew at each poll, so an absent manager counts as not ready yet and is not
            // dereferenced.
            const GameManager* manager = _gameManager.Get();
            return manager != nullptr && manager->IsStartupComplete();
        },
        GetCancellationTokenOnDestroy());
    co_await playing;
    // From here on a null is an error, not a reason to wait: a completed start-up must have user
    // data, a world row and a floor manager. Reading any of them before the wait could fail on a
    // stage still being built.
    GameManager& manager = Deref(_gameManager.Get(), kNoManager.Reveal());
    UserData& userData = Deref(manager.GetUserData(), kNoManager.Reveal());
    const WorldMasterRow& row = Deref(manager.WorldRow(), kNoManager.Reveal());
    DirtyFloorManager& floors = Deref(manager.GetFloorManager(), kNoFloorManager.Reveal());
    Debug::Log(Format(kStageBuilt.Reveal(), row.StageAddressName, floors.Areas().size(),
                      floors.CalcTotalDirtCount()),
               this);
    Debug::Log(kWorldShown.Reveal() + std::to_string(userData.StageProgressData().WorldId()) +
                   kWorldShownStage.Reveal() + std::to_string(userData.StageProgressData().StageNo()),
               this);
    // A resumed stage starts with its floors as they were saved.
    Debug::Log(Format(kInPlay.Reveal(), userData.FloorCleanProgress().CleanRate().Value() * 100.0f), this);
}

void STownSceneStandIn::Start() {
    RunTask(RunAsync());
}

// Unlike the world controller, this one uncovers the screen itself. The canvas is built only after
// initialisation and before ReportBuilt, because ReportBuilt takes away the logo and the
// processing mask, and the player would otherwise see an empty scene.
engine::Task<> STownSceneStandIn::RunAsync() {
    auto initialized =
        WaitUntil([] { return ApplicationManager::IsInitialized(); }, GetCancellationTokenOnDestroy());
    co_await initialized;
    BuildScreen(GetGameObject(), Color(0.86f, 0.55f, 0.28f, 1), kTownTitle.Reveal(), kStandInNote.Reveal());
    Debug::Log(kTownShown.Reveal(), this);
    ReportBuilt();
}

// Only stores the builders; no scene object is created until a scene is loaded by its name.
void RegisterGameScenes() {
    // The sweep effects are registered along with the scenes, so their addresses are known before
    // any world scene runs.
    RegisterGameManagerTemplates();
    SceneRegistry::Register(std::string(framework::BootSceneNames::Startup), [](Scene&) {
        GameObject::Create("Startup")->AddComponent<StartupSceneController>();
        // Once per start of the app: the reminders are scheduled afresh, also when the start-up
        // scene is gone before the tables have loaded.
        GameObject* reminders = GameObject::Create("LocalPushNotifications");
        // Without this the object would go with the start-up scene as soon as the world scene is
        // loaded.
        Object::DontDestroyOnLoad(reminders);
        reminders->AddComponent<LocalPushNotificationManager>();
    });
    // The builder names the root itself; the controller that Build returns is not needed here,
    // since the root holds it.
    SceneRegistry::Register(GameConstants::GetSceneName(PlayMode::World),
                            [](Scene&) { WorldSceneController::Build(*GameObject::Create("World")); });
    SceneRegistry::Register(GameConstants::GetSceneName(PlayMode::STown),
                            [](Scene&) { GameObject::Create("STown")->AddComponent<STownSceneStandIn>(); });
}

} // namespace game
