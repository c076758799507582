/*
 * Builds the whole player slime in code and registers that builder as a prefab under a fixed
 * address. Build puts the physics parts on the slime object first, then makes the child objects,
 * effects and cameras, and then adds the components that receive pointers to them, the player
 * controller last. What has to turn with the slime hangs under the root, which the movement
 * rotates; the pictures, aims and cameras hang under the slime object and keep their own heading.
 * The order matters because each component is handed parts that must already exist.
 */
#include "game/player/PlayerSlimeTemplate.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputActions.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/base/HiddenText.h"
#include "game/player/FloorCleaner.h"
#include "game/player/ItemCatcher.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovementController.h"
#include "game/player/PlayerSkinController.h"
#include "game/player/SlimeShapes.h"
#include "game/player/SlimeSkinTemplates.h"
#include "game/player/SlimeViewController.h"
#include "game/services/DrawOrder.h"
#include "game/services/ParticleController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr auto kAddress = Hide("Player/PlayerSlime");
constexpr auto kName = Hide("PlayerSlime");
constexpr auto kPlayerTag = Hide("Player");
constexpr auto kRoot = Hide("Root");
constexpr auto kBodyRoot = Hide("BodyRoot");
constexpr auto kCatched = Hide("RootCatchedItem");
constexpr auto kStatusUp = Hide("StatusUpTarget");
constexpr auto kFullDirtTarget = Hide("FullDirtTarget");
constexpr auto kTreasureBox = Hide("TreasureBoxTarget");
constexpr auto kFullDirtView = Hide("FullDirtView");
constexpr auto kArrow = Hide("DirtySearchArrow");
constexpr auto kEffects = Hide("Effects");
constexpr auto kDefaultCamera = Hide("DefaultCamera");
constexpr auto kGazeCamera = Hide("GazeCamera");
constexpr auto kAim = Hide("Aim");

// Where the follow camera starts, seen from the slime: behind and above, looking at it.
constexpr Vector3 kDefaultCameraOffset{0, 7.0f, -7.0f};
// On the opposite side from the follow camera and lower, at +z instead of -z.
constexpr Vector3 kGazeCameraOffset{0, 2.5f, 6.0f};
constexpr int kDefaultPriority = 10;
constexpr int kGazePriority = 20;

GameObject* Child(const char* name, Transform& parent, Vector3 local = Vector3::Zero()) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(local);
    return go;
}

// The string behind c_str() lives until the call has returned, even when the caller passes the
// temporary that Reveal() gives.
GameObject* Child(const std::string& name, Transform& parent, Vector3 local = Vector3::Zero()) {
    return Child(name.c_str(), parent, local);
}

ParticleController* Effect(Transform& parent, const char* name, bool loop, engine::MinMax rate) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->SetLoop(loop);
    system->SetRateOverTime(rate);
    // With a lifetime of 0.4 s, a rate of 20 a second keeps about 8 particles in the air at once.
    system->SetStartLifetime(engine::MinMax(0.4f));
    system->SetPlayOnAwake(false);
    auto* controller = go->AddComponent<ParticleController>();
    // Comes after the particle system is added, because the controller takes it from its own
    // object.
    controller->ResetFromOwnObject();
    return controller;
}

// A brown drop with a white mark: the tank is full.
FlatShape FullDirtPicture() {
    FlatShape s;
    s.Disc(0, 0, 0.22f, 0.22f, engine::Color(0.45f, 0.3f, 0.15f, 1));
    s.Triangle({-0.15f, 0.15f}, {0.15f, 0.15f}, {0, 0.42f}, engine::Color(0.45f, 0.3f, 0.15f, 1));
    // The stroke runs from 0.1 down to -0.04 and the dot sits at -0.12, which together make an
    // exclamation mark.
    s.Band({{0, 0.1f}, {0, -0.04f}}, 0.035f, engine::Color::White());
    s.Disc(0, -0.12f, 0.035f, 0.035f, engine::Color::White(), 10);
    return s;
}

// Lying on the ground, pointing along +x.
FlatShape ArrowPicture() {
    FlatShape s;
    const engine::Color yellow(1.0f, 0.85f, 0.2f, 0.9f);
    // The shape starts 0.7 away from the origin and its tip is at 1.35, so turning the parent
    // swings the arrow around the slime instead of spinning it on the spot.
    s.Band({{0.7f, 0}, {1.05f, 0}}, 0.07f, yellow);
    s.Triangle({1.0f, 0.18f}, {1.0f, -0.18f}, {1.35f, 0}, yellow);
    return s;
}

