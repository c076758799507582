/*
 * Builds a small scene of slimes beside the game and drives the player's one.
 * CreateSlimeShowcaseOpener registers the scene and leaves an opener polling; once the play scene
 * is uncovered, the opener loads the scene by name, and the registered function creates the
 * SlimeShowcase and calls Build. Build places camera, floor and slimes at once, then starts one
 * coroutine per slime to load its skin, so a slime's looks arrive some time after its object. The
 * view and skin of the player's slime share the user data that SlimeShowcase owns.
 */
#include "app/SlimeShowcase.h"

#include "app/EngineTestOpener.h"
#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "game/flow/ApplicationManager.h"
#include "game/flow/FadeController.h"
#include "game/base/GameConstants.h"
#include "game/player/PlayerSkinController.h"
#include "game/player/PlayerSlimeTemplate.h"
#include "game/player/SlimeSkinController.h"
#include "game/player/SlimeViewController.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"

#include <memory>
#include <string>

namespace app {

namespace {

using engine::GameObject;
using engine::Vector3;

// The slimes face the camera: their fronts are their local +z.
const engine::Quaternion kFacingCamera = engine::Quaternion::Euler(0, 180, 0);

// One slime of the back row, filled in by position, so the order of the fields matters. The first
// entry stands at x -2.45 at three quarters of full size, with body 2, face 3, topping 3 and color
// 2.
struct ShowSlime {
    float x;
    float size;
    int body, face, topping, color;
    game::SlimeExpression expression;
};

// Owns the scene's user data and the floor's material; drives the player slime's view.
class SlimeShowcase final : public engine::Behaviour {
public:
    void Build();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<> SetupPlayerAsync();
    engine::Task<> SetupSlimeAsync(engine::Ref<game::SlimeSkinController> skin, ShowSlime show);

    // The player's view and skin get this as a bare pointer, so it has to stay alive as long as
    // they use it.
    std::unique_ptr<game::UserData> _userData;
    std::unique_ptr<engine::Material> _floor;
    // These objects belong to the scene, not to this component, so the references are tested
    // before each use.
    engine::Ref<game::SlimeViewController> _view;
    engine::Ref<game::PlayerSkinController> _playerSkin;
    float _time = 0;
    bool _full = false;
};

// Called once, right after the component is added; Update and OnDestroy cope with the members it
// has not filled yet.
void SlimeShowcase::Build() {
    engine::Transform& root = GetTransform();
    auto* cameraObject = GameObject::Create("Showcase Camera", &root);
    cameraObject->GetTransform().SetPosition(Vector3(0, 4.2f, -10.5f));
    // From 4.2 up and 10.5 back to a point 1.6 up at z 1, the view drops 2.6 over 11.5 units, a
    // tilt of about 13 degrees.
    cameraObject->GetTransform().LookAt(Vector3(0, 1.6f, 1));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(42);
    camera->SetDepth(10);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.62f, 0.8f, 0.95f, 1));

    _floor = std::make_unique<engine::Material>(engine::Shader::Find("Engine/Lit"));
    _floor->SetColor(engine::ShaderProperties::Color(), engine::Color(0.85f, 0.82f, 0.72f, 1));
    auto* floor = GameObject::Create("Floor", &root);
    floor->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::CreateQuad(14, 10));
    auto* floorRenderer = floor->AddComponent<engine::MeshRenderer>();
    // The renderer receives a bare pointer; _floor keeps the material alive for it.
    floorRenderer->SetSharedMaterial(_floor.get());
    // Under everything standing on it.
    floorRenderer->SetSortingOrder(-1);
    // The 14 by 10 quad then covers x -7 to 7 and z -3 to 7, which takes in the player at z -1.5
    // and the row at z 2.5.
    floor->GetTransform().SetPosition(Vector3(0, 0, 2));

    // A user data of the scene's own, loaded and never saved.
    if (game::StageInterruptionStore::Instance() == nullptr)
        game::StageInterruptionStore::CreateInstance().Load();
    _userData = std::make_unique<game::UserData>();
    _userData->Load();

    GameObject* player = game::PlayerSlimeTemplate::Build(&root);
    player->GetTransform().SetPosition(Vector3(0, 0, -1.5f));
    player->GetTransform().SetRotation(kFacingCamera);
    _view = player->GetComponent<game::SlimeViewController>();
    _playerSkin = player->GetComponent<game::PlayerSkinController>();
    // Started only after _userData, _view and _playerSkin are set, because the coroutine reads all
    // three.
    RunTask(SetupPlayerAsync());

    const ShowSlime others[] = {
        {-2.45f, 0.75f, 2, 3, 3, 2, game::SlimeExpression::Normal},
        {-0.8f, 0.85f, 5, 6, 4, 3, game::SlimeExpression::Smile},
        {0.85f, 0.95f, 7, 8, 8, 6, game::SlimeExpression::Normal},
        {2.45f, 0.8f, 6, 2, 7, 4, game::SlimeExpression::Smile},
    };
    for (const ShowSlime& show : others) {
        auto* slime = GameObject::Create("ShowSlime", &root);
        slime->GetTransform().SetPosition(Vector3(show.x, 0, 2.5f));
        slime->GetTransform().SetRotation(kFacingCamera);
        slime->GetTransform().SetLocalScale(Vector3(show.size, show.size, show.size));
        auto* skin = slime->AddComponent<game::SlimeSkinController>();
        RunTask(SetupSlimeAsync(skin, show));
    }
}

