/*
 * Turns a stage record into a tree of game objects under one root: floor areas, ground slabs,
 * route relay points, walls, map objects, and markers for the places left over. Build claims the
 * physics layers and the lit shader first, then fills the tree in an order where whatever is
 * referred to exists before the thing that refers to it. Layout parameters pass through
 * PlaceParams, which logs an unusable value and leaves the caller's default in place. Characters
 * and shower unlocks wait for a second pass, because they look up dirty objects and areas by place
 * id. The wall and ground materials belong to the root, so they last as long as the stage.
 */
#include "game/stage/StageBuilder.h"

#include "game/stage/ValuableItem.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "game/base/HiddenText.h"
#include "game/common/RouteRelayPoint.h"
#include "game/services/DrawOrder.h"
#include "game/stage/DirtyFloorArea.h"
#include "game/stage/DirtyFloorGrid.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/FloorInvariantCheck.h"
#include "game/stage/MapBoostItem.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/OwnedMaterial.h"
#include "game/stage/ScrapObject.h"
#include "game/stage/ShowerUnlock.h"
#include "game/stage/StageAreas.h"
#include "game/stage/StageCharacters.h"
#include "game/stage/StageItemTemplates.h"
#include "game/stage/StagePlaceMarker.h"
#include "game/stage/ValuableItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>

namespace game {

namespace {

constexpr auto kFloors = Hide("Floors");
constexpr auto kArea = Hide("FloorArea ");
constexpr auto kRelayPoints = Hide("RelayPoints");
constexpr auto kWalls = Hide("Walls");
constexpr auto kWall = Hide("Wall ");
constexpr auto kPlaces = Hide("Places");
constexpr auto kMapObjects = Hide("MapObjects");
constexpr auto kGround = Hide("Ground");
constexpr auto kLitShader = Hide("Engine/Lit");
constexpr auto kNoLitShader = Hide("StageBuilder: the lit shader is not registered");
constexpr auto kNoFreeLayer = Hide("StageBuilder: no free layer for a blocking layer");
constexpr auto kDirtyObjectKind = Hide("DirtyObject");
constexpr auto kScrapKind = Hide("ScrapObject");
constexpr auto kBoostKind = Hide("BoostItemGenerator");
constexpr auto kTreasureBoxKind = Hide("TreasureBoxGenerator");
constexpr auto kSizeParam = Hide("Size");
constexpr auto kShapeParam = Hide("Shape");
constexpr auto kSphereShape = Hide("Sphere");
constexpr auto kBoxShape = Hide("Box");
constexpr auto kColorParam = Hide("Color");
constexpr auto kTurnParam = Hide("Turn");
constexpr auto kAppearParam = Hide("AppearPercent");
constexpr auto kTradeKind = Hide("TradeArea");
constexpr auto kPowerupKind = Hide("PowerupArea");
constexpr auto kShowerUnlockKind = Hide("ShowerUnlock");
constexpr auto kHumanKind = Hide("Human");
constexpr auto kEnemyKind = Hide("Enemy");
constexpr auto kRadiusParam = Hide("Radius");
constexpr auto kTargetsParam = Hide("Targets");
constexpr auto kDirtyObjectsParam = Hide("DirtyObjects");
constexpr auto kQuestParam = Hide("Quest");
constexpr auto kQuestClean = Hide("clean");
constexpr auto kNoTarget = Hide("StageBuilder: place {0} {1}: no trade or power-up area to lock");
constexpr auto kNoCare = Hide("StageBuilder: place {0} {1}: a character who cares for no dirty object");
constexpr auto kNotBuilt = Hide("StageBuilder: place {0} {1}: the object could not be made");
constexpr auto kBadParam =
    Hide("StageBuilder: place {0} {1}: parameter {2} is not usable, the default stands");
// Layers below this are left to the engine and the game's own named layers.
constexpr int kFirstStageLayer = 8;
constexpr engine::Color kWallColor{0.93f, 0.9f, 0.84f, 1.0f};
constexpr engine::Color kGroundColor{0.8f, 0.8f, 0.8f, 1.0f};
// The ground under each tile: a thin solid slab whose top lies just below the tile, so a cleaned
// tile (its renderer hidden) shows clean floor and walkers and ray casts find solid ground.
constexpr float kGroundThickness = 0.1f;
constexpr int kDefaultLayer = 0;
// Tiles this close to a tile size apart are neighbours on a line.
constexpr float kRunTolerance = 1e-3f;
// A slab's centre goes half a thickness below this: with 0.1 thick slabs that is y -0.06, so the
// solid part spans -0.11 to -0.01.
constexpr float kGroundTop = -0.01f;

// Owns what the stage's renderers draw with, for as long as the stage lives.
class StageVisuals final : public engine::Behaviour {
public:
    // The renderers are handed bare pointers to these two materials, so this component must
    // outlive every wall and ground slab; it sits on the stage's root for that reason.
    std::unique_ptr<engine::Material> wall;
    std::unique_ptr<engine::Material> ground;
};

// The first free stage layer named name, unless a layer carries the name already; -1 when none
// is free.
int EnsureNamedLayer(const std::string& name) {
    // Looking the name up first makes repeated calls harmless: a second stage gets the layer the
    // first one named and uses up no further slot.
    if (const int layer = engine::LayerMask::NameToLayer(name); layer >= 0) return layer;
    for (int layer = kFirstStageLayer; layer < engine::LayerCount; ++layer) {
        // A layer with any name counts as taken, whoever named it.
        if (!engine::LayerMask::LayerToName(layer).empty()) continue;
        engine::Physics::SetLayerName(layer, name);
        return layer;
    }
    // Nothing is logged or thrown here, so the caller has to test for the negative value.
    return -1;
}

// Reads a layout parameter of a place; a parameter given in a form that does not fit is logged and
// the default kept.
class PlaceParams {
public:
    // Keeps a reference, not a copy: the place must live longer than this reader.
    explicit PlaceParams(const StageRecordPlace& place) : _place(place) {}

