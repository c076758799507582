/*
 * Builds the stage's items out of plain meshes and tinted materials, in two ways. At start-up,
 * factories are registered by address; they run later, when something instantiates that address,
 * so they capture what they need by value. For a stage being laid out, the StageMapObjects calls
 * make one placed object under a parent: a scrap comes from its registered template, a dirty
 * object is built on the spot around a registered material, and the two generators are bare
 * objects with a component. The templates therefore have to be registered before a scrap is
 * created.
 */
#include "game/stage/StageItemTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Errors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "game/base/HiddenText.h"
#include "game/services/AssetLoader.h"
#include "game/services/ParticleController.h"
#include "game/stage/DirtyItem.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/MapBoostItem.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/OwnedMaterial.h"
#include "game/stage/ScrapObject.h"

#include <memory>

namespace game {

namespace {
constexpr auto kScrapAddress = Hide("Stage/Items/Scrap");
constexpr auto kDirtyObjectMaterial = Hide("Stage/Materials/DirtyObject");
constexpr auto kOpenState = Hide("Opened");
constexpr auto kClosedState = Hide("Closed");
constexpr auto kOpenTriggerName = Hide("Open");
constexpr auto kMissingScrap = Hide("StageMapObjects: the scrap template has no ScrapObject");

engine::Material BaseMaterial() {
    return engine::Material(engine::Shader::Find("Engine/Lit"));
}

// A visible shape: mesh, renderer with its own coloured material.
void AddShape(engine::GameObject& object, std::shared_ptr<const engine::Mesh> mesh, engine::Color color,
              const engine::Material* source = nullptr) {
    auto* filter = object.AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(std::move(mesh));
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    // With no source the shape starts from the plain lit material. The tinted one comes from an
    // OwnedMaterial component on the same object as the renderer, which ties it to the object and
    // not to this call.
    const engine::Material base = BaseMaterial();
    renderer->SetSharedMaterial(
        object.AddComponent<OwnedMaterial>()->Hold(source != nullptr ? *source : base, color));
}

// The first registration of an address wins: a later build is dropped without a message. That
// makes repeated calls harmless and lets a template registered earlier stand in for the one made
// here.
void RegisterOnce(const std::string& address, engine::AssetRegistry::PrefabFactory build) {
    if (engine::AssetRegistry::IsRegistered(address)) return;
    engine::AssetRegistry::RegisterPrefab(address, std::move(build));
}

// A short burst that removes itself when it is over; played at once when playOnAwake.
engine::GameObject* MakeEffect(engine::Transform* parent, const char* name, bool playOnAwake) {
    engine::GameObject* effect = engine::GameObject::Create(name, parent);
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    // At 30 particles a second for 0.5 s a burst has about 15, and the last fades near 0.8 s.
    // Looping has to stay off, since the Destroy action needs the system to come to a stop.
    particles->SetDuration(0.5f);
    particles->SetLoop(false);
    particles->SetStartLifetime(engine::MinMax(0.3f));
    particles->SetRateOverTime(engine::MinMax(30.0f));
    particles->SetStopAction(engine::ParticleSystemStopAction::Destroy);
    particles->SetPlayOnAwake(playOnAwake);
    effect->AddComponent<ParticleController>()->SetParticleSystem(particles);
    return effect;
}

// The flag is captured by value because the factory outlives this call.
void RegisterEffect(const std::string& address, bool playOnAwake) {
    RegisterOnce(address, [playOnAwake](engine::Transform* parent) {
        return MakeEffect(parent, "Effect", playOnAwake);
    });
}

// Common body of the catchable items. Item can be any component whose SetParts takes the renderer,
// the filter and the sphere trigger; it is added last, when all three exist.
template <class Item>
Item* MakeItem(engine::Transform* parent, const char* name, std::shared_ptr<const engine::Mesh> mesh,
               engine::Color color, float triggerRadius) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    AddShape(*object, std::move(mesh), color);
    auto* trigger = object->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(triggerRadius);
    // The trigger starts switched off, so a fresh instance catches nothing until other code
    // enables it.
    trigger->SetEnabled(false);
    auto* item = object->AddComponent<Item>();
    item->SetParts(object->GetComponent<engine::MeshRenderer>(), object->GetComponent<engine::MeshFilter>(),
                   trigger);
    return item;
}

// Two states, starting in Closed; the Open trigger moves the box to Opened. No transition leads
// back, so an opened box stays open under this controller. State and trigger names must match
// between the Add calls and the transition, hence the shared constants.
std::shared_ptr<const engine::AnimatorController> BoxController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Name = "TreasureBox";
    controller->AddParameter(kOpenTriggerName.Reveal(), engine::AnimatorParameterType::Trigger);
    engine::AnimatorLayer& layer = controller->AddLayer();
    layer.AddState(kClosedState.Reveal(), 1.0f, true);
    layer.AddState(kOpenState.Reveal(), 0.5f, false);
    layer.DefaultState = kClosedState.Reveal();
    layer.AddTransition(kClosedState.Reveal(), kOpenState.Reveal())
        .When(kOpenTriggerName.Reveal(), engine::AnimatorConditionMode::If);
    return controller;
}

