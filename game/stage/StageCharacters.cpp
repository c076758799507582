/*
 * Builds the enemy and the human in code, from simple meshes, drawn faces, colliders and
 * controllers, and registers the builders as templates by address, along with the enemy's two
 * materials and two mood effects. RegisterStageCharacters has to run first: MakeEnemy and
 * MakeHuman instantiate by address, then copy the pose of a place marker and set what differs per
 * place, such as floor area, id and role. An address that is already registered is left as it is,
 * so assets registered earlier take precedence over the ones built here.
 */
#include "game/stage/StageCharacters.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "game/base/HiddenText.h"
#include "game/player/SlimeShapes.h"
#include "game/services/AssetLoader.h"
#include "game/services/DrawOrder.h"
#include "game/services/ParticleController.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/EnemyController.h"
#include "game/stage/EnemyModel.h"
#include "game/stage/Human.h"
#include "game/stage/OwnedMaterial.h"
#include "game/stage/StagePlaceMarker.h"

#include <memory>

namespace game {

namespace {
constexpr auto kEnemyAddress = Hide("Stage/Characters/Enemy");
constexpr auto kHumanAddress = Hide("Stage/Characters/Human");
constexpr auto kEnemyNormalMaterial = Hide("Stage/Characters/EnemyNormal");
constexpr auto kEnemyWeakMaterial = Hide("Stage/Characters/EnemyWeak");
constexpr auto kNoTemplate = Hide("StageCharacters: nothing usable at the template address");
constexpr auto kManyEnemies = Hide("StageCharacters: a stage holds at most one enemy; the others stay idle");
constexpr auto kQuestKey = Hide("Quest");
constexpr auto kQuestClean = Hide("clean");
constexpr auto kIdle = Hide("Idle");

// The feeler sphere spans 0.5 to 1.0 along the antenna root's z axis (0.75 plus or minus 0.25), so
// it passes the enemy's 0.7 body radius by 0.3. Changing either constant, or that radius, changes
// how far ahead of the body it touches things.
constexpr float kAntennaRadius = 0.25f;
constexpr engine::Vector3 kAntennaOffset{0.0f, 0.1f, 0.75f};

// The material comes from an OwnedMaterial component on the same object, so it belongs to this
// shape and needs no registered address.
engine::GameObject* Shape(const char* name, engine::Transform* parent,
                          std::shared_ptr<const engine::Mesh> mesh, engine::Color color, engine::Vector3 at) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(at);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        object->AddComponent<OwnedMaterial>()->Hold(color));
    return object;
}

// The ParticleController is returned rather than the object, because the enemy's view takes
// controllers; a caller that needs the object gets it through GetGameObject.
ParticleController* Effect(const char* name, engine::Transform* parent, bool loop) {
    engine::GameObject* effect = engine::GameObject::Create(name, parent);
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    // A one-shot effect emits for 0.5 s at 20 per second, about ten particles, and the last fades
    // about 0.9 s after the start, as each lives 0.4 s.
    particles->SetDuration(loop ? 1.0f : 0.5f);
    particles->SetLoop(loop);
    particles->SetStartLifetime(engine::MinMax(0.4f));
    particles->SetRateOverTime(engine::MinMax(20.0f));
    // Without this the enemy's level-down, hit and vanish effects would all play as soon as it
    // appears.
    particles->SetPlayOnAwake(false);
    auto* controller = effect->AddComponent<ParticleController>();
    controller->SetParticleSystem(particles);
    return controller;
}