    // The pointer leads into the place's own parameters. Null means the key is absent or the
    // parameters are no object; a key written with a JSON null is still found, and so is reported
    // by readers that expect another type.
    const engine::Json* Find(const std::string& name) const {
        if (!_place.Params.is_object()) return nullptr;
        const auto it = _place.Params.find(name);
        return it != _place.Params.end() ? &*it : nullptr;
    }
    // Only logs. Keeping or restoring the default is up to the caller.
    void Bad(const std::string& name) const {
        engine::Debug::LogWarning(engine::Format(kBadParam.Reveal(), _place.Kind, _place.Id, name));
    }
    // n finite numbers from an array of n, or the same number n times from a single one when
    // scalar is allowed.
    bool Numbers(const std::string& name, std::size_t n, float* out, bool scalar) const {
        // An absent parameter returns false without a warning, since leaving it out is the normal
        // way to ask for the default.
        const engine::Json* value = Find(name);
        if (value == nullptr) return false;
        // With n = 3 a plain 2 fills out with 2, 2, 2. When scalar is not allowed a single number
        // drops through to the warning.
        if (scalar && IsFinite(*value)) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = value->get<float>();
            return true;
        }
        if (value->is_array() && value->size() == n) {
            // Every element is tested before any is written, so a list such as [1, "a", 3] leaves
            // all of the caller's defaults in out rather than a mix.
            bool ok = true;
            for (const engine::Json& v : *value)
                ok = ok && IsFinite(v);
            if (ok) {
                for (std::size_t i = 0; i < n; ++i)
                    out[i] = (*value)[i].get<float>();
                return true;
            }
        }
        Bad(name);
        return false;
    }

private:
    // A number a float holds (no infinity after narrowing).
    static bool IsFinite(const engine::Json& v) {
        // The comparison is made as a double, before narrowing: 1e39 is a valid double but too
        // large for a float, so it is refused here instead of turning into infinity.
        return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
    }