// The kind only picks the address; both kinds share size, trigger and animation and differ in the
// captured colour.
void RegisterBox(TreasureBoxKind kind, engine::Color color) {
    RegisterOnce(MapTreasureBoxGenerator::BoxAddress(kind), [color](engine::Transform* parent) {
        auto* box = MakeItem<MapTreasureBox>(parent, "TreasureBox",
                                             engine::Mesh::CreateBox({0.8f, 0.6f, 0.6f}), color, 0.6f);
        auto* animator = box->GetGameObject().AddComponent<engine::Animator>();
        // Built inside the factory, so two boxes never share one controller object.
        animator->SetController(BoxController());
        box->SetAnimator(animator);
        return &box->GetGameObject();
    });
}

// The category picks the hue and the index within it the brightness. CategoryId 6 gives index 5, 5
// % 4 = 1, the second colour; IndexInCategory 4 gives a shade of 0.7 + 0.3 * 4 / 8 = 0.85.
engine::Color CollectionColor(const CollectionMasterRow& row) {
    static constexpr engine::Color kByCategory[] = {{0.9f, 0.3f, 0.3f, 1.0f},
                                                    {0.95f, 0.75f, 0.3f, 1.0f},
                                                    {0.4f, 0.6f, 0.9f, 1.0f},
                                                    {0.6f, 0.85f, 0.4f, 1.0f}};
    const int32_t index = row.CategoryId - 1;
    // A category below 1 falls back to the first colour; without the test a negative remainder
    // would index outside the table.
    const engine::Color base = kByCategory[static_cast<std::size_t>(index >= 0 ? index % 4 : 0)];
    // The double remainder keeps the step within 0 to 8 for negative indices too: -1 becomes 8,
    // the full brightness. Shades run from 0.7 to 1.0 and repeat after nine items.
    const float shade = 0.7f + 0.3f * static_cast<float>((row.IndexInCategory % 9 + 9) % 9) / 8.0f;
    return {base.r * shade, base.g * shade, base.b * shade, 1.0f};
}

// Writes local values, so the placement is relative to the parent the object was created under.
void ApplyPlacement(engine::Transform& t, const MapObjectPlacement& p) {
    t.SetLocalPosition(p.Position);
    t.SetLocalRotation(engine::Quaternion::Euler(p.EulerAngles));
    t.SetLocalScale(p.Scale);
}
} // namespace

void RegisterStageItemTemplates() {
    RegisterOnce(MapBoostItemGenerator::ItemAddress(), [](engine::Transform* parent) {
        return &MakeItem<MapBoostItem>(parent, "BoostItem", engine::Mesh::CreateBox({0.5f, 0.7f, 0.2f}),
                                       {1.0f, 0.85f, 0.1f, 1.0f}, 0.5f)
                    ->GetGameObject();
    });
    RegisterBox(TreasureBoxKind::Sliver, {0.75f, 0.78f, 0.82f, 1.0f});
    RegisterBox(TreasureBoxKind::Gold, {1.0f, 0.8f, 0.2f, 1.0f});
    RegisterOnce(StageMapObjects::ScrapAddress(), [](engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create("Scrap", parent);
        AddShape(*object, engine::Mesh::CreateBox({0.4f, 0.2f, 0.3f}), {0.45f, 0.4f, 0.35f, 1.0f});
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        // Larger than the mesh, reaching 0.1 past it in x and y and 0.15 in z, so a scrap is
        // touched slightly before its visible edge.
        trigger->SetSize({0.6f, 0.4f, 0.6f});
        trigger->SetEnabled(false);
        object->AddComponent<ScrapObject>()->SetParts(object->GetComponent<engine::MeshRenderer>(),
                                                      object->GetComponent<engine::MeshFilter>(), trigger);
        return object;
    });
    RegisterEffect(MapCollectionItem::AppearEffectAddress(), true);
    RegisterEffect(MapBoostItem::AppearEffectAddress(), true);
    RegisterEffect(MapTreasureBox::AppearEffectAddress(), true);
    RegisterEffect(DirtyItem::ReleaseEffectAddress(), true);
    // The one effect that does not play by itself; whoever instantiates it has to start it.
    RegisterEffect(DirtyObject::CleanEffectAddress(), false);
    const std::string material = StageMapObjects::DirtyObjectMaterialAddress();
    // A material is registered as a data asset and not as a prefab, so RegisterOnce does not fit
    // and its test is repeated here.
    if (!engine::AssetRegistry::IsRegistered(material)) {
        engine::AssetRegistry::RegisterDataAssetFactory<engine::Material>(material, [] {
            auto m = std::make_shared<engine::Material>(engine::Shader::Find("Engine/Lit"));
            // The property names come from DirtyObject itself, so these starting values land on
            // the properties that class names.
            m->SetInt(DirtyObject::RimSwitchProperty(), 0);
            m->SetFloat(DirtyObject::RimValueProperty(), 1.0f);
            return std::shared_ptr<const engine::Material>(std::move(m));
        });
    }
}

