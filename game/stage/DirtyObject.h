#pragma once
// A dirty 3D object of a stage (furniture, a sign, a vehicle). Its dirt lives in its mesh's vertex
// colours: alpha above 0 is dirty, and cleaning paints a vertex with the clean colour (alpha 0),
// so the shader shows dirt from the colours alone. While a cleaner stays in the object's trigger
// it cleans every dirty vertex within the cleaner's radius in the ground plane, mirrors each into
// the interrupted-stage record and counts what is left; the step that cleans the last one fires
// the all-cleaned action once, plays the clean effect and turns the rim highlight off.
//
// The object gives no load to the tank and nothing to the floor progress. It must not move, turn
// or scale during play: cleaning uses the placement taken when it woke. Every authored vertex
// starts dirty (a resume repaints each vertex without its bit as dirty).

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/player/SlimeContacts.h"
#include "game/stage/MapObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class DirtyObject final : public MapObject, public ISlimeDirtyObject {
public:
    static constexpr engine::Color kDirtyColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kCleanColor{1.0f, 0.0f, 0.0f, 0.0f};
    static constexpr float kRimSpeed = 200.0f; // degrees per second of game time
    static constexpr float kRimTopValue = 3.0f;
    // A cleaner must have moved this far in x and z since the last processed contact.
    static constexpr float kMinCleanerMove = 0.05f;

    // The layer every dirty object and its descendants are put on.
    static std::string LayerName();
    // The clean effect's template address.
    static std::string CleanEffectAddress();
    // The shader properties of the rim: the switch (integer 1 or 0) and the pulsing value.
    static int RimSwitchProperty();
    static int RimValueProperty();

    // Scene data; the mesh filter defaults to the object's own, the locator to its transform.
    void SetMeshFilter(engine::MeshFilter* filter) { _meshFilter = filter; }
    void SetCleanEffectLocator(engine::Transform* locator) { _cleanEffectLocator = locator; }
    // What adding the component in the editor does: takes the object's own mesh filter.
    void Reset();

    // Makes the record entry (all bits clear) when there is none; on a resumed stage repaints the
    // vertices from it and lowers the dirty count by its set bits. The all-cleaned action never
    // fires from here. engine::NullReferenceError without a store.
    void ApplyInterruptionData();
    // The object keeps the last action given.
    void RegisterAllCleanedEvent(std::function<void()> action) { _allCleaned = std::move(action); }
    void SetRimEnable(bool enable);
    bool IsExistsDirty() const override { return _dirtyCount > 0; }

    // The cleaning entry for a collider staying in the object's trigger.
    void OnTriggerStay(engine::Collider& other) override;
    // Cleans the dirty vertices within radius of q = (x, z) in the ground plane; nothing without
    // the object's record entry.
    void CleanAround(float radius, engine::Vector2 q);

    int32_t DirtyCount() const { return _dirtyCount; }
    const std::vector<engine::Color>& Colors() const { return _colors; }
    const std::vector<engine::Vector3>& Vertices() const { return _vertices; }
    engine::Vector2 LastCleanerPosition() const { return _lastCleanerPosition; }
    bool IsRimEnabled() const { return _rimEnabled; }
    float RimAngle() const { return _rimAngle; }
    float RimBaseValue() const { return _rimBaseValue; }
    engine::Material* MaterialCopy() const { return _material.get(); }
    engine::Mesh* Mesh() const { return _mesh; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateRimPulse();
    void RunAllCleaned();

    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::Transform> _cleanEffectLocator;
    engine::Mesh* _mesh = nullptr; // the filter's own copy (the filter owns it)
    std::vector<engine::Vector3> _vertices;
    std::vector<engine::Color> _colors;
    std::unique_ptr<engine::Material> _material;
    bool _rimEnabled = false;
    float _rimAngle = 0.0f;
    float _rimBaseValue = -1.0f;
    engine::Vector3 _position;
    engine::Vector3 _scale = engine::Vector3::One();
    engine::Quaternion _rotation = engine::Quaternion::Identity();
    int32_t _dirtyCount = 0;
    std::function<void()> _allCleaned;
    engine::Vector2 _lastCleanerPosition;
};

} // namespace game