    const StageRecordPlace& _place;
};

// Fills the fields that all map objects share. Height starts at 0; callers whose object has its
// origin at its middle raise it afterwards.
void ReadPlacement(const StageRecordPlace& place, const PlaceParams& params, MapObjectPlacement& out) {
    out.UId = place.Id;
    out.Position = {place.X, 0.0f, place.Z};
    float turn = 0.0f;
    // Only the turn about the vertical axis can be set, so an object is never tilted and its
    // height above the floor does not depend on its turn.
    if (params.Numbers(kTurnParam.Reveal(), 1, &turn, true)) out.EulerAngles = {0.0f, turn, 0.0f};
}

// "Size": one number (a cube, or the ball's diameter) or [x, y, z], each above 0; "Shape": "Box"
// or "Sphere"; "Color": [r, g, b] or [r, g, b, a]. It stands on the floor.
DirtyObjectPlacement ReadDirtyObject(const StageRecordPlace& place) {
    const PlaceParams params(place);
    DirtyObjectPlacement out;
    ReadPlacement(place, params, out);
    float size[3] = {1, 1, 1};
    // Numbers accepts any finite value, so the sign is tested separately below. One side of 0 or
    // less, as in [1, 0, 1], rejects the whole size and not just that side.
    if (params.Numbers(kSizeParam.Reveal(), 3, size, true)) {
        if (size[0] > 0 && size[1] > 0 && size[2] > 0)
            out.Size = {size[0], size[1], size[2]};
        else
            params.Bad(kSizeParam.Reveal());
    }
    if (const engine::Json* shape = params.Find(kShapeParam.Reveal())) {
        // The value is read as a string only after its type is known. The Box name is accepted
        // without a warning and sets nothing, leaving the shape the placement started with.
        if (shape->is_string() && shape->get<std::string>() == kSphereShape.Reveal())
            out.Shape = DirtyObjectShape::Sphere;
        else if (!shape->is_string() || shape->get<std::string>() != kBoxShape.Reveal())
            params.Bad(kShapeParam.Reveal());
    }
    // Starts from the placement's own colour, though out.Color changes only once a whole list has
    // been read.
    float rgba[4] = {out.Color.r, out.Color.g, out.Color.b, 1.0f};
    // The length picks the form: three entries give an opaque colour, and everything else is tried
    // as four. An absent colour also takes the second path, where Numbers returns false quietly,
    // while a list of two or a single number is warned about there.
    if (const engine::Json* color = params.Find(kColorParam.Reveal());
        color != nullptr && color->size() == 3) {
        if (params.Numbers(kColorParam.Reveal(), 3, rgba, false))
            out.Color = {rgba[0], rgba[1], rgba[2], 1.0f};
    } else if (params.Numbers(kColorParam.Reveal(), 4, rgba, false)) {
        out.Color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    // A ball's first size is its diameter, so that is its height too. A ball of size 2 gets its
    // centre at y 1; a box of [1, 3, 1] gets 1.5.
    const float height = out.Shape == DirtyObjectShape::Sphere ? out.Size.x : out.Size.y;
    out.Position.y = height * 0.5f;
    return out;
}

// Lifts an object made from a template so that the bottom of its mesh rests on the floor.
void StandOnFloor(engine::Component& object) {
    const engine::MeshFilter* filter = object.GetGameObject().GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
    // Without a mesh there is no bottom to measure, and the object stays at the height it was made
    // with.
    if (mesh == nullptr) return;
    const engine::Bounds bounds = mesh->GetBounds();
    engine::Transform& t = object.GetTransform();
    engine::Vector3 p = t.LocalPosition();
    // The mesh's bottom lies at center.y - size.y / 2 in its own space, and this raises the object
    // by the opposite of that, scaled. With size.y 2, center.y 0.25 and scale 0.5 the result is (1
    // - 0.25) * 0.5 = 0.375.
    p.y = (bounds.size.y * 0.5f - bounds.center.y) * t.LocalScale().y;
    t.SetLocalPosition(p);
}

// "AppearPercent": 0 to 100.
TreasureBoxPlacement ReadTreasureBox(const StageRecordPlace& place) {
    const PlaceParams params(place);
    TreasureBoxPlacement out;
    ReadPlacement(place, params, out);
    if (const engine::Json* percent = params.Find(kAppearParam.Reveal())) {
        // The range is tested on the 64-bit value, before the narrowing to 32 bits. Only whole
        // numbers count: 50 is taken, 50.0 is refused with a warning.
        if (percent->is_number_integer() && percent->get<int64_t>() >= 0 && percent->get<int64_t>() <= 100)
            out.AppearPercent = percent->get<int32_t>();
        else
            params.Bad(kAppearParam.Reveal());
    }
    return out;
}

// A shape drawn in its own colour under parent.
engine::GameObject* Shape(const char* name, engine::Transform& parent,
                          std::shared_ptr<const engine::Mesh> mesh, engine::Color color, engine::Vector3 at,
                          int order = draw_order::kStanding) {
    // The object gets no collider, so shapes are decoration that neither blocks walkers nor sets
    // off triggers. The name can repeat among siblings, as the cage bars do.
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(at);
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    // Each shape keeps its material on its own object instead of in StageVisuals, so recolouring
    // the ground or the walls does not touch it.
    renderer->SetSharedMaterial(object->AddComponent<OwnedMaterial>()->Hold(color));
    renderer->SetSortingOrder(order);
    return object;
}

// "Radius": a number above 0 (default 1).
float ReadRadius(const StageRecordPlace& place) {
    const PlaceParams params(place);
    float radius = 1.0f;
    // Numbers has already written the refused value into radius by this point, so the default must
    // be put back: a radius of -2 is logged and becomes 1.
    if (params.Numbers(kRadiusParam.Reveal(), 1, &radius, true) && radius <= 0.0f) {
        params.Bad(kRadiusParam.Reveal());
        radius = 1.0f;
    }
    return radius;
}

// "Targets" or "DirtyObjects": a list of place ids; absent gives none (the caller's default).
std::optional<std::vector<uint32_t>> ReadIds(const StageRecordPlace& place, const std::string& name) {
    // Callers tell two results apart: no value means the parameter is absent or unusable and their
    // default applies, while an empty list means the layout names nothing on purpose.
    const PlaceParams params(place);
    const engine::Json* value = params.Find(name);
    if (value == nullptr) return std::nullopt;
    std::vector<uint32_t> ids;
    if (value->is_array()) {
        for (const engine::Json& v : *value) {
            // An id must be a whole number from 0 up to, but not including, the value kept for "no
            // id". A single bad entry drops the whole list, so a half-read list is never used.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
                v.get<int64_t>() >= int64_t{StageLayout::kNoId}) {
                ids.clear();
                break;
            }
            ids.push_back(v.get<uint32_t>());
        }
        // Separates an empty list in the layout from one emptied by a bad entry. [] is returned as
        // it is; [3, "x"] was cleared although the layout's list has entries, so it goes on to the
        // warning.
        if (!ids.empty() || value->empty()) return ids;
    }
    params.Bad(name);
    return std::nullopt;
}

// The lock over an area: a dark cage with a padlock, shown while the area is locked.
void DrawLock(ShowerLock& lock, float radius) {
    // The cage parts become children of the lock object, so switching that one object on or off
    // shows or hides them together.
    engine::GameObject* visual = lock.LockObject();
    if (visual == nullptr) return;
    engine::Transform& t = visual->GetTransform();
    const float side = radius * 1.6f;
    const engine::Color bars{0.25f, 0.25f, 0.3f, 1.0f};
    Shape("CageTop", t, engine::Mesh::CreateBox({side, 0.08f, side}), bars, {0.0f, 1.2f, 0.0f});
    // The two tests walk the four corners: i = 0 and 1 give the left and right bars on the -z
    // side, 2 and 3 the same pair on the +z side.
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * side;
        const float z = (i < 2 ? -0.5f : 0.5f) * side;
        Shape("CageBar", t, engine::Mesh::CreateBox({0.08f, 1.2f, 0.08f}), bars, {x, 0.6f, z});
    }
    // Hangs 0.1 outside the cage's -z side: for radius 1 the side is 1.6 long, which puts the
    // padlock at z -0.9.
    Shape("Padlock", t, engine::Mesh::CreateBox({0.4f, 0.35f, 0.15f}), {0.95f, 0.75f, 0.15f, 1.0f},
          {0.0f, 0.6f, -0.5f * side - 0.1f});
}

