#include "game/flow/GameScenes.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/BootScenes.h"
#include "game/data/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterQueries.h"
#include "game/flow/ApplicationManager.h"
#include "game/flow/GameClock.h"
#include "game/flow/GameConstants.h"
#include "game/flow/StandInPilot.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/save/PlayModeData.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"
#include "game/services/AssetLoader.h"
#include "game/services/EventLogManager.h"
#include "game/services/UserDataSession.h"
#include "game/services/VibrationManager.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/StageCatalogue.h"
#include "game/stage/StageObjects.h"
#include "game/stage/StagePlaceMarker.h"
#include "game/ui/StageHud.h"
#include "game/ui/StartupLogoManager.h"

#include <string>

namespace game {

namespace {

using namespace engine;

constexpr auto kTownTitle = game::Hide("Slime Town");
constexpr auto kStandInNote = game::Hide("The stage is on its way");
constexpr auto kSlimeStart = game::Hide("SlimeStart");
constexpr auto kNoMasters = game::Hide("WorldSceneStandIn: the master tables");
constexpr auto kNoStage = game::Hide("WorldSceneStandIn: the stage object");
constexpr auto kNoFloorManager = game::Hide("WorldSceneStandIn: the stage's floor manager");
constexpr auto kNoSettingsRow = game::Hide("WorldSceneStandIn: settings row 0");
constexpr auto kStageBuilt = game::Hide("stage built: {0}, {1} floor areas, {2} dirt points");
constexpr auto kStartupReached = game::Hide("startup scene reached: ");
constexpr auto kWorldShown = game::Hide("world scene shown: world ");
constexpr auto kWorldShownStage = game::Hide(" stage ");
constexpr auto kTownShown = game::Hide("town scene shown");
constexpr auto kNoPlayer = game::Hide("WorldSceneStandIn: the player slime's controller");
constexpr float kSlimeCameraDistance = 10.0f;
constexpr float kSlimeCameraZoomDistance = 0.0f;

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
    label("Line", line, titleY - 150, 48);
    return *camera;
}

// Three comma-separated numbers; fewer than three give zero, a part that does not parse 0.
Vector3 ParseVector3(const std::string& text) {
    const std::vector<std::string> parts = Split(text, ',');
    if (parts.size() < 3) return Vector3::Zero();
    float v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (!TryParseFloat(parts[static_cast<std::size_t>(i)], v[i])) v[i] = 0;
    return {v[0], v[1], v[2]};
}

// What the first play scene does once it is built: the logo goes, the screen is
// uncovered, input comes back and no pause is left over.
void ReportBuilt() {
    ApplicationManager& app = App();
    app.LoadedScene();
    if (game::StartupLogoManager* logo = ApplicationManager::StartupLogoManager()) logo->Hide();
    app.SetProcessingMaskActive(false);
    GameClock::ResetPause();
}

} // namespace

void StartupSceneController::Start() {
    Debug::Log(kStartupReached.Reveal() + GetGameObject().GetScene().Name(), this);
    RunTask(RunAsync());
}

engine::Task<> StartupSceneController::RunAsync() {
    auto initialized =
        WaitUntil([] { return ApplicationManager::IsInitialized(); }, GetCancellationTokenOnDestroy());
    co_await initialized;
    App().LoadScene(GameConstants::GetSceneName(PlayMode::World));
}

void WorldSceneStandIn::Start() {
    RunTask(RunAsync());
}

void WorldSceneStandIn::OnDestroy() {
    _session.reset();
}

engine::Task<> WorldSceneStandIn::RunAsync() {
    auto initialized =
        WaitUntil([] { return ApplicationManager::IsInitialized(); }, GetCancellationTokenOnDestroy());
    co_await initialized;
    // The user data loads, a first launch is logged, and vibration follows the settings.
    _session = std::make_unique<UserDataSession>(ApplicationManager::EventLogManager(),
                                                 ApplicationManager::VibrationManager());
    UserData& userData = _session->Data();
    if (userData.PlayModeData().Mode() != PlayMode::World) {
        App().LoadScene(userData.PlayModeData().GetPlayModeText());
        co_return;
    }
    const int32_t world = userData.StageProgressData().WorldId();
    const int32_t stage = userData.StageProgressData().StageNo();
    Camera& camera = BuildCamera(GetGameObject(), Color(0.22f, 0.52f, 0.78f, 1));
    engine::Task<> building = BuildStageAsync(world, stage, &camera);
    co_await building;
    // The stage's interface; the stick lives with the application manager, behind it.
    StageHudOptions hudOptions;
    hudOptions.withJoystick = false;
    _hud = std::make_unique<StageHud>(BuildStageHud(&GetTransform(), hudOptions));
    SetupStageHud(*_hud, userData);
    Debug::Log(kWorldShown.Reveal() + std::to_string(world) + kWorldShownStage.Reveal() +
                   std::to_string(stage),
               this);
    ReportBuilt();
}