void EnsureCollectionItemTemplate(const CollectionMasterRow& row) {
    // Worked out now, so the factory holds a colour and no reference to a row that may be gone
    // when it runs. If two rows share an address, the first one's colour stays.
    const engine::Color color = CollectionColor(row);
    RegisterOnce(row.AddressName, [color](engine::Transform* parent) {
        return &MakeItem<MapCollectionItem>(parent, "CollectionItem", engine::Mesh::CreateSphere(0.3f), color,
                                            0.5f)
                    ->GetGameObject();
    });
}

std::string StageMapObjects::ScrapAddress() {
    return kScrapAddress.Reveal();
}

std::string StageMapObjects::DirtyObjectMaterialAddress() {
    return kDirtyObjectMaterial.Reveal();
}

// Made directly and not from a template, because shape, size and colour differ from one placement
// to the next.
DirtyObject& StageMapObjects::CreateDirtyObject(engine::Transform& parent,
                                                const DirtyObjectPlacement& placement) {
    engine::GameObject* object = engine::GameObject::Create("DirtyObject", &parent);
    ApplyPlacement(object->GetTransform(), placement);
    // A ball takes half of Size.x as its radius and ignores y and z: Size.x of 2 gives radius 1.
    std::shared_ptr<const engine::Mesh> mesh = placement.Shape == DirtyObjectShape::Sphere
                                                   ? engine::Mesh::CreateSphere(placement.Size.x * 0.5f)
                                                   : engine::Mesh::CreateBox(placement.Size);
    // Held in a local so the material lives through AddShape, which gets a bare pointer. A null
    // result is accepted there and leads to the plain lit material.
    const std::shared_ptr<const engine::Material> source =
        AssetLoader::LoadAsset<engine::Material>(DirtyObjectMaterialAddress());
    AddShape(*object, std::move(mesh), placement.Color, source.get());
    auto* trigger = object->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // The box takes the full Size even for a ball, so y and z still shape the trigger. Unlike the
    // item templates, this trigger is left enabled.
    trigger->SetSize(placement.Size);
    auto* dirty = object->AddComponent<DirtyObject>();
    dirty->SetUId(placement.UId);
    return *dirty;
}

ScrapObject& StageMapObjects::CreateScrap(engine::Transform& parent, const MapObjectPlacement& placement) {
    engine::GameObject* object = AssetLoader::Instantiate(ScrapAddress(), {}, &parent);
    // A missing template and one without a ScrapObject both become a null for Deref, which has to
    // pass before object is used below.
    ScrapObject& scrap = engine::Deref(object != nullptr ? object->GetComponent<ScrapObject>() : nullptr,
                                       kMissingScrap.Reveal());
    // Replaces the pose the object was instantiated with, so this must come after Instantiate.
    ApplyPlacement(object->GetTransform(), placement);
    scrap.SetUId(placement.UId);
    return scrap;
}

// Only the place is made here; no boost item is created by this call.
MapBoostItemGenerator& StageMapObjects::CreateBoostItemGenerator(engine::Transform& parent,
                                                                 const MapObjectPlacement& placement) {
    engine::GameObject* object = engine::GameObject::Create("BoostItemGenerator", &parent);
    ApplyPlacement(object->GetTransform(), placement);
    auto* generator = object->AddComponent<MapBoostItemGenerator>();
    generator->SetUId(placement.UId);
    return *generator;
}

MapTreasureBoxGenerator& StageMapObjects::CreateTreasureBoxGenerator(engine::Transform& parent,
                                                                     const TreasureBoxPlacement& placement) {
    engine::GameObject* object = engine::GameObject::Create("TreasureBoxGenerator", &parent);
    ApplyPlacement(object->GetTransform(), placement);
    auto* generator = object->AddComponent<MapTreasureBoxGenerator>();
    generator->SetUId(placement.UId);
    // Passed on as it stands; a placement that sets nothing carries 50.
    generator->SetAppearPercent(placement.AppearPercent);
    return *generator;
}

} // namespace game