// A shower: a blue pad under a pole with a head, and the water that falls while it washes.
void DrawTradeArea(TradeArea& area, float radius) {
    engine::Transform& t = area.GetTransform();
    // The pad is 1.8 radii wide, a little less than the trigger sphere's diameter of 2. It is
    // drawn in the floor mark order, unlike the standing parts.
    Shape("Pad", t, engine::Mesh::CreateBox({radius * 1.8f, 0.04f, radius * 1.8f}),
          {0.35f, 0.65f, 0.95f, 1.0f}, {0.0f, 0.02f, 0.0f}, draw_order::kFloorMark);
    const engine::Color metal{0.75f, 0.78f, 0.82f, 1.0f};
    Shape("Pole", t, engine::Mesh::CreateBox({0.1f, 2.2f, 0.1f}), metal, {radius * 0.8f, 1.1f, 0.0f});
    Shape("Arm", t, engine::Mesh::CreateBox({radius * 0.8f, 0.08f, 0.08f}), metal,
          {radius * 0.4f, 2.2f, 0.0f});
    Shape("Head", t, engine::Mesh::CreateBox({0.4f, 0.1f, 0.4f}), metal, {0.0f, 2.15f, 0.0f});
    // Starts at 2.05, just below the head, whose underside is at 2.10.
    engine::GameObject* water = engine::GameObject::Create("Water", &t);
    water->GetTransform().SetLocalPosition({0.0f, 2.05f, 0.0f});
    auto* particles = water->AddComponent<engine::ParticleSystem>();
    particles->SetDuration(1.0f);
    particles->SetLoop(true);
    // The water must not run from the start: the area is given its controller below and switches
    // it with the washing.
    particles->SetPlayOnAwake(false);
    particles->SetStartLifetime(engine::MinMax(0.6f));
    particles->SetStartSpeed(engine::MinMax(0.5f));
    particles->SetStartSize(engine::MinMax(0.08f));
    particles->SetGravityModifier(engine::MinMax(0.5f));
    // At 40 drops a second, each living 0.6 seconds, about 24 are in the air at a time.
    particles->SetRateOverTime(engine::MinMax(40.0f));
    particles->SetShapeRadius(0.2f);
    particles->SetStartColor(engine::MinMaxColor(engine::Color{0.6f, 0.85f, 1.0f, 1.0f}));
    auto* controller = water->AddComponent<ParticleController>();
    controller->SetParticleSystem(particles);
    area.SetWashParticle(controller);
    // The cage is drawn only when a ShowerLock is found under the area; without one the shower is
    // complete as it stands.
    if (ShowerLock* lock = area.GetGameObject().GetComponentInChildren<ShowerLock>(true))
        DrawLock(*lock, radius);
}

// A power-up spot: a green pad with an arrow pointing up.
void DrawPowerupArea(PowerupArea& area, float radius) {
    engine::Transform& t = area.GetTransform();
    Shape("Pad", t, engine::Mesh::CreateBox({radius * 1.8f, 0.04f, radius * 1.8f}), {0.3f, 0.8f, 0.35f, 1.0f},
          {0.0f, 0.02f, 0.0f}, draw_order::kFloorMark);
    const engine::Color arrow{1.0f, 0.95f, 0.4f, 1.0f};
    Shape("ArrowStem", t, engine::Mesh::CreateBox({0.2f, 0.5f, 0.2f}), arrow, {0.0f, 0.6f, 0.0f});
    engine::GameObject* left =
        Shape("ArrowLeft", t, engine::Mesh::CreateBox({0.45f, 0.15f, 0.2f}), arrow, {-0.14f, 0.92f, 0.0f});
    // The left bar turns by +40 and the right one by -40, which lifts their inner ends so that
    // they meet as the arrow's point above the stem.
    left->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 40.0f});
    engine::GameObject* right =
        Shape("ArrowRight", t, engine::Mesh::CreateBox({0.45f, 0.15f, 0.2f}), arrow, {0.14f, 0.92f, 0.0f});
    right->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -40.0f});
    if (ShowerLock* lock = area.GetGameObject().GetComponentInChildren<ShowerLock>(true))
        DrawLock(*lock, radius);
}