GameObject* Picture(Transform& parent, const std::string& name, const FlatShape& shape, bool upright,
                    int order) {
    GameObject* go = GameObject::Create(name, &parent);
    // Upright pictures are turned by the shape's own facing rotation; the others stay flat on the
    // ground.
    if (upright) go->GetTransform().SetLocalRotation(FlatShape::FacePlaneRotation());
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(shape.Build(name));
    go->AddComponent<engine::MeshRenderer>()->SetSortingOrder(order);
    return go;
}

engine::VirtualCamera* Camera(Transform& parent, const std::string& name, Vector3 offset, Transform& aim,
                              int priority) {
    // The offset is only a starting place. SlimeCameraParam::ApplySettings takes the direction to
    // the aim from it and then keeps a distance of its own.
    GameObject* go = Child(name, parent, offset);
    auto* camera = go->AddComponent<engine::VirtualCamera>();
    camera->SetPriority(priority);
    camera->SetLookAt(&aim);
    return camera;
}

} // namespace

std::string PlayerSlimeTemplate::Address() {
    return kAddress.Reveal();
}

// The skin templates are ensured before the early return, so they are there even when the address
// is already taken. Calling this again leaves the first registration in place.
void PlayerSlimeTemplate::EnsureRegistered() {
    SlimeSkinTemplates::EnsureRegistered();
    const std::string address = Address();
    if (engine::AssetRegistry::IsRegistered(address)) return;
    engine::AssetRegistry::RegisterPrefab(address, [](Transform* parent) { return Build(parent); });
}

