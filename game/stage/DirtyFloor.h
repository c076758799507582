#pragma once
// One floor tile of a stage: a 1.5 x 1.5 square with a grid of dirt points, one bit each in its
// record (set = clean). While a cleaner stays in the tile's trigger box the tile clears the dirty
// points within the cleaner's radius, counts them into the floor-cleaning progress and the
// cleaner, mirrors every bit into the interrupted-stage record at once, and sends one weight per
// point (1 dirty, 0 clean) to its own material so the floor shows the cleaning. A tile with no dirt
// left hides its renderer; its trigger stays, so a cleaner standing on it still hears OnFloorStay.
//
// Tiles lie flat, unrotated and unscaled: only their world position enters the geometry. The area
// creates each tile, calls Setup and then ApplyInterruptionData.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/DirtyFloorGrid.h"
#include "game/stage/DirtyFloorParam.h"

#include <memory>
#include <vector>

namespace game {

class ChangeableBitFlags;
class UserData;

class DirtyFloor final : public engine::Behaviour {
public:
    // The floor colour the tile goes back to (red, green, blue, alpha).
    static constexpr engine::Color kDefaultFloorColor{0.6886792f, 0.6886792f, 0.801f, 0.0f};
    // Height of the trigger box.
    static constexpr float kTriggerHeight = 0.3f;
    // Texture space per world unit.
    static constexpr float kUvPerUnit = 0.05f;

    // Object-template data, all on the tile's own object; missing ones are taken from it on wake.
    void SetReferences(engine::MeshFilter* meshFilter, engine::MeshRenderer* meshRenderer,
                       engine::BoxCollider* boxCollider);
    // What adding the component in the editor does: takes the parts from its own object.
    void FillReferencesFromOwnObject();

    // Keeps the record (by reference: the area owns it), places the tile, builds its grid, mesh
    // UVs, trigger box and material copy, and sends the weights of its bits. Throws
    // engine::NullReferenceError without a mesh filter or a box collider.
    void Setup(UserData& userData, const engine::Material& baseMaterial, DirtyFloorParam& param);
    // On a resumed stage takes every bit from the interrupted-stage record and recounts the clean
    // points (hiding the renderer when nothing is left); on a new stage copies its bits into the
    // record. Throws engine::NullReferenceError without a store.
    void ApplyInterruptionData();

    // Cleans within the radius of the collider's object: a floor cleaner that may collect first
    // (it always hears OnFloorStay), else a cleaner marker that may clean.
    void OnTriggerStay(engine::Collider& other) override;

    // Clears the dirty points within radius of (x, z); the count of points it cleared. When some
    // were, the weights go to the material and a tile left without dirt hides its renderer.
    bool CleanAround(float radius, float x, float z, int& count);
    // The dirty point nearest to position in the ground plane, at the tile's height; false (the
    // largest float, the tile's position) for a cleaned tile. Ties go to the lower index.
    bool FindNearestDirt(engine::Vector3 position, float& distance, engine::Vector3& nearest) const;
    // No point of the tile lies nearer to position in the ground plane than this.
    float LowerBoundDistance(engine::Vector3 position) const;
    // Whether the whole square window around (x, z) is dirty; otherwise the first clean point in
    // x-then-z order, also one outside the radius.
    bool CheckDirty(engine::Vector2 position, float radius, engine::Vector3& point) const;
    // The window of points a cleaner at (x, z) visits.
    GridWindow GetGridRange(engine::Vector3 tilePosition, float x, float z, float radius) const;

    void ChangeFloorColor(engine::Color color);
    void RevertToDefaultFloorColor();

    bool IsCleaned() const;
    // As much dirt left as at the start.
    bool IsFullDirty() const;
    int RestDirtyCount() const;
    int TotalInitDirtCount() const;
    int FloorIndex() const;
    int AreaIndex() const;
    int ColorWeightLength() const;

    const DirtyFloorParam* Param() const { return _param; }
    engine::Vector2 GridSpacing() const { return _gridSpacing; }
    const std::vector<engine::Vector2>& PointOffsets() const { return _pointOffsets; }
    const std::vector<float>& ColorWeights() const { return _colorWeights; }
    engine::Material* Material() const { return _material.get(); }
    engine::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    DirtyFloorParam& RequireParam() const;
    // Marks every dirty point of the window within the radius clean, in the record first and then
    // in the tile, and zeroes its weight.
    void CleanPoints(float x, float z, float radius, engine::Vector3 tilePosition);
    ChangeableBitFlags& RecordFlags() const;
    // Refills every weight from the bits and sends the array.
    void RefillColorWeights();
    // Sends the weights as they are (a cleaning step keeps them in step with the bits).
    void SendColorWeights();
    void HideWhenCleaned();

    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::BoxCollider> _boxCollider;

    DirtyFloorParam* _param = nullptr;
    UserData* _userData = nullptr;
    engine::Vector2 _gridSpacing;
    std::vector<engine::Vector2> _pointOffsets;
    // The corners of the box the offsets fill.
    engine::Vector2 _offsetMin;
    engine::Vector2 _offsetMax;
    std::vector<float> _colorWeights;
    std::unique_ptr<engine::Material> _material;
    // The mesh filter's own copy (the filter owns it).
    engine::Mesh* _mesh = nullptr;
};

} // namespace game
