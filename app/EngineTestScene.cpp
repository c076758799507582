/*
 * Builds the engine test scene in code, with its objects under one root. The parts are made in the
 * order they need each other: the floor first, then the ball, which is given the floor, then the
 * HUD, which is given both. The builder is registered under an address, and the scene is opened
 * through that address.
 */
#include "app/EngineTestScene.h"

#include "app/TestCharacter.h"
#include "app/TestFloor.h"
#include "app/TestHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

#include <memory>

namespace app {

using namespace engine;

namespace {

// Owns what the scene's renderers draw with, for as long as the scene lives.
class TestSceneAssets final : public Behaviour {
public:
    // The ball's renderer is given only a bare pointer to this material, so the material has to
    // live as long as the renderer uses it.
    std::unique_ptr<Material> ball;
};

void BuildScene(Scene&) {
    auto* root = GameObject::Create("EngineTestScene");
    auto* assets = root->AddComponent<TestSceneAssets>();

    // Straight down on the floor, +z up on screen: 100 pixels a unit on a 1920 pixel screen.
    auto* cameraObject = GameObject::Create("Main Camera", &root->GetTransform());
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition(Vector3(0, 20, 0));
    cameraObject->GetTransform().SetEulerAngles(Vector3(90, 0, 0));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The size is half the height of the view: 2 * 9.6 is 19.2 units, and 1920 pixels over 19.2
    // units gives the 100 pixels a unit. Another size would break that scale.
    camera->SetOrthographicSize(9.6f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.13f, 0.15f, 0.19f, 1));

    auto* floorObject = GameObject::Create("Floor", &root->GetTransform());
    auto* floor = floorObject->AddComponent<TestFloor>();
    // Built before the character and the HUD are handed the floor.
    floor->Build();

    auto* ball = GameObject::Create("Character", &root->GetTransform());
    // The ball's centre is one radius above the floor's centre point, so its lowest point just
    // touches that point.
    ball->GetTransform().SetPosition(TestFloor::Centre + Vector3(0, TestCharacter::Radius, 0));
    assets->ball = std::make_unique<Material>(Shader::Find("Engine/Lit"));
    assets->ball->SetColor(ShaderProperties::Color(), Color(0.3f, 0.82f, 0.45f, 1));
    // The mesh takes the same radius as the height above, so the two stay in step when the radius
    // changes.
    ball->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateSphere(TestCharacter::Radius));
    ball->AddComponent<MeshRenderer>()->SetSharedMaterial(assets->ball.get());
    auto* character = ball->AddComponent<TestCharacter>();
    character->SetFloor(floor);

    auto* hud = GameObject::Create("HUD", &root->GetTransform())->AddComponent<TestHud>();
    hud->Build(*floor, *character);
}

} // namespace

// Only hands over the builder; no object of the scene is made here.
void RegisterEngineTestScene(const std::string& address) {
    SceneRegistry::Register(address, BuildScene);
}

} // namespace app
