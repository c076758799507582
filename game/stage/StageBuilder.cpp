#include "game/stage/StageBuilder.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "game/data/HiddenText.h"
#include "game/flow/RouteRelayPoint.h"
#include "game/stage/DirtyFloorArea.h"
#include "game/stage/DirtyFloorGrid.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/FloorInvariantCheck.h"
#include "game/stage/MapBoostItem.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/ScrapObject.h"
#include "game/stage/StageItemTemplates.h"
#include "game/stage/StageObjects.h"
#include "game/stage/StagePlaceMarker.h"

#include <cmath>
#include <map>
#include <memory>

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
constexpr auto kBadParam =
    Hide("StageBuilder: place {0} {1}: parameter {2} is not usable, the default stands");
// Layers below this are left to the engine and the game's own named layers.
constexpr int kFirstStageLayer = 8;
constexpr engine::Color kWallColor{0.93f, 0.9f, 0.84f, 1.0f};
constexpr engine::Color kGroundColor{0.8f, 0.8f, 0.8f, 1.0f};
// The ground under each tile: a thin solid slab whose top lies just below the tile, so a cleaned
// tile (its renderer hidden) shows clean floor and walkers and ray casts find solid ground.
constexpr float kGroundThickness = 0.1f;
constexpr float kGroundTop = -0.01f;

// Owns what the stage's renderers draw with, for as long as the stage lives.
class StageVisuals final : public engine::Behaviour {
public:
    std::unique_ptr<engine::Material> wall;
    std::unique_ptr<engine::Material> ground;
};

// The first free stage layer named name, unless a layer carries the name already; -1 when none
// is free.
int EnsureNamedLayer(const std::string& name) {
    if (const int layer = engine::LayerMask::NameToLayer(name); layer >= 0) return layer;
    for (int layer = kFirstStageLayer; layer < engine::LayerCount; ++layer) {
        if (!engine::LayerMask::LayerToName(layer).empty()) continue;
        engine::Physics::SetLayerName(layer, name);
        return layer;
    }
    return -1;
}

// Reads a layout parameter of a place; a parameter given in a form that does not fit is logged and
// the default kept.
class PlaceParams {
public:
    explicit PlaceParams(const StageRecordPlace& place) : _place(place) {}

    const engine::Json* Find(const std::string& name) const {
        if (!_place.Params.is_object()) return nullptr;
        const auto it = _place.Params.find(name);
        return it != _place.Params.end() ? &*it : nullptr;
    }
    void Bad(const std::string& name) const {
        engine::Debug::LogWarning(engine::Format(kBadParam.Reveal(), _place.Kind, _place.Id, name));
    }
    // n finite numbers from an array of n, or the same number n times from a single one when
    // scalar is allowed.
    bool Numbers(const std::string& name, std::size_t n, float* out, bool scalar) const {
        const engine::Json* value = Find(name);
        if (value == nullptr) return false;
        if (scalar && IsFinite(*value)) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = value->get<float>();
            return true;
        }
        if (value->is_array() && value->size() == n) {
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
        return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
    }

    const StageRecordPlace& _place;
};

void ReadPlacement(const StageRecordPlace& place, const PlaceParams& params, MapObjectPlacement& out) {
    out.UId = place.Id;
    out.Position = {place.X, 0.0f, place.Z};
    float turn = 0.0f;
    if (params.Numbers(kTurnParam.Reveal(), 1, &turn, true)) out.EulerAngles = {0.0f, turn, 0.0f};
}