engine::Task<> WorldSceneStandIn::BuildStageAsync(int32_t world, int32_t stage, Camera* camera) {
    const MasterManager& masters = Deref(ApplicationManager::MasterManager(), kNoMasters.Reveal());
    _worldRow = std::make_unique<WorldMasterRow>(MasterQueries::GetWorldRow(masters.World(), world, stage));
    const WorldMasterRow& row = *_worldRow;
    // A resumed stage finds its floors in the record; a new one starts from the authored floor.
    StageInterruptionStore::CreateInstance().Load();

    engine::Task<GameObject*> instantiating = AssetLoader::InstantiateAsync(
        StageCatalogue::StageAddress(row.StageAddressName), GetCancellationTokenOnDestroy(), &GetTransform());
    GameObject* stageObject = co_await instantiating;
    DirtyFloorManager& floors =
        Deref(Deref(stageObject, kNoStage.Reveal()).GetComponentInChildren<DirtyFloorManager>(),
              kNoFloorManager.Reveal());
    UserData& userData = _session->Data();
    engine::Task<> settingUp =
        floors.SetupAsync(&userData, row.FloorMaterialAddressName, GetCancellationTokenOnDestroy());
    co_await settingUp;
    Debug::Log(Format(kStageBuilt.Reveal(), row.StageAddressName, floors.Areas().size(),
                      floors.CalcTotalDirtCount()),
               this);

    // Until the stage manager exists: the stage's map objects set up as it does at stage start.
    if (StageObjects* objects = stageObject->GetComponent<StageObjects>()) {
        const SettingsMasterRow& settings = Deref(
            masters.Settings() != nullptr ? masters.Settings()->GetRow(0) : nullptr, kNoSettingsRow.Reveal());
        objects->Setup(&userData, &row, settings.StageScrapPercent, floors.CalcTotalDirtCount());
    }

    // Where a cleaned tile hides, the ground shows the floor's clean colour.
    if (const auto material = AssetLoader::LoadAsset<Material>(row.FloorMaterialAddressName))
        StageBuilder::SetGroundColor(*stageObject, material->GetColor(ShaderProperties::FloorColor()));

    // The survey view over the whole stage.
    camera->GetTransform().SetPosition(ParseVector3(row.SurveyCamPos));
    const Vector3 angles = ParseVector3(row.SurveyCamRot);
    camera->GetTransform().SetRotation(Quaternion::Euler(angles.x, angles.y, angles.z));

    // The player slime at its start marker, followed by the camera, steered by the stand-in pilot
    // until a person takes the stick.
    Vector3 start = Vector3::Zero();
    for (const StagePlaceMarker* marker : stageObject->GetComponentsInChildren<StagePlaceMarker>()) {
        if (marker->Kind() != kSlimeStart.Reveal()) continue;
        start = marker->GetTransform().Position();
        break;
    }
    PlayerSlimeTemplate::EnsureRegistered();
    GameObject* slime = PlayerSlimeTemplate::Build(&GetTransform());
    slime->GetTransform().SetPosition(start);
    PlayerController& player = Deref(slime->GetComponent<PlayerController>(), kNoPlayer.Reveal());
    engine::Task<> playerSetup = player.SetupAsync(&userData, row, kSlimeCameraDistance,
                                                   kSlimeCameraZoomDistance, GetCancellationTokenOnDestroy());
    co_await playerSetup;
    camera->GetGameObject().AddComponent<CameraBrain>();
    StandInPilot::Create(&GetTransform(), slime->GetTransform(),
                         Deref(player.GetFloorCleaner(), kNoPlayer.Reveal()), userData, floors);
    userData.StageProgressData().SetPhase(GamePhase::Playing);
}

void STownSceneStandIn::Start() {
    RunTask(RunAsync());
}

engine::Task<> STownSceneStandIn::RunAsync() {
    auto initialized =
        WaitUntil([] { return ApplicationManager::IsInitialized(); }, GetCancellationTokenOnDestroy());
    co_await initialized;
    BuildScreen(GetGameObject(), Color(0.86f, 0.55f, 0.28f, 1), kTownTitle.Reveal(), kStandInNote.Reveal());
    Debug::Log(kTownShown.Reveal(), this);
    ReportBuilt();
}

void RegisterGameScenes() {
    SceneRegistry::Register(std::string(framework::BootSceneNames::Startup), [](Scene&) {
        GameObject::Create("Startup")->AddComponent<StartupSceneController>();
    });
    SceneRegistry::Register(GameConstants::GetSceneName(PlayMode::World),
                            [](Scene&) { GameObject::Create("World")->AddComponent<WorldSceneStandIn>(); });
    SceneRegistry::Register(GameConstants::GetSceneName(PlayMode::STown),
                            [](Scene&) { GameObject::Create("STown")->AddComponent<STownSceneStandIn>(); });
}

} // namespace game