// Angry: glaring eyes under brows slanting in, a jagged frown with fangs. Weak: small eyes
// under drooping brows, a wobbly mouth and a tear. Flat pictures like the slimes' faces.
engine::GameObject* Face(const char* name, engine::Transform* parent, bool sad) {
    const engine::Color ink{0.1f, 0.08f, 0.12f, 1.0f};
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    FlatShape s;
    if (sad) {
        for (float x : {-0.2f, 0.2f})
            s.Disc(x, 0.02f, 0.05f, 0.06f, ink);
        // These brows fall from 0.17 at the inner end to 0.12 at the outer, the reverse of the
        // angry slant.
        s.Band({{-0.3f, 0.12f}, {-0.12f, 0.17f}}, 0.02f, ink);
        s.Band({{0.12f, 0.17f}, {0.3f, 0.12f}}, 0.02f, ink);
        s.Band({{-0.1f, -0.13f}, {-0.05f, -0.1f}, {0.0f, -0.13f}, {0.05f, -0.1f}, {0.1f, -0.13f}}, 0.018f,
               ink);
        s.Disc(0.27f, -0.07f, 0.035f, 0.06f, {0.4f, 0.7f, 1.0f, 1.0f}, 12);
    } else {
        // One pass draws each half, mirrored about x = 0. Subtracting side * 0.025 turns both
        // pupils inwards: from 0.2 to 0.175 for side 1, and from -0.2 to -0.175 for side -1.
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * 0.2f;
            s.Disc(x, 0.02f, 0.1f, 0.085f, white);
            s.Disc(x - side * 0.025f, 0.0f, 0.05f, 0.05f, ink, 14);
            // The brow's inner end is lower: a frown.
            s.Band({{side * 0.34f, 0.16f}, {side * 0.08f, 0.07f}}, 0.035f, ink);
        }
        s.Band({{-0.16f, -0.2f}, {-0.08f, -0.14f}, {0.0f, -0.19f}, {0.08f, -0.14f}, {0.16f, -0.2f}}, 0.025f,
               ink);
        // The fangs hang from the two peaks of the mouth line at x = -0.08 and 0.08; move them
        // together with those points.
        for (float x : {-0.08f, 0.08f})
            s.Triangle({x - 0.035f, -0.155f}, {x + 0.035f, -0.155f}, {x, -0.22f}, white);
    }
    // The picture sits on a child that carries the plane's rotation, so the returned object keeps
    // an identity rotation and can be turned without losing it.
    engine::GameObject* face = engine::GameObject::Create(name, parent);
    engine::GameObject* plane = engine::GameObject::Create(name, &face->GetTransform());
    plane->GetTransform().SetLocalRotation(FlatShape::FacePlaneRotation());
    plane->AddComponent<engine::MeshFilter>()->SetSharedMesh(s.Build(name));
    auto* renderer = plane->AddComponent<engine::MeshRenderer>();
    renderer->SetSortingOrder(draw_order::kFace);
    renderer->SetFrontDirection(FlatShape::PictureFront());
    return face;
}

void RegisterMaterial(const std::string& address, engine::Color color) {
    if (engine::AssetRegistry::IsRegistered(address)) return;
    // The colour is captured by value because the factory can run long after this call has
    // returned.
    engine::AssetRegistry::RegisterDataAssetFactory<engine::Material>(address, [color] {
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Lit"));
        material->SetColor(engine::ShaderProperties::Color(), color);
        return material;
    });
}

// The check makes a second call harmless: the first builder registered at an address stays.
void RegisterOnce(const std::string& address, engine::AssetRegistry::PrefabFactory build) {
    if (engine::AssetRegistry::IsRegistered(address)) return;
    engine::AssetRegistry::RegisterPrefab(address, std::move(build));
}