// "Size": one number (a cube, or the ball's diameter) or [x, y, z], each above 0; "Shape": "Box"
// or "Sphere"; "Color": [r, g, b] or [r, g, b, a]. It stands on the floor.
DirtyObjectPlacement ReadDirtyObject(const StageRecordPlace& place) {
    const PlaceParams params(place);
    DirtyObjectPlacement out;
    ReadPlacement(place, params, out);
    float size[3] = {1, 1, 1};
    if (params.Numbers(kSizeParam.Reveal(), 3, size, true)) {
        if (size[0] > 0 && size[1] > 0 && size[2] > 0)
            out.Size = {size[0], size[1], size[2]};
        else
            params.Bad(kSizeParam.Reveal());
    }
    if (const engine::Json* shape = params.Find(kShapeParam.Reveal())) {
        if (shape->is_string() && shape->get<std::string>() == kSphereShape.Reveal())
            out.Shape = DirtyObjectShape::Sphere;
        else if (!shape->is_string() || shape->get<std::string>() != kBoxShape.Reveal())
            params.Bad(kShapeParam.Reveal());
    }
    float rgba[4] = {out.Color.r, out.Color.g, out.Color.b, 1.0f};
    if (const engine::Json* color = params.Find(kColorParam.Reveal());
        color != nullptr && color->size() == 3) {
        if (params.Numbers(kColorParam.Reveal(), 3, rgba, false))
            out.Color = {rgba[0], rgba[1], rgba[2], 1.0f};
    } else if (params.Numbers(kColorParam.Reveal(), 4, rgba, false)) {
        out.Color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    const float height = out.Shape == DirtyObjectShape::Sphere ? out.Size.x : out.Size.y;
    out.Position.y = height * 0.5f;
    return out;
}

// Lifts an object made from a template so that the bottom of its mesh rests on the floor.
void StandOnFloor(engine::Component& object) {
    const engine::MeshFilter* filter = object.GetGameObject().GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
    if (mesh == nullptr) return;
    const engine::Bounds bounds = mesh->GetBounds();
    engine::Transform& t = object.GetTransform();
    engine::Vector3 p = t.LocalPosition();
    p.y = (bounds.size.y * 0.5f - bounds.center.y) * t.LocalScale().y;
    t.SetLocalPosition(p);
}

// "AppearPercent": 0 to 100.
TreasureBoxPlacement ReadTreasureBox(const StageRecordPlace& place) {
    const PlaceParams params(place);
    TreasureBoxPlacement out;
    ReadPlacement(place, params, out);
    if (const engine::Json* percent = params.Find(kAppearParam.Reveal())) {
        if (percent->is_number_integer() && percent->get<int64_t>() >= 0 && percent->get<int64_t>() <= 100)
            out.AppearPercent = percent->get<int32_t>();
        else
            params.Bad(kAppearParam.Reveal());
    }
    return out;
}

} // namespace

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

void StageBuilder::SetGroundColor(engine::GameObject& stage, engine::Color color) {
    if (auto* visuals = stage.GetComponent<StageVisuals>(); visuals != nullptr && visuals->ground)
        visuals->ground->SetColor(engine::ShaderProperties::Color(), color);
}

int StageBuilder::EnsureBlockingLayers() {
    for (const std::string& name : DirtyFloorManager::BlockingLayerNames()) {
        if (engine::LayerMask::NameToLayer(name) >= 0) continue;
        int free = -1;
        for (int layer = kFirstStageLayer; layer < engine::LayerCount && free < 0; ++layer)
            if (engine::LayerMask::LayerToName(layer).empty()) free = layer;
        if (free < 0) throw engine::InvalidOperationError(kNoFreeLayer.Reveal());
        engine::Physics::SetLayerName(free, name);
    }
    return engine::LayerMask::NameToLayer(DirtyFloorManager::BlockingLayerNames()[0]);
}

