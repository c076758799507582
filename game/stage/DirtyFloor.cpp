/*
 * Keeps a tile's dirt in step across its bits, the interrupted-stage record, the shader weights
 * and a running clean count. A trigger contact goes through CleanAround to CleanPoints, which
 * changes all four in memory; CleanAround then sends the weights and hides a finished tile. Setup
 * must run first, since it stores the param the other geometry and count methods need and sizes
 * the weights. ApplyInterruptionData follows it and copies the bits one way or the other between
 * tile and record. Point (gx, gz) has index gx + gz * countX throughout.
 */
#include "game/stage/DirtyFloor.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/ShaderProperties.h"
#include "game/base/ChangeableBitFlags.h"
#include "game/base/HiddenText.h"
#include "game/base/RequireNonNull.h"
#include "game/player/CleanerObject.h"
#include "game/player/FloorCleaner.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace game {

namespace {
constexpr auto kNotSetUp = Hide("DirtyFloor: the tile is not set up");
constexpr auto kNoMeshFilter = Hide("DirtyFloor: the mesh filter");
constexpr auto kNoBoxCollider = Hide("DirtyFloor: the box collider");
constexpr auto kNoStore = Hide("DirtyFloor: the interrupted-stage store");
constexpr auto kNoUserData = Hide("DirtyFloor: the user data");

// One more clean point; a count that could pass the 16 bits stays at their top.
int16_t Increment(int16_t count) {
    return count < std::numeric_limits<int16_t>::max() ? static_cast<int16_t>(count + 1) : count;
}

// count + added, staying at the top of the 16 bits.
int16_t AddClean(int16_t count, int added) {
    // Summed in 64 bits so the addition itself cannot overflow: 32760 + 20 gives 32780, which is
    // then cut to 32767.
    const int64_t sum = static_cast<int64_t>(count) + added;
    return static_cast<int16_t>(std::min<int64_t>(sum, std::numeric_limits<int16_t>::max()));
}
} // namespace

void DirtyFloor::SetReferences(engine::MeshFilter* meshFilter, engine::MeshRenderer* meshRenderer,
                               engine::BoxCollider* boxCollider) {
    _meshFilter = meshFilter;
    _meshRenderer = meshRenderer;
    _boxCollider = boxCollider;
}

// Overwrites references that are already set, whereas Awake fills only the empty ones.
void DirtyFloor::FillReferencesFromOwnObject() {
    const engine::GameObject& self = GetGameObject();
    _meshFilter = self.GetComponent<engine::MeshFilter>();
    _meshRenderer = self.GetComponent<engine::MeshRenderer>();
    _boxCollider = self.GetComponent<engine::BoxCollider>();
}

void DirtyFloor::Awake() {
    const engine::GameObject& self = GetGameObject();
    if (!_meshFilter) _meshFilter = self.GetComponent<engine::MeshFilter>();
    if (!_meshRenderer) _meshRenderer = self.GetComponent<engine::MeshRenderer>();
    if (!_boxCollider) _boxCollider = self.GetComponent<engine::BoxCollider>();
}