GameObject* PlayerSlimeTemplate::Build(Transform* parent) {
    GameObject* slime = GameObject::Create(kName.Reveal(), parent);
    slime->SetTag(kPlayerTag.Reveal());
    Transform& t = slime->GetTransform();
    auto* body = slime->AddComponent<engine::Rigidbody>();
    // The character controller moves the slime, so the rigidbody must not answer to forces or
    // gravity.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // The cleaner's sphere comes first: a dirty object hears the slime's colliders in creation
    // order and cleans only for the first one that has moved far enough.
    auto* cleanerSphere = slime->AddComponent<engine::SphereCollider>();
    cleanerSphere->SetIsTrigger(true);
    // The object carries three spheres of the same type, so a lookup by type could not tell them
    // apart. Each is handed by pointer to the component that uses it: this one to the catcher, the
    // first to the cleaner, the last to the view and the movement.
    auto* catcherSphere = slime->AddComponent<engine::SphereCollider>();
    catcherSphere->SetIsTrigger(true);
    auto* controller = slime->AddComponent<engine::CharacterController>();
    auto* sphere = slime->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    // Play turns it on.
    sphere->SetEnabled(false);

    // The root is what the movement turns and the view animates. The body root below it is a
    // separate object, so that the body's animation does not write to the same transform.
    GameObject* root = Child(kRoot.Reveal(), t);
    GameObject* bodyRoot = Child(kBodyRoot.Reveal(), root->GetTransform());
    GameObject* catched = Child(kCatched.Reveal(), root->GetTransform(), {0, 0.5f, 0});
    GameObject* statusUp = Child(kStatusUp.Reveal(), root->GetTransform(), {0, 1.2f, 0});
    GameObject* fullDirtTarget = Child(kFullDirtTarget.Reveal(), root->GetTransform(), {0, 1.7f, 0});
    // Set forward by 0.8, so this anchor circles the slime as the root turns, while the ones above
    // it lie on the turning axis and stay put.
    GameObject* treasureBox = Child(kTreasureBox.Reveal(), root->GetTransform(), {0, 1.0f, 0.8f});
    GameObject* fullDirt =
        Picture(t, kFullDirtView.Reveal(), FullDirtPicture(), true, SlimeSkinTemplates::kToppingSortingOrder);
    // The holder is lifted by 0.05 so that the arrow does not lie exactly in the floor's plane.
    // The view gets the holder, and the picture below it follows.
    GameObject* arrow = Child(kArrow.Reveal(), t, {0, 0.05f, 0});
    Picture(arrow->GetTransform(), kArrow.Reveal(), ArrowPicture(), false, draw_order::kFloorMark);

    Transform& effects = Child(kEffects.Reveal(), root->GetTransform())->GetTransform();
    SlimeViewController::References refs;
    refs.RootTransform = &root->GetTransform();
    refs.CharacterController = controller;
    refs.SphereCollider = sphere;
    refs.FullDirtView = fullDirt;
    refs.CleanParticle = Effect(effects, "Clean", false, engine::MinMax(20));
    refs.BubbleParticle = Effect(effects, "Bubble", false, engine::MinMax(8, 14));
    refs.ScrapGetParticle = Effect(effects, "ScrapGet", false, engine::MinMax(30));
    // The looping effects show a state that lasts and run until they are stopped; the others play
    // once per event.
    refs.DirtyMaxParticle = Effect(effects, "DirtyMax", true, engine::MinMax(6));
    refs.SlugParticle = Effect(effects, "Slug", true, engine::MinMax(4))->GetParticleSystem();
    refs.ClearMusicalNoteParticle =
        Effect(effects, "ClearNotes", true, engine::MinMax(3))->GetParticleSystem();
    // Taken by reference so that the new effect lands in refs itself; every slot gets a particle
    // system of its own.
    for (auto& levelUp : refs.LevelUpParticles)
        levelUp = Effect(effects, "LevelUp", false, engine::MinMax(25));
    refs.RootCatchedItem = &catched->GetTransform();
    refs.DirtySearchArrow = &arrow->GetTransform();
    refs.StatusUpTarget = &statusUp->GetTransform();
    refs.FullDirtTarget = &fullDirtTarget->GetTransform();
    refs.TreasureBoxTarget = &treasureBox->GetTransform();

    // Each camera has its own aim, so moving one aim leaves the other camera's view alone. Both
    // start 0.5 above the slime's origin.
    GameObject* defaultAim = Child(kAim.Reveal(), t, {0, 0.5f, 0});
    GameObject* gazeAim = Child(kAim.Reveal(), t, {0, 0.5f, 0});
    engine::VirtualCamera* defaultCamera = Camera(t, kDefaultCamera.Reveal(), kDefaultCameraOffset,
                                                  defaultAim->GetTransform(), kDefaultPriority);
    engine::VirtualCamera* gazeCamera =
        Camera(t, kGazeCamera.Reveal(), kGazeCameraOffset, gazeAim->GetTransform(), kGazePriority);
    // Starts switched off, since its priority of 20 stands above the follow camera's 10 and it
    // would compete with it from the first frame.
    gazeCamera->SetEnabled(false);

    auto* view = slime->AddComponent<SlimeViewController>();
    view->SetReferences(refs);
    // The last argument is the camera's own transform, so following the aim moves the camera
    // object itself.
    view->DefaultCamera().SetReferences(defaultCamera, &defaultAim->GetTransform(),
                                        &defaultCamera->GetTransform());
    view->GazeCamera().SetReferences(gazeCamera, &gazeAim->GetTransform(), &gazeCamera->GetTransform());

    auto* skin = slime->AddComponent<PlayerSkinController>();
    // Only the place for the parts is set here; the chosen skin is loaded when SetupAsync is run
    // with the user data.
    skin->SetBodyRoot(&bodyRoot->GetTransform());

    auto* cleaner = slime->AddComponent<FloorCleaner>();
    cleaner->SetSphereCollider(cleanerSphere);
    auto* catcher = slime->AddComponent<ItemCatcher>();
    catcher->SetSphereCollider(catcherSphere);
    auto* input = slime->AddComponent<engine::PlayerInput>();
    auto* movement = slime->AddComponent<PlayerMovementController>();
    SlimeMovementController::References moveRefs;
    moveRefs.SelfTransform = &t;
    // Turning the root and not the slime object keeps the cameras and the guide arrow from
    // swinging round with every change of direction.
    moveRefs.RotateTarget = &root->GetTransform();
    moveRefs.SphereCollider = sphere;
    moveRefs.PlayerInput = input;
    moveRefs.CharacterController = controller;
    movement->SetReferences(moveRefs);
    auto* player = slime->AddComponent<PlayerController>();
    PlayerController::References playerRefs;
    playerRefs.Movement = movement;
    playerRefs.Cleaner = cleaner;
    playerRefs.View = view;
    playerRefs.Catcher = catcher;
    playerRefs.Skin = skin;
    player->SetReferences(playerRefs);
    // The catcher and the player controller point at each other, so this link can only be made
    // once both exist.
    catcher->SetPlayerController(player);
    catcher->SetViewController(view);
    return slime;
}

} // namespace game