// A shower unlock: a sign on a post beside its zone (a trigger sphere on a child).
ShowerUnlock& MakeShowerUnlock(engine::Transform& parent, const StageRecordPlace& place, float radius) {
    // The collider goes on the child and the unlock itself on the parent, so the radius belongs to
    // the zone alone and the sign's shapes hang from the parent, outside it.
    engine::GameObject* object =
        engine::GameObject::Create(place.Kind + " " + std::to_string(place.Id), &parent);
    object->GetTransform().SetLocalPosition({place.X, 0.0f, place.Z});
    auto* unlock = object->AddComponent<ShowerUnlock>();
    unlock->SetUId(place.Id);
    // The zone has no offset of its own, so the trigger is centred on the place and the mat lies
    // in its middle.
    engine::GameObject* zone = engine::GameObject::Create("Zone", &object->GetTransform());
    auto* trigger = zone->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(radius);
    zone->AddComponent<ShowerUnlockArea>();
    engine::Transform& t = object->GetTransform();
    Shape("Mat", t, engine::Mesh::CreateBox({radius * 1.4f, 0.03f, radius * 1.4f}), {0.95f, 0.8f, 0.2f, 1.0f},
          {0.0f, 0.015f, 0.0f}, draw_order::kFloorMark);
    Shape("Post", t, engine::Mesh::CreateBox({0.08f, 1.2f, 0.08f}), {0.45f, 0.3f, 0.2f, 1.0f},
          {0.0f, 0.6f, radius * 0.6f});
    Shape("Sign", t, engine::Mesh::CreateBox({0.7f, 0.45f, 0.06f}), {0.95f, 0.8f, 0.2f, 1.0f},
          {0.0f, 1.3f, radius * 0.6f});
    // Set 0.05 in front of the sign's centre. The sign is 0.06 thick, so the key stands out from
    // its -z face instead of being hidden inside it.
    Shape("Key", t, engine::Mesh::CreateBox({0.3f, 0.1f, 0.08f}), {0.3f, 0.25f, 0.1f, 1.0f},
          {0.0f, 1.3f, radius * 0.6f - 0.05f});
    return *unlock;
}

// The floor area whose tile holds (x, z) in the record; 0 when none does.
int AreaAt(const StageRecord& record, float x, float z) {
    // Tile positions are centres, so a point belongs to a tile when it lies within half a tile of
    // it on both axes. Tile offsets are flat pairs whose y is the map's z. Edges count as inside,
    // so a point on the line between two areas goes to the one listed first.
    const float half = DirtyFloorGrid::kTileSize * 0.5f;
    for (const StageRecordArea& a : record.Areas) {
        for (const DirtyFloorParam& p : a._dirtyFloorParams) {
            if (std::abs(a.X + p._localPosition.x - x) <= half &&
                std::abs(a.Z + p._localPosition.y - z) <= half)
                return a._areaIndex;
        }
    }
    return 0;
}

// Left squared because it is only compared with other distances, where the root would not change
// the order.
float DistanceSq(const StageRecordPlace& a, const StageRecordPlace& b) {
    const float dx = a.X - b.X;
    const float dz = a.Z - b.Z;
    return dx * dx + dz * dz;
}

// The match is exact, and a missing or differently typed quest means no, without a warning.
bool CaresForClean(const StageRecordPlace& place) {
    const PlaceParams params(place);
    const engine::Json* quest = params.Find(kQuestParam.Reveal());
    return quest != nullptr && quest->is_string() && quest->get<std::string>() == kQuestClean.Reveal();
}

// A marker for a place while its object is made from it.
StagePlaceMarker& Marker(engine::Transform& parent, const StageRecordPlace& place) {
    // The maker functions for characters take the marker instead of the record's place, so it has
    // to carry the kind, the id and the raw parameters.
    engine::GameObject* object =
        engine::GameObject::Create(place.Kind + " " + std::to_string(place.Id), &parent);
    object->GetTransform().SetLocalPosition({place.X, 0.0f, place.Z});
    auto* marker = object->AddComponent<StagePlaceMarker>();
    marker->Set(place.Kind, place.Id, place.Params);
    return *marker;
}

// For the messages that name a place: {0} becomes its kind and {1} its id.
template <std::size_t N> std::string PlaceText(const HiddenText<N>& text, const StageRecordPlace& place) {
    return engine::Format(text.Reveal(), place.Kind, place.Id);
}

} // namespace

// Build names its objects through these same functions, so code that searches a built stage by
// these names keeps working when one is changed.
std::string StageBuilder::FloorsName() {
    return kFloors.Reveal();
}
std::string StageBuilder::RelayPointsName() {
    return kRelayPoints.Reveal();
}
std::string StageBuilder::WallsName() {
    return kWalls.Reveal();
}
std::string StageBuilder::PlacesName() {
    return kPlaces.Reveal();
}
std::string StageBuilder::MapObjectsName() {
    return kMapObjects.Reveal();
}

// The slabs share one material, so a single change recolours them all. The stage must be the root
// that Build returned, since the materials sit there; on another object this does nothing.
void StageBuilder::SetGroundColor(engine::GameObject& stage, engine::Color color) {
    if (auto* visuals = stage.GetComponent<StageVisuals>(); visuals != nullptr && visuals->ground)
        visuals->ground->SetColor(engine::ShaderProperties::Color(), color);
}

// Makes sure that every blocking layer has a name and returns the first one's number, which Build
// gives to the walls. Throws when the free layers run out.
int StageBuilder::EnsureBlockingLayers() {
    for (const std::string& name : DirtyFloorManager::BlockingLayerNames())
        if (EnsureNamedLayer(name) < 0) throw engine::InvalidOperationError(kNoFreeLayer.Reveal());
    return engine::LayerMask::NameToLayer(DirtyFloorManager::BlockingLayerNames()[0]);
}