// Parts are created before the components that are given pointers to them, so EnemyController,
// which takes movement, view and skin, comes last.
engine::GameObject* BuildEnemy(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Enemy", parent);
    // Kinematic, so forces do not push the enemy about; its movement goes through the character
    // controller.
    root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* character = root->AddComponent<engine::CharacterController>();
    character->SetRadius(0.7f);
    character->SetEnabled(false); // walking starts with the stage
    // Has the same radius as the character controller, but as a trigger it reports overlaps
    // instead of blocking.
    auto* contact = root->AddComponent<engine::SphereCollider>();
    contact->SetIsTrigger(true);
    contact->SetRadius(0.7f);

    // Body and head hang under BodyRoot, apart from the root's colliders and the antenna, so
    // movement and view can change BodyRoot's transform without altering what the enemy touches.
    engine::GameObject* bodyScale = engine::GameObject::Create("BodyRoot", &root->GetTransform());
    engine::GameObject* body = engine::GameObject::Create("Body", &bodyScale->GetTransform());
    engine::GameObject* head = engine::GameObject::Create("Head", &bodyScale->GetTransform());
    head->GetTransform().SetLocalPosition({0.0f, 1.1f, 0.0f});

    engine::GameObject* antennaRoot = engine::GameObject::Create("AntennaRoot", &root->GetTransform());
    engine::GameObject* antennaObject = engine::GameObject::Create("Antenna", &antennaRoot->GetTransform());
    antennaObject->GetTransform().SetLocalPosition(kAntennaOffset);
    // The feeler has a body of its own, and its trigger sits on the same object as the
    // EnemyAntenna that uses it.
    antennaObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* feeler = antennaObject->AddComponent<engine::SphereCollider>();
    feeler->SetIsTrigger(true);
    feeler->SetRadius(kAntennaRadius);
    auto* antenna = antennaObject->AddComponent<EnemyAntenna>();
    antenna->SetSphereCollider(feeler);

    auto* movement = root->AddComponent<EnemyMovement>();
    movement->SetCharacterController(character);
    movement->SetRootTransform(&bodyScale->GetTransform());
    movement->SetAntennaRootTransform(&antennaRoot->GetTransform());
    movement->SetAntenna(antenna);

    auto* view = root->AddComponent<EnemyView>();
    EnemyView::Parts parts;
    parts.root = &bodyScale->GetTransform();
    parts.antennaRoot = &antennaRoot->GetTransform();
    parts.head = &head->GetTransform();
    parts.bodyRoot = body;
    parts.characterController = character;
    parts.sphereCollider = contact;
    parts.levelDown = Effect("LevelDown", &root->GetTransform(), false);
    parts.hit = Effect("Hit", &root->GetTransform(), false);
    parts.vanish = Effect("Vanish", &root->GetTransform(), false);
    view->SetParts(parts);

    auto* skin = root->AddComponent<EnemySkinController>();
    skin->SetBodyRoot(&body->GetTransform());
    // The normal face comes first, the sad one second. C++ does not fix which argument is
    // evaluated first, so do not rely on the order of the two among Body's children.
    skin->SetEnemyFaces(Face("FaceNormal", &body->GetTransform(), false),
                        Face("FaceSad", &body->GetTransform(), true));
    // Loaded by address while the enemy is built, so both materials must be registered before the
    // first enemy is instantiated.
    skin->SetEnemyOriginalMaterials(AssetLoader::LoadAsset<engine::Material>(kEnemyNormalMaterial.Reveal()),
                                    AssetLoader::LoadAsset<engine::Material>(kEnemyWeakMaterial.Reveal()));

    root->AddComponent<EnemyController>()->SetParts(movement, view, skin);
    return root;
}

std::shared_ptr<const engine::AnimatorController> HumanAnimator() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Name = "Human";
    controller->AddParameter(Human::HappyTriggerName(), engine::AnimatorParameterType::Trigger);
    engine::AnimatorLayer& layer = controller->AddLayer();
    const std::string idle = kIdle.Reveal();
    const std::string happy = Human::HappyTriggerName();
    layer.AddState(idle, 1.0f, true);
    layer.AddState(happy, 1.0f, true);
    layer.DefaultState = idle;
    // The trigger, the state and the condition share one name. No transition leads back to idle,
    // so a character that turns happy stays so.
    layer.AddTransition(idle, happy).When(happy, engine::AnimatorConditionMode::If);
    return controller;
}

// Taking box sizes as full extents, the legs span heights 0 to 0.6 and the torso 0.6 to 1.2, with
// the head just above; the root's origin is thus at the feet, where the marker's position goes.
engine::GameObject* BuildHuman(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Human", parent);
    Shape("Legs", &root->GetTransform(), engine::Mesh::CreateBox({0.35f, 0.6f, 0.25f}),
          {0.25f, 0.3f, 0.55f, 1.0f}, {0.0f, 0.3f, 0.0f});
    Shape("Torso", &root->GetTransform(), engine::Mesh::CreateBox({0.5f, 0.6f, 0.3f}),
          {0.9f, 0.5f, 0.3f, 1.0f}, {0.0f, 0.9f, 0.0f});
    engine::GameObject* head = Shape("Head", &root->GetTransform(), engine::Mesh::CreateSphere(0.22f),
                                     {0.98f, 0.82f, 0.68f, 1.0f}, {0.0f, 1.45f, 0.0f});
    // The name is taken from Human, so the builder and that class stay in step if it changes.
    head->SetName(Human::HeadName());
    root->AddComponent<engine::Animator>()->SetController(HumanAnimator());
    // Called last, once the body parts, the renamed head and the animator exist.
    root->AddComponent<Human>()->Reset();
    return root;
}

void RegisterMoodEffect(const std::string& address, engine::Color color) {
    RegisterOnce(address, [color](engine::Transform* parent) {
        ParticleController* effect = Effect("Mood", parent, true);
        effect->GetGameObject().GetComponent<engine::ParticleSystem>()->SetStartColor(color);
        return &effect->GetGameObject();
    });
}
} // namespace