void DirtyFloor::Setup(UserData& userData, const engine::Material& baseMaterial, DirtyFloorParam& param) {
    _userData = &userData;
    _param = &param;
    // The record's position is two-dimensional; its y is the tile's local z. The point offsets
    // follow the same convention.
    GetTransform().SetLocalPosition({param._localPosition.x, 0.0f, param._localPosition.y});

    const int countX = param._edgeVertexCountX;
    const int countZ = param._edgeVertexCountZ;
    // The same spacing later feeds GetGridRange and the shader, so the visited window, the offsets
    // and the drawn grid agree.
    _gridSpacing = DirtyFloorGrid::Spacing(countX, countZ);
    _pointOffsets = DirtyFloorGrid::PointOffsets(countX, countZ, _gridSpacing);
    _offsetMin = _offsetMax = engine::Vector2::Zero();
    for (std::size_t i = 0; i < _pointOffsets.size(); ++i) {
        const engine::Vector2 o = _pointOffsets[i];
        // The first point replaces the zero start values; otherwise a grid whose offsets run from
        // 0.2 to 0.6 would get a box starting at 0. LowerBoundDistance relies on this box being
        // tight.
        _offsetMin = i == 0 ? o : engine::Vector2(std::min(_offsetMin.x, o.x), std::min(_offsetMin.y, o.y));
        _offsetMax = i == 0 ? o : engine::Vector2(std::max(_offsetMax.x, o.x), std::max(_offsetMax.y, o.y));
    }

    engine::Mesh& mesh = RequireNonNull(_meshFilter.Get(), kNoMeshFilter).GetMesh();
    _mesh = &mesh;
    std::array<engine::Vector2, 4> uvs;
    // k walks the corners with x fastest: (0,0), (1,0), (0,1), (1,1). With a 1.5 tile and 0.05 per
    // unit, k = 3 gives (0.075, 0.075) before the offset is added, so the mesh's four vertices
    // must come in this order.
    for (int k = 0; k < 4; ++k) {
        const float u = static_cast<float>(k % 2) * DirtyFloorGrid::kTileSize * kUvPerUnit;
        const float v = static_cast<float>(k / 2) * DirtyFloorGrid::kTileSize * kUvPerUnit;
        uvs[static_cast<std::size_t>(k)] = engine::Vector2(u, v) + param._uvOffset;
    }
    mesh.SetUVs(0, uvs);

    RequireNonNull(_boxCollider.Get(), kNoBoxCollider)
        .SetSize({DirtyFloorGrid::kTileSize, kTriggerHeight, DirtyFloorGrid::kTileSize});

    // Each tile gets its own copy because the weights and floor colour are set per tile; on a
    // shared material one tile's cleaning would show on the others.
    _material = std::make_unique<engine::Material>(baseMaterial);
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterial(_material.get());
    // Grid vectors carry x in the first component and z in the third. The origin is the tile's low
    // corner, half a tile back from its centre on both axes.
    _material->SetVector(engine::ShaderProperties::GridOrigin(),
                         {-DirtyFloorGrid::kHalfTileSize, 0.0f, -DirtyFloorGrid::kHalfTileSize, 0.0f});
    _material->SetVector(engine::ShaderProperties::GridSpacing(),
                         {_gridSpacing.x, 0.0f, _gridSpacing.y, 0.0f});
    _material->SetVector(engine::ShaderProperties::GridSize(),
                         {static_cast<float>(countX), 0.0f, static_cast<float>(countZ), 0.0f});

    // Sized by the number of flags, so weight i belongs to bit i. The 1.0 is only a filler, as the
    // refill on the next step overwrites every element.
    _colorWeights.assign(static_cast<std::size_t>(param.CleanedFlagTotalFlagCount()), 1.0f);
    RefillColorWeights();
}

DirtyFloorParam& DirtyFloor::RequireParam() const {
    return RequireNonNull(_param, kNotSetUp);
}

void DirtyFloor::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    const engine::Vector3 position = object.GetTransform().Position();
    FloorCleaner* cleaner = object.GetComponent<FloorCleaner>();
    // A floor cleaner that may collect ends the handling here even if it cleared nothing, so an
    // object that also carries a marker is not handled twice. One that may not collect falls
    // through to the marker test.
    if (cleaner != nullptr && cleaner->CanCollect()) {
        cleaner->OnFloorStay();
        int count = 0;
        if (CleanAround(cleaner->CleanAreaRadius(), position.x, position.z, count)) {
            RequireNonNull(_userData, kNoUserData)
                .FloorCleanProgress()
                .AddCleaned(static_cast<float>(count), true);
            cleaner->Collect(static_cast<float>(count));
        }
        return;
    }
    CleanerObject* marker = object.GetComponent<CleanerObject>();
    if (marker != nullptr && marker->CanClean()) {
        int count = 0;
        // The marker path differs from the floor cleaner's in passing false to AddCleaned and in
        // reporting only when points were cleared.
        if (CleanAround(marker->CleanAreaRadius(), position.x, position.z, count)) {
            RequireNonNull(_userData, kNoUserData)
                .FloorCleanProgress()
                .AddCleaned(static_cast<float>(count), false);
            marker->OnClean(count);
        }
    }
}

