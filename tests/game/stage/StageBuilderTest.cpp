// The stage loader: every shipped stage registered by address, the largest one built into its floor
// manager, areas, tiles, walls on the blocking layer, relay points and place markers, cleaned by a
// floor cleaner, on ground the walkers find by its layer; the worlds' floor materials; and a record that
// breaks a floor invariant built as it stands, with the mismatch logged.

#include "game/stage/StageBuilder.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperties.h"
#include "game/common/RouteRelayPoint.h"
#include "game/player/FloorCleaner.h"
#include "game/player/SlimeMovementController.h"
#include "game/services/AssetLoader.h"
#include "game/stage/DirtyFloor.h"
#include "game/stage/DirtyFloorArea.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/StageCatalogue.h"
#include "game/stage/StagePlaceMarker.h"
#include "game/stage/ValuableItem.h"
#include "tests/game/stage/StageTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {

using game::DirtyFloorManager;
using game::StageCatalogue;
using game::StageLayout;
using game::StageRecord;

class StageBuilderTest : public stage_test::StageFixture {
protected:
    StageBuilderTest() { StageCatalogue::Register(); }

    static StageRecord ShippedRecord(const std::string& stage) {
        const std::optional<std::string> text = engine::AssetRegistry::ReadFile(
            engine::AssetRegistry::AssetsRoot() / StageCatalogue::RecordFolder() / (stage + ".json"));
        EXPECT_TRUE(text.has_value());
        return StageLayout::ParseRecord(text.value_or("{}"), stage);
    }

    engine::GameObject* Instantiate(const std::string& stage) {
        engine::Task<engine::GameObject*> task =
            game::AssetLoader::InstantiateAsync(StageCatalogue::StageAddress(stage), {});
        App().RunUntil([&] { return task.IsCompleted(); }, 20);
        EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
        return task.Status() == engine::TaskStatus::Succeeded ? task.GetResult() : nullptr;
    }

    void SetUpFloors(DirtyFloorManager& manager, const std::string& material) {
        engine::Task<> task = manager.SetupAsync(&User(), material, {});
        App().RunUntil([&] { return task.IsCompleted(); }, 50);
        EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    }
};

TEST_F(StageBuilderTest, EveryShippedStageIsRegisteredAtThePrefixAndItsName) {
    const std::vector<std::string> names = StageCatalogue::ShippedStageNames();
    EXPECT_EQ(names.size(), 18u);
    for (const std::string& name : names)
        EXPECT_TRUE(engine::AssetRegistry::IsRegistered(StageCatalogue::AddressPrefix() + name)) << name;
    EXPECT_FALSE(engine::AssetRegistry::IsRegistered(StageCatalogue::StageAddress("Stage_9_9")));
}

TEST_F(StageBuilderTest, TheLargestStageIsBuiltFromItsRecordAndItsFloorsSetUp) {
    const StageRecord record = ShippedRecord("Stage_4_2");
    engine::GameObject* stage = Instantiate("Stage_4_2");
    ASSERT_NE(stage, nullptr);
    DirtyFloorManager* manager = stage->GetComponentInChildren<DirtyFloorManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(DirtyFloorManager::Instance(), manager);
    ASSERT_EQ(manager->Areas().size(), record.Areas.size());
    SetUpFloors(*manager, "Materials/Floor_Night");

    int tiles = 0;
    int64_t dirt = 0;
    for (std::size_t i = 0; i < record.Areas.size(); ++i) {
        const game::DirtyFloorArea& area = *manager->Areas()[i].Get();
        EXPECT_EQ(area.AreaIndex(), static_cast<int>(i));
        EXPECT_EQ(area.FloorCount(), static_cast<int>(record.Areas[i]._dirtyFloorParams.size()));
        tiles += area.FloorCount();
        dirt += area.TotalDirtCount();
    }
    EXPECT_EQ(tiles, record.TileCount());
    EXPECT_EQ(manager->CalcTotalDirtCount(), dirt);
    EXPECT_FLOAT_EQ(User().FloorCleanProgress().TotalAmount(), static_cast<float>(dirt));

    // Walls are solid boxes on the first blocking layer, which the manager's mask holds.
    const int wallLayer = engine::LayerMask::NameToLayer(DirtyFloorManager::BlockingLayerNames()[0]);
    ASSERT_GE(wallLayer, 0);
    EXPECT_TRUE(manager->BlockingLayerMask().Contains(wallLayer));
    std::size_t walls = 0;
    for (const engine::BoxCollider* box : stage->GetComponentsInChildren<engine::BoxCollider>()) {
        if (box->GetGameObject().Layer() != wallLayer) continue;
        EXPECT_FALSE(box->IsTrigger());
        ++walls;
    }
    EXPECT_EQ(walls, record.Walls.size());

    // Relay points carry their two-way links.
    ASSERT_EQ(manager->RouteRelayPoints().size(), record.RelayPoints.size());
    for (const auto& ref : manager->RouteRelayPoints()) {
        const game::RouteRelayPoint* point = ref.Get();
        ASSERT_NE(point, nullptr);
        for (const auto& link : point->NearbyPointList()) {
            ASSERT_NE(link.Get(), nullptr);
            EXPECT_TRUE(link->IsIncludedInNearbyPoints(point));
        }
    }

    // One marker per place of an object not built yet, with its kind and id, at its place (the
    // map objects themselves are checked in StageMapObjectsTest).
    std::vector<game::StageRecordPlace> marked;
    for (const game::StageRecordPlace& p : record.Places)
        if (p.Kind == "SlimeStart" || p.Kind == "CollectionItemGenerator") marked.push_back(p);
    ASSERT_FALSE(marked.empty());
    const auto markers = stage->GetComponentsInChildren<game::StagePlaceMarker>();
    ASSERT_EQ(markers.size(), marked.size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i]->Kind(), marked[i].Kind);
        EXPECT_EQ(markers[i]->Id(), marked[i].Id);
        EXPECT_FLOAT_EQ(markers[i]->GetTransform().Position().x, marked[i].X);
        EXPECT_FLOAT_EQ(markers[i]->GetTransform().Position().z, marked[i].Z);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(StageBuilderTest, AFloorCleanerOnTheStartPointCleansTheBuiltFloor) {
    engine::GameObject* stage = Instantiate("Stage_1_1");
    ASSERT_NE(stage, nullptr);
    SetUpFloors(*stage->GetComponentInChildren<DirtyFloorManager>(), "Materials/Floor_Garden");
    engine::Vector3 start;
    for (const game::StagePlaceMarker* marker : stage->GetComponentsInChildren<game::StagePlaceMarker>())
        if (marker->Kind() == "SlimeStart") start = marker->GetTransform().Position();

    // The walkers find the ground under the start by its layer.
    const engine::LayerMask ground =
        engine::LayerMask::GetMask(game::SlimeMovementController::GroundLayerName());
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(start + engine::Vector3(0, 1, 0), engine::Vector3::Down(), hit, 2.0f,
                                         ground));
    EXPECT_TRUE(hit.HitCollider->GetGameObject().CompareTag(game::ValuableItem::LandingTag()));
    EXPECT_NEAR(hit.Point.y, -0.01f, 1e-4f);

    engine::GameObject* ball = engine::GameObject::Create("Cleaner");
    ball->GetTransform().SetPosition({start.x + 0.3f, 0.4f, start.z + 0.3f});
    ball->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(1.0f);
    auto* cleaner = ball->AddComponent<game::FloorCleaner>();
    cleaner->SetSphereCollider(sphere);
    game::WorldMasterRow row;
    cleaner->Setup(User(), row);
    Step(3);
    // The start point lies in a circle that starts clean; a radius of 1 reaches past it.
    EXPECT_GT(User().FloorCleanProgress().CleanedAmount(), 0.0f);
    EXPECT_GT(User().FloorCleanProgress().CleanRate().Value(), 0.0f);
}

