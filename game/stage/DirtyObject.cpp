/*
 * Cleans a mesh by repainting its vertex colours and keeps three things in step: the local colour
 * array, the saved bits and the dirty count. Awake must come first, as it fills the arrays and the
 * count; ApplyInterruptionData must follow before any cleaning, because CleanAround does nothing
 * without the record entry. From then on contacts lead from OnTriggerStay to CleanAround and, at
 * the last vertex, to RunAllCleaned. The rim highlight runs beside this in Update on its own
 * material copy.
 */
#include "game/stage/DirtyObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleTypes.h"
#include "engine/render/Renderer.h"
#include "framework/toolkit/TransformHierarchy.h"
#include "game/base/ChangeableBitFlag.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/player/CleanerObject.h"
#include "game/player/FloorCleaner.h"
#include "game/save/StageInterruptionStore.h"
#include "game/services/AssetLoader.h"
#include "game/services/ParticleController.h"

#include <cmath>

namespace game {

namespace {
constexpr auto kLayer = Hide("DirtyObject");
constexpr auto kCleanEffect = Hide("Stage/Effects/DirtyObjectClean");
constexpr auto kRimSwitch = Hide("_RimEnable");
constexpr auto kRimValue = Hide("_RimPower");
constexpr auto kNoMeshFilter = Hide("DirtyObject: the mesh filter");
constexpr auto kNoStore = Hide("DirtyObject: the interrupted-stage store");
constexpr auto kNoLayer = Hide("DirtyObject: no physics layer is named ");

// The single-precision square, so that a movement of exactly the minimum passes.
constexpr float kMinMoveSqr = DirtyObject::kMinCleanerMove * DirtyObject::kMinCleanerMove;
} // namespace

std::string DirtyObject::LayerName() {
    return kLayer.Reveal();
}

std::string DirtyObject::CleanEffectAddress() {
    return kCleanEffect.Reveal();
}

int DirtyObject::RimSwitchProperty() {
    static const int id = engine::Material::PropertyToID(kRimSwitch.Reveal());
    return id;
}

int DirtyObject::RimValueProperty() {
    static const int id = engine::Material::PropertyToID(kRimValue.Reveal());
    return id;
}

void DirtyObject::Reset() {
    _meshFilter = GetGameObject().GetComponent<engine::MeshFilter>();
}

void DirtyObject::Awake() {
    // A filter set beforehand wins over the object's own.
    if (!_meshFilter) _meshFilter = GetGameObject().GetComponent<engine::MeshFilter>();
    const int layer = engine::LayerMask::NameToLayer(LayerName());
    if (layer >= 0) {
        framework::TransformExtensions::SetLayerRecursively(&GetGameObject(), layer);
    } else {
        // A stage whose physics settings lack the layer still cleans: all layers meet by default.
        static bool warned = false;
        // The flag is static, so one warning covers all dirty objects.
        if (!warned) engine::Debug::LogWarning(kNoLayer.Reveal() + LayerName(), this);
        warned = true;
    }
    engine::Mesh& mesh = engine::Deref(_meshFilter.Get(), kNoMeshFilter.Reveal()).GetMesh();
    _mesh = &mesh;
    const auto vertices = mesh.Vertices();
    _vertices.assign(vertices.begin(), vertices.end());
    const auto colors = mesh.Colors();
    _colors.assign(colors.begin(), colors.end());
    // A mesh without colours starts fully dirty; authored colours are kept as they are.
    if (_colors.empty()) {
        _colors.assign(_vertices.size(), kDirtyColor);
        mesh.SetColors(_colors);
    }
    // Counted from the colours, not taken as the vertex number, since authored vertices may
    // already have alpha 0.
    _dirtyCount = 0;
    for (const engine::Color& c : _colors)
        if (c.a > 0.0f) ++_dirtyCount;
    // CleanAround works from this snapshot instead of asking the transform for every vertex.
    const engine::Transform& t = GetTransform();
    _position = t.Position();
    _scale = t.LossyScale();
    _rotation = t.Rotation();
}

void DirtyObject::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    const engine::Vector3 p = object.GetTransform().Position();
    const float mx = p.x - _lastCleanerPosition.x;
    // The stored point is two-dimensional: its y holds the world z.
    const float mz = p.z - _lastCleanerPosition.y;
    // Compares squares to avoid a root: moves of 0.03 in x and z give 0.0018, below 0.0025, and
    // are dropped. The reference point stays put then, so slow creeping adds up until it passes.
    if (mx * mx + mz * mz < kMinMoveSqr) return;
    // Any collider in contact moves the reference point, cleaner or not.
    _lastCleanerPosition = {p.x, p.z};
    float radius = 0.0f;
    if (const FloorCleaner* cleaner = object.GetComponent<FloorCleaner>()) {
        if (!cleaner->CanCollect()) return;
        radius = cleaner->CleanAreaRadius();
    } else if (const CleanerObject* marker = object.GetComponent<CleanerObject>()) {
        // The marker's can-clean switch is not asked: a buddy with a full tank still cleans objects.
        radius = marker->CleanAreaRadius();
    } else {
        return;
    }
    CleanAround(radius, {p.x, p.z});
}