bool DirtyFloor::CleanAround(float radius, float x, float z, int& count) {
    DirtyFloorParam& param = RequireParam();
    const engine::Vector3 tile = GetTransform().Position();
    const int before = param._totalCleanCount;
    CleanPoints(x, z, radius, tile);
    // The result is the growth of the running total during CleanPoints, so the total must be read
    // before that call.
    count = engine::Mathf::Max(0, static_cast<int>(param._totalCleanCount) - before);
    // A contact that clears nothing stops here, which spares a material update on each repeated
    // stay over clean floor.
    if (count < 1) return false;
    SendColorWeights();
    HideWhenCleaned();
    return true;
}

GridWindow DirtyFloor::GetGridRange(engine::Vector3 tilePosition, float x, float z, float radius) const {
    const DirtyFloorParam& param = RequireParam();
    return DirtyFloorGrid::Window(tilePosition, x, z, radius, _gridSpacing, param._edgeVertexCountX,
                                  param._edgeVertexCountZ);
}

void DirtyFloor::CleanPoints(float x, float z, float radius, engine::Vector3 tile) {
    // Read without a check because CleanAround has already gone through RequireParam.
    DirtyFloorParam& param = *_param;
    const GridWindow w = GetGridRange(tile, x, z, radius);
    if (w.IsEmpty()) return;
    const int countX = param._edgeVertexCountX;
    const int floorIndex = param._floorIndex;
    // Distances are compared squared, which avoids a square root per point.
    const float r2 = radius * radius;
    ChangeableBitFlag& bits = param._cleanedFlag;
    // In locals, so the stores of the loop do not make the compiler read them again. Setting a
    // flag writes into the words in place, so their address holds for the whole loop.
    const uint32_t* words = bits.Words().data();
    // Unsigned, like the index it is compared with below: a negative index would turn into a huge
    // value and fail the same single range test.
    const auto bitCount = static_cast<uint32_t>(bits.TotalFlagNum());
    const engine::Vector2* offsets = _pointOffsets.data();
    float* weights = _colorWeights.data();
    const auto weightCount = static_cast<int>(_colorWeights.size());
    // Resolved at the first point to clean, so a contact that cleans nothing needs no record and a
    // missing one fails before anything changes.
    bool recordResolved = false;
    ChangeableBitFlag* record = nullptr;
    int cleaned = 0;
    for (int gx = w.MinX; gx <= w.MaxX; ++gx) {
        for (int gz = w.MinZ; gz <= w.MaxZ; ++gz) {
            // With countX = 10, gx = 7 and gz = 3 give i = 37, whose flag is bit 5 of word 1 (37
            // >> 5 = 1, 37 & 31 = 5).
            const int i = gx + gz * countX;
            const auto u = static_cast<uint32_t>(i);
            // IsFlagOn: an index beyond the bits reads as not set.
            if (u < bitCount && ((words[u >> 5] >> (u & 31u)) & 1u) != 0) continue;
            const engine::Vector2 o = offsets[i];
            const float dx = tile.x + o.x - x;
            const float dz = tile.z + o.y - z;
            // Written this way round, a position that is not a number cleans nothing.
            if (!(dx * dx + dz * dz <= r2)) continue;
            if (!recordResolved) {
                // A floor index the record has no set for writes nothing there.
                record = RecordFlags().Category(floorIndex);
                // Kept apart from the pointer because null is a valid outcome of the lookup;
                // testing the pointer alone would repeat the lookup at every point.
                recordResolved = true;
            }
            // The record first: a save at any moment holds the floor as it is.
            if (record != nullptr) record->SetFlag(i, true);
            bits.SetFlag(i, true);
            // Only the points cleaned here change, so the weights stay the picture of the bits.
            if (i < weightCount) weights[i] = 0.0f;
            ++cleaned;
        }
    }
    // Raised once for the whole contact. Points already clean were skipped in the loop, so
    // overlapping contacts do not count a point twice.
    param._totalCleanCount = AddClean(param._totalCleanCount, cleaned);
}