// The world is painted far to near by each shape's centre within a sorting order: a floor
// tile nearer the camera than a slime would paint over the slime's lower half unless the
// ground and what lies flat on it come first.
TEST_F(StageBuilderTest, TheGroundAndWhatLiesFlatOnItAreDrawnBeforeWhatStandsOnIt) {
    engine::GameObject* stage = Instantiate("Stage_1_1");
    ASSERT_NE(stage, nullptr);
    SetUpFloors(*stage->GetComponentInChildren<DirtyFloorManager>(), "Materials/Floor_Garden");
    std::map<std::string, std::set<int>> orders;
    for (const engine::MeshRenderer* r : stage->GetComponentsInChildren<engine::MeshRenderer>(true))
        orders[r->GetGameObject().Name()].insert(r->SortingOrder());
    ASSERT_FALSE(orders["Pad"].empty());
    ASSERT_FALSE(orders["Pole"].empty());
    const int standing = *orders["Pole"].begin();
    for (const char* flat : {"Pad", "Mat"})
        for (int order : orders[flat])
            EXPECT_LT(order, standing) << flat;
    int floorTiles = 0;
    for (const game::DirtyFloor* tile : stage->GetComponentsInChildren<game::DirtyFloor>(true)) {
        const auto* renderer = tile->GetGameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_LT(renderer->SortingOrder(), *orders["Pad"].begin());
        ++floorTiles;
    }
    EXPECT_GT(floorTiles, 0);
}

TEST_F(StageBuilderTest, EachWorldsFloorMaterialLoadsAsADirtWeightMaterial) {
    ASSERT_EQ(StageCatalogue::FloorMaterialAddresses().size(), 4u);
    std::set<std::string> dirtColours;
    for (const std::string& address : StageCatalogue::FloorMaterialAddresses()) {
        SCOPED_TRACE(address);
        const auto material = game::AssetLoader::LoadAsset<engine::Material>(address);
        ASSERT_NE(material, nullptr);
        EXPECT_TRUE(material->HasProperty(engine::ShaderProperties::FloorColor()));
        const engine::Color dirt = material->GetColor(engine::ShaderProperties::DirtColor());
        dirtColours.insert(std::to_string(dirt.r) + std::to_string(dirt.g) + std::to_string(dirt.b));
    }
    EXPECT_EQ(dirtColours.size(), 4u) << "each world's dirt looks its own";
}

// The loader checks the floor records the run time relies on, logs each mismatch and builds the
// stage as it stands.
TEST_F(StageBuilderTest, ARecordBreakingAFloorInvariantIsBuiltWithTheMismatchLogged) {
    StageRecord record = ShippedRecord("Stage_1_1");
    record.Areas[0]._dirtyFloorParams[3]._totalCleanCount += 5;
    engine::GameObject* stage = game::StageBuilder::Build(record, nullptr);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    const auto* area = stage->GetComponentInChildren<game::DirtyFloorArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->DirtyFloorParams()[3]._totalCleanCount,
              record.Areas[0]._dirtyFloorParams[3]._totalCleanCount);
}

} // namespace