void DirtyObject::CleanAround(float radius, engine::Vector2 q) {
    const int32_t before = _dirtyCount;
    StageInterruptionStore& store = engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal());
    std::shared_ptr<ChangeableBitFlag> bits;
    // Leaves before painting, so the colours cannot get ahead of the record.
    if (!store.GetStageData().DirtyObjectCleanFlagsDict().TryGetValue(UId(), bits) || !bits) return;
    bool cleaned = false;
    // Bounded by both arrays, as the colour and vertex counts come from separate mesh data.
    for (std::size_t i = 0; i < _colors.size() && i < _vertices.size(); ++i) {
        // Skipping clean vertices makes each one lower the count just once, however often the
        // cleaner passes.
        if (_colors[i].a <= 0.0f) continue;
        const engine::Vector3 v = _vertices[i];
        // Scales, then rotates, with the height dropped so that it plays no part in the distance.
        // With position x 5, scale 2 and no rotation, a vertex at local x 1 lies at x 7; a cleaner
        // at x 6 on the same z is 1 away, and a radius of exactly 1 still cleans it.
        const engine::Vector3 w = _rotation * engine::Vector3(v.x * _scale.x, 0.0f, v.z * _scale.z);
        const float dx = _position.x + w.x - q.x;
        const float dz = _position.z + w.z - q.y;
        if (radius >= std::sqrt(dx * dx + dz * dz)) {
            _colors[i] = kCleanColor;
            // Bit i stands for vertex i, so a saved record fits only a mesh with the same vertex
            // order.
            bits->SetFlag(static_cast<int>(i), true);
            --_dirtyCount;
            cleaned = true;
        }
    }
    // Spares the mesh an upload when nothing changed; otherwise all colours go up once, after the
    // loop.
    if (!cleaned) return;
    if (_mesh != nullptr) _mesh->SetColors(_colors);
    // Tests the crossing from some dirt to none, so just the call that cleans the last vertex gets
    // through.
    if (before >= 1 && _dirtyCount <= 0) RunAllCleaned();
}

void DirtyObject::RunAllCleaned() {
    // Runs ahead of the effect, so the listener is told even if the effect cannot be made.
    if (_allCleaned) _allCleaned();
    engine::Transform* parent = _cleanEffectLocator ? _cleanEffectLocator.Get() : &GetTransform();
    engine::GameObject* effect =
        AssetLoader::Instantiate(CleanEffectAddress(), GetCancellationTokenOnDestroy(), parent);
    if (effect == nullptr) return;
    ParticleController* particles = effect->GetComponent<ParticleController>();
    if (particles == nullptr) return;
    // The effect object removes itself when its particles stop; nothing here keeps hold of it.
    particles->SetStopAction(engine::ParticleSystemStopAction::Destroy);
    if (_rimEnabled) SetRimEnable(false);
    particles->Play(true, 0.0f, false);
}

// Call it once after Awake: the new entry is sized by the colours read there, and the count is
// lowered from the value set there.
void DirtyObject::ApplyInterruptionData() {
    StageInterruptionStore& store = engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal());
    auto& dict = store.GetStageData().DirtyObjectCleanFlagsDict();
    if (!dict.ContainsKey(UId()))
        dict.AddIfAbsent(UId(), std::make_shared<ChangeableBitFlag>(static_cast<int>(_colors.size())));
    // A fresh stage needs just the empty entry and keeps the colours from Awake.
    if (!store.IsInterrupted()) return;
    std::shared_ptr<ChangeableBitFlag> bits;
    dict.TryGetValue(UId(), bits);
    for (std::size_t i = 0; i < _colors.size(); ++i) {
        if (bits && bits->IsFlagOn(static_cast<int>(i))) {
            // Subtracts from the full count: 100 dirty vertices with 30 set bits leave 70.
            --_dirtyCount;
            _colors[i] = kCleanColor;
        } else {
            _colors[i] = kDirtyColor;
        }
    }
    if (_mesh != nullptr) _mesh->SetColors(_colors);
}

void DirtyObject::SetRimEnable(bool enable) {
    // The copy is made on the first call, so objects never highlighted go on using the shared
    // material.
    if (!_material) {
        engine::Renderer* renderer = GetGameObject().GetComponent<engine::Renderer>();
        const engine::Material* shared = renderer != nullptr ? renderer->SharedMaterial() : nullptr;
        if (shared != nullptr) {
            _material = std::make_unique<engine::Material>(*shared);
            renderer->SetSharedMaterial(_material.get());
        }
    }
    if (!_material) return;
    _material->SetInt(RimSwitchProperty(), enable ? 1 : 0);
    _rimEnabled = enable;
    // Negative means not read yet. The base is read once, before the first pulse; a later read
    // would return a value the pulse had already changed.
    if (_rimBaseValue < 0.0f) _rimBaseValue = _material->GetFloat(RimValueProperty());
}

void DirtyObject::Update() {
    UpdateRimPulse();
}

// Swings the value between its base and kRimTopValue, one cycle in 360 / 200 = 1.8 s. With a base
// of 1, angle 0 gives 2, 90 degrees gives 3 and 270 gives 1.
void DirtyObject::UpdateRimPulse() {
    if (!_rimEnabled || !_material) return;
    _rimAngle += GameClock::GetDeltaTime() * kRimSpeed;
    // Keeps the angle small, so a long highlight does not lose float precision.
    if (_rimAngle >= 360.0f) _rimAngle -= 360.0f;
    const float wave = (std::sin(_rimAngle * engine::Mathf::Deg2Rad) + 1.0f) * 0.5f;
    _material->SetFloat(RimValueProperty(), _rimBaseValue + (kRimTopValue - _rimBaseValue) * wave);
}

void DirtyObject::OnDestroy() {
    if (engine::Renderer* renderer = GetGameObject().GetComponent<engine::Renderer>()) {
        // Detaches the copy before it is freed below, unless the renderer has been given another
        // material.
        if (renderer->SharedMaterial() == _material.get()) renderer->SetSharedMaterial(nullptr);
    }
    _material.reset();
    // Just forgotten, not destroyed, because the filter owns the mesh.
    _mesh = nullptr;
}

} // namespace game