engine::GameObject* StageBuilder::Build(const StageRecord& record, engine::Transform* parent) {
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
        object->GetTransform().SetLocalPosition({a.X, 0.0f, a.Z});
        auto* area = object->AddComponent<DirtyFloorArea>();
        area->SetAreaIndex(a._areaIndex);
        area->SetTotalDirtCount(a._totalDirtCount);
        area->SetDirtyFloorParams(a._dirtyFloorParams);
        // The run time relies on these counts without testing them: say so when they do not hold.
        FloorInvariantCheck::Check(*area);
        areas.emplace_back(area);
    }

    engine::GameObject* ground = engine::GameObject::Create(kGround.Reveal(), &root->GetTransform());
    const engine::Vector3 slab(DirtyFloorGrid::kTileSize, kGroundThickness, DirtyFloorGrid::kTileSize);
    const std::shared_ptr<engine::Mesh> slabMesh = engine::Mesh::CreateBox(slab);
    for (const StageRecordArea& a : record.Areas) {
        for (const DirtyFloorParam& p : a._dirtyFloorParams) {
            engine::GameObject* object =
                engine::GameObject::Create(kGround.Reveal(), &ground->GetTransform());
            object->GetTransform().SetLocalPosition(
                {a.X + p._localPosition.x, kGroundTop - kGroundThickness * 0.5f, a.Z + p._localPosition.y});
            object->AddComponent<engine::BoxCollider>()->SetSize(slab);
            object->AddComponent<engine::MeshFilter>()->SetSharedMesh(slabMesh);
            object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(visuals->ground.get());
        }
    }

    engine::GameObject* relayRoot = engine::GameObject::Create(RelayPointsName(), &root->GetTransform());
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
            links.emplace_back(it != relays.end() ? it->second : nullptr);
        }
        relays[p.Id]->SetNearbyPointList(std::move(links));
    }

    auto* manager = floors->AddComponent<DirtyFloorManager>();
    manager->SetAreas(std::move(areas));
    manager->SetRouteRelayPoints(std::move(relayList));

    engine::GameObject* walls = engine::GameObject::Create(WallsName(), &root->GetTransform());
    for (std::size_t i = 0; i < record.Walls.size(); ++i) {
        const StageRecordWall& w = record.Walls[i];
        engine::GameObject* object =
            engine::GameObject::Create(kWall.Reveal() + std::to_string(i), &walls->GetTransform());
        object->SetLayer(wallLayer);
        object->GetTransform().SetLocalPosition({w.X, w.Height * 0.5f, w.Z});
        const engine::Vector3 size(w.SizeX, w.Height, w.SizeZ);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::CreateBox(size));
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(visuals->wall.get());
    }

    // The map objects that exist are built at their places; the other places keep a marker.
    RegisterStageItemTemplates();
    EnsureNamedLayer(DirtyObject::LayerName());
    auto* objects = root->AddComponent<StageObjects>();
    engine::GameObject* mapObjects = engine::GameObject::Create(MapObjectsName(), &root->GetTransform());
    engine::Transform& mapParent = mapObjects->GetTransform();
    engine::GameObject* places = engine::GameObject::Create(PlacesName(), &root->GetTransform());
    for (const StageRecordPlace& p : record.Places) {
        if (p.Kind == kDirtyObjectKind.Reveal()) {
            objects->DirtyObjects().emplace_back(
                &StageMapObjects::CreateDirtyObject(mapParent, ReadDirtyObject(p)));
            continue;
        }
        if (p.Kind == kScrapKind.Reveal() || p.Kind == kBoostKind.Reveal()) {
            MapObjectPlacement placement;
            ReadPlacement(p, PlaceParams(p), placement);
            if (p.Kind == kScrapKind.Reveal()) {
                ScrapObject& scrap = StageMapObjects::CreateScrap(mapParent, placement);
                StandOnFloor(scrap);
                objects->ScrapObjects().emplace_back(&scrap);
            } else {
                objects->BoostItemGenerators().emplace_back(
                    &StageMapObjects::CreateBoostItemGenerator(mapParent, placement));
            }
            continue;
        }
        if (p.Kind == kTreasureBoxKind.Reveal()) {
            objects->TreasureBoxGenerators().emplace_back(
                &StageMapObjects::CreateTreasureBoxGenerator(mapParent, ReadTreasureBox(p)));
            continue;
        }
        engine::GameObject* object =
            engine::GameObject::Create(p.Kind + " " + std::to_string(p.Id), &places->GetTransform());
        object->GetTransform().SetLocalPosition({p.X, 0.0f, p.Z});
        object->AddComponent<StagePlaceMarker>()->Set(p.Kind, p.Id, p.Params);
    }
    return root;
}

} // namespace game