// Sets the view up before the skin, so the view has its user data by the time the skin's callbacks
// hand it a material or a body.
engine::Task<> SlimeShowcase::SetupPlayerAsync() {
    game::SlimeViewController* view = _view.Get();
    game::PlayerSkinController* skin = _playerSkin.Get();
    if (view == nullptr || skin == nullptr) co_return;
    view->Setup(_userData.get(), 10, 0, 0);
    // The callbacks capture this reference instead of the bare pointer, so one that arrives after
    // the view is destroyed does nothing.
    engine::Ref<game::SlimeViewController> viewRef = view;
    engine::Task<> setup = skin->SetupAsync(
        _userData.get(),
        [viewRef](engine::Material* material) {
            if (viewRef) viewRef->OnMaterialChanged(material);
        },
        [viewRef](engine::Transform* body, game::SlimeBodyDirector* director) {
            if (viewRef) viewRef->OnBodyMeshChanged(body, director);
        },
        GetCancellationTokenOnDestroy());
    co_await setup;
    // The player slime at the size its body-size talent gives it now.
    game::ITalent* size = _userData->BodySizeTalent();
    // The talent's value is multiplied by 1.3, so a value of 2 gives 2.6; with no talent the size
    // is plain 1.3.
    view->UpdateBodySize(size != nullptr ? size->GetValue() * 1.3f : 1.3f, 1.5f);
}

// Both parameters are copies held by the coroutine: the array the entry comes from is a local of
// Build and is gone once Build returns.
engine::Task<> SlimeShowcase::SetupSlimeAsync(engine::Ref<game::SlimeSkinController> skin, ShowSlime show) {
    if (!skin) co_return;
    engine::Task<> setup = skin->SetupAsync(show.body, show.face, show.topping, show.color, {}, {},
                                            GetCancellationTokenOnDestroy());
    co_await setup;
    // The slime may have been destroyed during the await, so the reference is tested a second
    // time.
    if (skin) skin->SetExpression(show.expression);
}

void SlimeShowcase::Update() {
    _time += engine::Time::DeltaTime();
    // After the view's first second: the tank fills up.
    if (!_full && _time > 1.5f && _view) {
        // Makes the fill happen once; without it UpdateDirt would be called on every later frame.
        _full = true;
        _view->UpdateDirt(1);
    }
}

void SlimeShowcase::OnDestroy() {
    // The test covers a component destroyed before Build created the user data.
    if (_userData) _userData->Dispose();
}

// Opens the scene once the game's play scene is open and uncovered.
class SlimeShowcaseOpener final : public engine::Behaviour {
protected:
    void Update() override {
        if (_opening || !PlaySceneUncovered()) return;
        // Set before the load begins, so the frames that pass while the scene loads do not start a
        // second one.
        _opening = true;
        RunTask(OpenAsync());
    }

private:
    engine::Task<> OpenAsync() {
        auto op = engine::Assets::LoadSceneAsync(SlimeShowcaseSceneName);
        auto scene = co_await op;
        engine::Debug::Log("scene loaded: " + scene.Name());
    }

    bool _opening = false;
};

} // namespace

void CreateSlimeShowcaseOpener() {
    // A second call finds the name taken and skips the registration, but still adds another
    // opener.
    if (!engine::SceneRegistry::Has(SlimeShowcaseSceneName)) {
        engine::SceneRegistry::Register(std::string(SlimeShowcaseSceneName), [](engine::Scene&) {
            GameObject::Create("SlimeShowcase")->AddComponent<SlimeShowcase>()->Build();
        });
    }
    GameObject::Create("SlimeShowcaseOpener")->AddComponent<SlimeShowcaseOpener>();
}

} // namespace app