ChangeableBitFlags& DirtyFloor::RecordFlags() const {
    // Looked up on each use instead of being cached, so the flags come from the store that is
    // current at that moment. Needs _param to be set.
    StageInterruptionStore& store = RequireNonNull(StageInterruptionStore::Instance(), kNoStore);
    return store.GetStageData().GetFloorCleanFlags(_param->_areaIndex);
}

void DirtyFloor::RefillColorWeights() {
    const ChangeableBitFlag& bits = _param->_cleanedFlag;
    // An unset bit gives 1 (dirty) and a set bit 0 (clean), the same values CleanPoints writes one
    // at a time.
    for (std::size_t i = 0; i < _colorWeights.size(); ++i)
        _colorWeights[i] = bits.IsFlagOffAsFloat(static_cast<int>(i));
    SendColorWeights();
}

void DirtyFloor::SendColorWeights() {
    // There is no material before Setup or after OnDestroy; the weights are then kept but not
    // sent.
    if (_material) _material->SetFloatArray(engine::ShaderProperties::ColorWeights(), _colorWeights);
}

void DirtyFloor::HideWhenCleaned() {
    // Works in one direction only: nothing in this class switches the renderer on again.
    if (!IsCleaned()) return;
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) renderer->SetEnabled(false);
}

bool DirtyFloor::FindNearestDirt(engine::Vector3 position, float& distance, engine::Vector3& nearest) const {
    const DirtyFloorParam& param = RequireParam();
    const engine::Vector3 tile = GetTransform().Position();
    // Both outputs are filled before the early return, so a caller gets defined values for a
    // cleaned tile too.
    distance = std::numeric_limits<float>::max();
    nearest = tile;
    if (IsCleaned()) return false;
    // The position is moved into the tile's frame once, so the loop can compare it with the
    // offsets directly.
    const float px = position.x - tile.x;
    const float pz = position.z - tile.z;
    float best = std::numeric_limits<float>::max();
    // Every point has an offset in a well-formed record: then the loop reads them unchecked.
    const bool checked =
        static_cast<std::size_t>(std::max<int>(param._totalDirtCount, 0)) > _pointOffsets.size();
    for (int i = 0; i < param._totalDirtCount; ++i) {
        if (param._cleanedFlag.IsFlagOn(i)) continue;
        const engine::Vector2 o =
            checked ? engine::At(_pointOffsets, i) : _pointOffsets[static_cast<std::size_t>(i)];
        const float dx = o.x - px;
        const float dz = o.y - pz;
        const float d2 = dx * dx + dz * dz;
        // Strictly less, so among equally near points the first one met, which has the lower
        // index, is kept.
        if (d2 < best) {
            best = d2;
            nearest = {tile.x + o.x, tile.y, tile.z + o.y};
        }
    }
    // The square root is taken once at the end, as the search compares squared distances.
    distance = engine::Mathf::Sqrt(best);
    return true;
}

float DirtyFloor::LowerBoundDistance(engine::Vector3 position) const {
    const engine::Vector3 tile = GetTransform().Position();
    const float px = position.x - tile.x, pz = position.z - tile.z;
    // Gap to the offset box along x, or 0 when inside its span. For a box from -0.6 to 0.6 and px
    // = 1.0 the candidates are -1.6, 0.4 and 0, giving 0.4. The box spans clean points as well, so
    // the nearest dirt may be farther away than the result, but not nearer.
    const float dx = std::max({_offsetMin.x - px, px - _offsetMax.x, 0.0f});
    const float dz = std::max({_offsetMin.y - pz, pz - _offsetMax.y, 0.0f});
    return engine::Mathf::Sqrt(dx * dx + dz * dz);
}