int StageBuilder::EnsureStageLayers() {
    EnsureBlockingLayers();
    EnsureNamedLayer(DirtyObject::LayerName());
    const int ground = EnsureNamedLayer(kGround.Reveal());
    const int valuables = EnsureNamedLayer(ValuableItem::LayerName());
    const int collector = EnsureNamedLayer(ValuableItem::CollectorLayerName());
    if (ground < 0 || valuables < 0 || collector < 0)
        throw engine::InvalidOperationError(kNoFreeLayer.Reveal());
    // Valuables pass through things on the default layer and through one another, but still meet
    // the ground, which has a layer of its own.
    engine::Physics::IgnoreLayerCollision(valuables, kDefaultLayer);
    engine::Physics::IgnoreLayerCollision(valuables, valuables);
    // The collector touches valuables and nothing else. The loop reaches the collector's own layer
    // as well, so two collectors ignore each other.
    for (int layer = 0; layer < engine::LayerCount; ++layer)
        if (layer != valuables) engine::Physics::IgnoreLayerCollision(collector, layer);
    return ground;
}

engine::GameObject* StageBuilder::Build(const StageRecord& record, engine::Transform* parent) {
    // The layers and the shader are settled before the first object is created, so a throw from
    // these steps leaves no half-built stage behind.
    const int groundLayer = EnsureStageLayers();
    // The names exist by now, so this second call only looks up the first blocking layer's number.
    const int wallLayer = EnsureBlockingLayers();
    const engine::Shader* lit = engine::Shader::Find(kLitShader.Reveal());
    if (lit == nullptr) throw engine::InvalidOperationError(kNoLitShader.Reveal());

    engine::GameObject* root = engine::GameObject::Create(record.Stage, parent);
    auto* visuals = root->AddComponent<StageVisuals>();
    visuals->wall = std::make_unique<engine::Material>(lit);
    visuals->wall->SetColor(engine::ShaderProperties::Color(), kWallColor);
    visuals->ground = std::make_unique<engine::Material>(lit);
    visuals->ground->SetColor(engine::ShaderProperties::Color(), kGroundColor);

    // The floors: the manager's object holds the areas, each at its first tile.
    engine::GameObject* floors = engine::GameObject::Create(FloorsName(), &root->GetTransform());
    std::vector<engine::Ref<DirtyFloorArea>> areas;
    for (const StageRecordArea& a : record.Areas) {
        engine::GameObject* object = engine::GameObject::Create(kArea.Reveal() + std::to_string(a._areaIndex),
                                                                &floors->GetTransform());
        // Tile offsets inside an area are relative to this position, which is why the ground and
        // AreaAt add a.X and a.Z to them.
        object->GetTransform().SetLocalPosition({a.X, 0.0f, a.Z});
        auto* area = object->AddComponent<DirtyFloorArea>();
        area->SetAreaIndex(a._areaIndex);
        area->SetTotalDirtCount(a._totalDirtCount);
        area->SetDirtyFloorParams(a._dirtyFloorParams);
        // The run time relies on these counts without testing them: say so when they do not hold.
        FloorInvariantCheck::Check(*area);
        areas.emplace_back(area);
    }

    // The ground: one slab per run of tiles along a line of the map, so a walker's spheres
    // meet a few slabs rather than one per tile.
    engine::GameObject* ground = engine::GameObject::Create(kGround.Reveal(), &root->GetTransform());
    // The keys are compared exactly, so tiles join one line only when their area's z plus their
    // own offset gives the same float.
    std::map<float, std::vector<float>> lines; // z -> the x of every tile on that line
    for (const StageRecordArea& a : record.Areas)
        for (const DirtyFloorParam& p : a._dirtyFloorParams)
            lines[a.Z + p._localPosition.y].push_back(a.X + p._localPosition.x);
    for (auto& [z, xs] : lines) {
        // The search for runs compares each tile with the next one only, so the order matters.
        std::sort(xs.begin(), xs.end());
        for (std::size_t first = 0; first < xs.size();) {
            std::size_t last = first;
            // A run grows while the next centre is one tile size further on. With centres at 0, 1,
            // 2 and 5 tile sizes the first three make one slab and the last gets its own. Tiles at
            // the same x have a gap of 0, which also ends a run.
            while (last + 1 < xs.size() &&
                   std::fabs(xs[last + 1] - xs[last] - DirtyFloorGrid::kTileSize) < kRunTolerance)
                ++last;
            // The positions are centres, so half a tile is missing at each end: three tiles have
            // centres two tile sizes apart but need a slab three long.
            const float length = xs[last] - xs[first] + DirtyFloorGrid::kTileSize;
            const engine::Vector3 slab(length, kGroundThickness, DirtyFloorGrid::kTileSize);
            engine::GameObject* object =
                engine::GameObject::Create(kGround.Reveal(), &ground->GetTransform());
            // The middle of the first and last centres is the middle of the whole run, whatever
            // its length.
            object->GetTransform().SetLocalPosition(
                {(xs[first] + xs[last]) * 0.5f, kGroundTop - kGroundThickness * 0.5f, z});
            // Thrown money and gems land on it and become catchable there.
            object->SetTag(ValuableItem::LandingTag());
            // Walkers find the ground under them by this layer.
            object->SetLayer(groundLayer);
            object->AddComponent<engine::BoxCollider>()->SetSize(slab);
            object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::CreateBox(slab));
            auto* renderer = object->AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(visuals->ground.get());
            renderer->SetSortingOrder(draw_order::kGround);
            // At least one tile is used up on each round, so the loop ends.
            first = last + 1;
        }
    }

    engine::GameObject* relayRoot = engine::GameObject::Create(RelayPointsName(), &root->GetTransform());
    // Links are given by id and may point at a relay point listed later, so all points are made
    // first and joined in a second loop.
    std::map<std::string, RouteRelayPoint*> relays;
    std::vector<engine::Ref<RouteRelayPoint>> relayList;
    for (const StageRecordRelayPoint& p : record.RelayPoints) {
        engine::GameObject* object = engine::GameObject::Create(p.Id, &relayRoot->GetTransform());
        object->GetTransform().SetLocalPosition({p.X, 0.0f, p.Z});
        auto* point = object->AddComponent<RouteRelayPoint>();
        relays[p.Id] = point;
        relayList.emplace_back(point);
    }
    for (const StageRecordRelayPoint& p : record.RelayPoints) {
        std::vector<engine::Ref<RouteRelayPoint>> links;
        for (const std::string& id : p.Links) {
            const auto it = relays.find(id);
            // An unknown id becomes an empty reference instead of being left out, so the list
            // keeps the record's length and order and its readers must expect empty entries.
            links.emplace_back(it != relays.end() ? it->second : nullptr);
        }
        relays[p.Id]->SetNearbyPointList(std::move(links));
    }

    // The manager sits on the same object that holds the areas. It is added once both lists are
    // complete and takes them over, so neither may be used below this point.
    auto* manager = floors->AddComponent<DirtyFloorManager>();
    manager->SetAreas(std::move(areas));
    manager->SetRouteRelayPoints(std::move(relayList));

    engine::GameObject* walls = engine::GameObject::Create(WallsName(), &root->GetTransform());
    for (std::size_t i = 0; i < record.Walls.size(); ++i) {
        const StageRecordWall& w = record.Walls[i];
        engine::GameObject* object =
            engine::GameObject::Create(kWall.Reveal() + std::to_string(i), &walls->GetTransform());
        object->SetLayer(wallLayer);
        // A box is centred on its object, so half the height makes the wall stand on the floor: a
        // wall 3 high is placed at y 1.5.
        object->GetTransform().SetLocalPosition({w.X, w.Height * 0.5f, w.Z});
        const engine::Vector3 size(w.SizeX, w.Height, w.SizeZ);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::CreateBox(size));
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(visuals->wall.get());
    }

    // The map objects that exist are built at their places; the other places keep a marker.
    RegisterStageItemTemplates();
    RegisterStageCharacters();
    engine::GameObject* mapObjects = engine::GameObject::Create(MapObjectsName(), &root->GetTransform());
    engine::Transform& mapParent = mapObjects->GetTransform();
    engine::GameObject* places = engine::GameObject::Create(PlacesName(), &root->GetTransform());
    engine::Transform& placeParent = places->GetTransform();
    // What the characters and the shower unlocks refer to, by place id.
    std::map<uint32_t, DirtyObject*> dirtyById;
    // Trade and power-up areas share this map, since an unlock can lock either kind.
    std::map<uint32_t, engine::GameObject*> areaById;
    // Characters and shower unlocks may name places that come after them in the record, so they
    // wait until the loop has built everything else. The pointers lead into the record, which does
    // not change during the build.
    std::vector<const StageRecordPlace*> later;
    // Each kind that is handled ends its own branch with continue; a kind none of them knows
    // reaches the marker at the bottom.
    for (const StageRecordPlace& p : record.Places) {
        if (p.Kind == kDirtyObjectKind.Reveal()) {
            dirtyById[p.Id] = &StageMapObjects::CreateDirtyObject(mapParent, ReadDirtyObject(p));
            continue;
        }
        if (p.Kind == kScrapKind.Reveal() || p.Kind == kBoostKind.Reveal()) {
            MapObjectPlacement placement;
            ReadPlacement(p, PlaceParams(p), placement);
            if (p.Kind == kScrapKind.Reveal())
                StandOnFloor(StageMapObjects::CreateScrap(mapParent, placement));
            else
                StageMapObjects::CreateBoostItemGenerator(mapParent, placement);
            continue;
        }
        if (p.Kind == kTreasureBoxKind.Reveal()) {
            StageMapObjects::CreateTreasureBoxGenerator(mapParent, ReadTreasureBox(p));
            continue;
        }
        const std::string name = p.Kind + " " + std::to_string(p.Id);
        if (p.Kind == kTradeKind.Reveal()) {
            const float radius = ReadRadius(p);
            TradeArea* area = CreateTradeArea(&mapParent, name, {p.X, 0.0f, p.Z}, radius);
            // Sets the place again as a position relative to the map objects' parent, so the area
            // lines up with the rest of the stage wherever the stage itself is put.
            area->GetTransform().SetLocalPosition({p.X, 0.0f, p.Z});
            DrawTradeArea(*area, radius);
            areaById[p.Id] = &area->GetGameObject();
            continue;
        }
        if (p.Kind == kPowerupKind.Reveal()) {
            const float radius = ReadRadius(p);
            PowerupArea* area = CreatePowerupArea(&mapParent, name, {p.X, 0.0f, p.Z}, radius);
            area->GetTransform().SetLocalPosition({p.X, 0.0f, p.Z});
            DrawPowerupArea(*area, radius);
            areaById[p.Id] = &area->GetGameObject();
            continue;
        }
        if (p.Kind == kEnemyKind.Reveal()) {
            // This marker only carries the place to the maker. It is destroyed straight after,
            // whether or not the enemy was made, so Places ends up with just the places that were
            // not built.
            StagePlaceMarker& marker = Marker(placeParent, p);
            // The enemy is tied to the floor area under its place, or to 0 when it stands on no
            // tile. A failure is logged and the build goes on.
            if (StageCharacters::MakeEnemy(marker, AreaAt(record, p.X, p.Z), &mapParent) == nullptr)
                engine::Debug::LogError(PlaceText(kNotBuilt, p));
            engine::Object::DestroyImmediate(&marker.GetGameObject());
            continue;
        }
        if (p.Kind == kHumanKind.Reveal() || p.Kind == kShowerUnlockKind.Reveal()) {
            later.push_back(&p);
            continue;
        }
        Marker(placeParent, p);
    }

    // A character who cares for cleaning owns the dirty objects its "DirtyObjects" names, or else
    // those nearer to it than to any other such character.
    std::vector<const StageRecordPlace*> carers;
    for (const StageRecordPlace* p : later)
        if (p->Kind == kHumanKind.Reveal() && CaresForClean(*p)) carers.push_back(p);
    std::map<uint32_t, std::vector<engine::Ref<DirtyObject>>> owned;
    for (const StageRecordPlace& p : record.Places) {
        if (p.Kind != kDirtyObjectKind.Reveal() || carers.empty()) continue;
        const StageRecordPlace* nearest = carers.front();
        // The strict comparison leaves a tie with the character listed first.
        for (const StageRecordPlace* c : carers)
            if (DistanceSq(*c, p) < DistanceSq(*nearest, p)) nearest = c;
        owned[nearest->Id].emplace_back(dirtyById[p.Id]);
    }
    for (const StageRecordPlace* p : later) {
        if (p->Kind == kHumanKind.Reveal()) {
            // Empty for a character who is nearest to no dirty object or does not care for
            // cleaning.
            std::vector<engine::Ref<DirtyObject>> objects = owned[p->Id];
            // A usable list replaces the share worked out by distance, even when it is empty. It
            // changes this character's share only: an object named here also stays with the
            // character it was nearest to.
            if (const auto ids = ReadIds(*p, kDirtyObjectsParam.Reveal())) {
                objects.clear();
                for (uint32_t id : *ids) {
                    // An unknown id is warned about and skipped, while the other ids in the list
                    // still count.
                    if (const auto it = dirtyById.find(id); it != dirtyById.end())
                        objects.emplace_back(it->second);
                    else
                        PlaceParams(*p).Bad(kDirtyObjectsParam.Reveal());
                }
            }
            // Only a warning: the character is still made, with nothing to clean.
            if (CaresForClean(*p) && objects.empty()) engine::Debug::LogWarning(PlaceText(kNoCare, *p));
            StagePlaceMarker& marker = Marker(placeParent, *p);
            if (StageCharacters::MakeHuman(marker, std::move(objects), &mapParent) == nullptr)
                engine::Debug::LogError(PlaceText(kNotBuilt, *p));
            engine::Object::DestroyImmediate(&marker.GetGameObject());
            continue;
        }
        // A shower unlock locks the areas its "Targets" names, or else the nearest trade area.
        ShowerUnlock& unlock = MakeShowerUnlock(mapParent, *p, ReadRadius(*p));
        std::vector<uint32_t> targets;
        // An empty list is an answer too: it does not fall back to the nearest shower and so ends
        // in the error below.
        if (const auto ids = ReadIds(*p, kTargetsParam.Reveal())) {
            targets = *ids;
        } else {
            // The fallback looks at trade areas only; a power-up area is locked just when it is
            // named. The first listed wins a tie, and a stage without showers leaves the targets
            // empty.
            const StageRecordPlace* nearest = nullptr;
            for (const StageRecordPlace& q : record.Places)
                if (q.Kind == kTradeKind.Reveal() &&
                    (nearest == nullptr || DistanceSq(q, *p) < DistanceSq(*nearest, *p)))
                    nearest = &q;
            if (nearest != nullptr) targets.push_back(nearest->Id);
        }
        // Counts the targets that were found. With ids 4 and 9 where only 4 is an area, one is
        // locked and nothing is logged; the error appears only when not a single one matches.
        int locked = 0;
        for (uint32_t id : targets) {
            if (const auto it = areaById.find(id); it != areaById.end()) {
                unlock.AddLockTarget(it->second);
                ++locked;
            }
        }
        if (locked == 0) engine::Debug::LogError(PlaceText(kNoTarget, *p));
    }
    return root;
}

} // namespace game
