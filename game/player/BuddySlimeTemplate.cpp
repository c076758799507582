/*
 * Assembles the buddy slime object in code and registers that builder as a prefab under one
 * address. Build works in dependency order: physics components first, then the nested child
 * transforms, then the game components, which are handed pointers to what already exists. The view
 * and the movement share one root transform and one character controller, and the cleaner goes to
 * both the movement and the buddy's controller.
 */
#include "game/player/BuddySlimeTemplate.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/base/HiddenText.h"
#include "game/player/BuddySlimeController.h"
#include "game/player/BuddySlimeMovement.h"
#include "game/player/BuddySlimeView.h"
#include "game/player/CleanerObject.h"
#include "game/player/SlimeSkinController.h"
#include "game/player/SlimeSkinTemplates.h"

namespace game {

namespace {
constexpr auto kAddress = Hide("Player/BuddySlime");
constexpr auto kName = Hide("BuddySlime");
constexpr auto kRoot = Hide("Root");
constexpr auto kBodyRoot = Hide("BodyRoot");
} // namespace

std::string BuddySlimeTemplate::Address() {
    return kAddress.Reveal();
}

void BuddySlimeTemplate::EnsureRegistered() {
    // Runs ahead of the early return, so the skin templates are ensured even when the buddy's own
    // address is already registered.
    SlimeSkinTemplates::EnsureRegistered();
    const std::string address = Address();
    // Makes repeated calls harmless: the builder registered first stays in place.
    if (engine::AssetRegistry::IsRegistered(address)) return;
    engine::AssetRegistry::RegisterPrefab(address, [](engine::Transform* parent) { return Build(parent); });
}

engine::GameObject* BuddySlimeTemplate::Build(engine::Transform* parent) {
    engine::GameObject* buddy = engine::GameObject::Create(kName.Reveal(), parent);
    engine::Transform& t = buddy->GetTransform();
    auto* body = buddy->AddComponent<engine::Rigidbody>();
    // A kinematic body without gravity is not moved by forces or falling, so its position is left
    // to the components that drive it.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // The cleaner's sphere is also the buddy's trigger: it hears the ground, the enemy and the
    // trade areas.
    auto* cleanerSphere = buddy->AddComponent<engine::SphereCollider>();
    cleanerSphere->SetIsTrigger(true);
    cleanerSphere->SetRadius(kCleanerRadius);
    auto* controller = buddy->AddComponent<engine::CharacterController>();
    controller->SetRadius(BuddySlimeView::kControllerRadius);
    // Height 0.3 with the centre at y 0.15 puts the capsule's bottom at 0.15 - 0.3 / 2 = 0, level
    // with the object's origin. Change the two constants together.
    controller->SetHeight(kControllerHeight);
    controller->SetCenter(engine::Vector3(0, kControllerCenterY, 0));
    // The appear jump turns it on.
    controller->SetEnabled(false);

    engine::GameObject* root = engine::GameObject::Create(kRoot.Reveal(), &t);
    // Nested under Root, so the scale the view sets on Root also reaches the skin parts below
    // BodyRoot.
    engine::GameObject* bodyRoot = engine::GameObject::Create(kBodyRoot.Reveal(), &root->GetTransform());

    auto* cleaner = buddy->AddComponent<CleanerObject>();
    cleaner->SetSphereCollider(cleanerSphere);
    auto* skin = buddy->AddComponent<SlimeSkinController>();
    skin->SetBodyRoot(&bodyRoot->GetTransform());
    auto* view = buddy->AddComponent<BuddySlimeView>();
    view->SetReferences(&root->GetTransform(), controller);
    auto* movement = buddy->AddComponent<BuddySlimeMovement>();
    BuddySlimeMovement::Parts moveParts;
    moveParts.RootTransform = &root->GetTransform();
    moveParts.CharacterController = controller;
    moveParts.Cleaner = cleaner;
    movement->SetParts(moveParts);
    // Comes last because its parts are the four components added above.
    auto* buddyController = buddy->AddComponent<BuddySlimeController>();
    BuddySlimeController::Parts parts;
    parts.Movement = movement;
    parts.View = view;
    parts.Skin = skin;
    parts.Cleaner = cleaner;
    buddyController->SetParts(parts);
    return buddy;
}

} // namespace game