bool DirtyFloor::CheckDirty(engine::Vector2 position, float radius, engine::Vector3& point) const {
    const DirtyFloorParam& param = RequireParam();
    const engine::Vector3 tile = GetTransform().Position();
    const GridWindow w = GetGridRange(tile, position.x, position.y, radius);
    // If the window holds no points the loops do not run and the answer is true with a zero point.
    // The radius only shapes the window; there is no circle test as in CleanPoints.
    for (int gx = w.MinX; gx <= w.MaxX; ++gx) {
        for (int gz = w.MinZ; gz <= w.MaxZ; ++gz) {
            const int i = gx + gz * param._edgeVertexCountX;
            if (!param._cleanedFlag.IsFlagOn(i)) continue;
            const engine::Vector2 o = _pointOffsets[static_cast<std::size_t>(i)];
            point = {tile.x + o.x, tile.y, tile.z + o.y};
            return false;
        }
    }
    point = engine::Vector3::Zero();
    return true;
}

void DirtyFloor::ApplyInterruptionData() {
    DirtyFloorParam& param = RequireParam();
    StageInterruptionStore& store = RequireNonNull(StageInterruptionStore::Instance(), kNoStore);
    ChangeableBitFlags& record = store.GetStageData().GetFloorCleanFlags(param._areaIndex);
    // The tile's own flag count bounds both copies below, whichever direction they take.
    const int bitCount = param._cleanedFlag.TotalFlagNum();
    if (store.IsInterrupted()) {
        int16_t clean = 0;
        for (int i = 0; i < bitCount; ++i) {
            const bool on = record.IsFlagOn(param._floorIndex, i);
            // Writes off bits as well as on bits, so the tile ends up equal to the record whatever
            // its param held before.
            param._cleanedFlag.SetFlag(i, on);
            if (on) clean = Increment(clean);
        }
        // Replaces the old total instead of adding to it, because the bits were replaced too.
        // IsCleaned reads this number, so it must be set before HideWhenCleaned.
        param._totalCleanCount = clean;
        RefillColorWeights();
        HideWhenCleaned();
        return;
    }
    // Clean and dirty bits are both written, so flags left in the record for this floor index do
    // not survive into the new stage.
    for (int i = 0; i < bitCount; ++i)
        record.SetFlag(param._floorIndex, i, param._cleanedFlag.IsFlagOn(i));
}

void DirtyFloor::ChangeFloorColor(engine::Color color) {
    // Without a material the colour is dropped, not stored for a later Setup.
    if (_material) _material->SetColor(engine::ShaderProperties::FloorColor(), color);
}

void DirtyFloor::RevertToDefaultFloorColor() {
    ChangeFloorColor(kDefaultFloorColor);
}

bool DirtyFloor::IsCleaned() const {
    const DirtyFloorParam& param = RequireParam();
    // Compares the two counters, not the bits, so code that sets flags must also update the total.
    // A tile that starts with no dirt counts as cleaned at once.
    return param._totalCleanCount >= param._totalDirtCount;
}

bool DirtyFloor::IsFullDirty() const {
    return RestDirtyCount() == TotalInitDirtCount();
}

int DirtyFloor::RestDirtyCount() const {
    return RequireParam().RestDirtyCount();
}

int DirtyFloor::TotalInitDirtCount() const {
    return RequireParam().TotalInitDirtCount();
}

int DirtyFloor::FloorIndex() const {
    return RequireParam()._floorIndex;
}

int DirtyFloor::AreaIndex() const {
    return RequireParam()._areaIndex;
}

int DirtyFloor::ColorWeightLength() const {
    // The same count that sizes the weights in Setup.
    return RequireParam().CleanedFlagTotalFlagCount();
}

void DirtyFloor::OnDestroy() {
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) {
        // The renderer lets go of the material before it is destroyed, or it would keep a dangling
        // pointer. A different material assigned in the meantime is left in place.
        if (renderer->SharedMaterial() == _material.get()) renderer->SetSharedMaterial(nullptr);
    }
    _material.reset();
    // Only the pointer is cleared, since the mesh belongs to the filter.
    _mesh = nullptr;
}

} // namespace game