// The materials are registered ahead of the enemy template that loads them.
void RegisterStageCharacters() {
    EnemyModel::RegisterWithUserData();
    RegisterMaterial(kEnemyNormalMaterial.Reveal(), {0.45f, 0.3f, 0.6f, 1.0f});
    RegisterMaterial(kEnemyWeakMaterial.Reveal(), {0.7f, 0.75f, 0.9f, 1.0f});
    RegisterOnce(kEnemyAddress.Reveal(), BuildEnemy);
    RegisterOnce(kHumanAddress.Reveal(), BuildHuman);
    // The order of the address list matters: entry 0 gets the blue effect, entry 1 the yellow one.
    RegisterMoodEffect(Human::MoodParticleAddresses()[0], {0.4f, 0.6f, 1.0f, 1.0f});
    RegisterMoodEffect(Human::MoodParticleAddresses()[1], {1.0f, 0.85f, 0.3f, 1.0f});
}

std::string StageCharacters::EnemyAddress() {
    return kEnemyAddress.Reveal();
}
std::string StageCharacters::HumanAddress() {
    return kHumanAddress.Reveal();
}
std::string StageCharacters::EnemyMaterialAddress(bool weak) {
    return weak ? kEnemyWeakMaterial.Reveal() : kEnemyNormalMaterial.Reveal();
}

// Returns null after logging when the address gives no usable enemy, so callers must check the
// result.
EnemyController* StageCharacters::MakeEnemy(const StagePlaceMarker& marker, int floorAreaIndex,
                                            engine::Transform* parent) {
    auto* enemy = AssetLoader::Instantiate<EnemyController>(kEnemyAddress.Reveal(), {}, parent);
    if (enemy == nullptr) {
        engine::Debug::LogError(kNoTemplate.Reveal());
        return nullptr;
    }
    enemy->GetTransform().SetPositionAndRotation(marker.GetTransform().Position(),
                                                 marker.GetTransform().Rotation());
    enemy->SetFloorAreaIndex(floorAreaIndex);
    return enemy;
}

// Returns the first area that contains the position, so the lowest index wins where areas overlap.
// The result 0 also stands for a position outside every area and for a missing floor manager.
int StageCharacters::FloorAreaAt(engine::Vector3 position) {
    DirtyFloorManager* floors = DirtyFloorManager::Instance();
    if (floors == nullptr) return 0;
    const auto count = static_cast<int>(floors->Areas().size());
    for (int i = 0; i < count; ++i) {
        // Empty entries are skipped but still counted, so the result stays a valid index into
        // Areas(): with entry 1 empty, a position in the third area gives 2.
        if (floors->Areas()[static_cast<std::size_t>(i)] && floors->IsInFloorArea(i, position)) return i;
    }
    return 0;
}

// Null markers are ignored. Two enemy markers and a null give 2 and one logged error; the count is
// not capped at one, so the caller decides which enemy is used.
int StageCharacters::CountEnemyMarkers(const std::vector<const StagePlaceMarker*>& markers) {
    int count = 0;
    for (const StagePlaceMarker* marker : markers)
        count += marker != nullptr && marker->Kind() == "Enemy" ? 1 : 0;
    if (count > 1) engine::Debug::LogError(kManyEnemies.Reveal());
    return count;
}

Human* StageCharacters::MakeHuman(const StagePlaceMarker& marker,
                                  std::vector<engine::Ref<DirtyObject>> dirtyObjects,
                                  engine::Transform* parent) {
    auto* human = AssetLoader::Instantiate<Human>(kHumanAddress.Reveal(), {}, parent);
    if (human == nullptr) {
        engine::Debug::LogError(kNoTemplate.Reveal());
        return nullptr;
    }
    human->GetTransform().SetPositionAndRotation(marker.GetTransform().Position(),
                                                 marker.GetTransform().Rotation());
    // The place's id, by which the interrupted-stage record finds the object when a stage is
    // resumed.
    human->SetUId(marker.Id());
    const engine::Json& params = marker.Params();
    // Each test guards the next: the key is read only from an object that holds it, and converted
    // only if it is a string. A "Quest" of 3, or no parameters at all, therefore gives a gallery
    // character instead of an error.
    const bool owner = params.is_object() && params.contains(kQuestKey.Reveal()) &&
                       params[kQuestKey.Reveal()].is_string() &&
                       params[kQuestKey.Reveal()].get<std::string>() == kQuestClean.Reveal();
    human->SetRole(owner ? HumanRole::DirtyObjectOwner : HumanRole::Gallery);
    // For a gallery character the list passed in is dropped.
    if (owner) human->SetDirtyObjects(std::move(dirtyObjects));
    return human;
}

} // namespace game
