// The stage's map objects as the builder makes them from a layout's places: dirty objects, scraps,
// boost and treasure-box places, trade and power-up areas, shower unlocks, stage characters and the
// enemy built at their places with their ids and parameters (a parameter that does not fit is
// logged and its default kept), markers left for the rest. Their set-up is the stage manager's.

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/services/AssetLoader.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/EnemyController.h"
#include "game/stage/Human.h"
#include "game/stage/MapBoostItem.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/ScrapObject.h"
#include "game/stage/ShowerUnlock.h"
#include "game/stage/StageAreas.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/StageCatalogue.h"
#include "game/stage/StagePlaceMarker.h"
#include "tests/game/stage/MapItemTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {

using game::StageCatalogue;
using game::StageLayout;
using game::StageRecord;

// Builds stages through the stage builder and compares the resulting object tree with the places
// that went in. The fixture reads a shipped record, the builder turns it into a tree, and the
// tests search that tree by component type and index the finds by id or object name. One test runs
// the shipped layouts as they are; the others swap in short hand-made lists of places. The set
// below splits place kinds into those that must give a real object and those that must give a
// marker.
const std::set<std::string> kBuiltKinds = {"DirtyObject",          "ScrapObject", "BoostItemGenerator",
                                           "TreasureBoxGenerator", "TradeArea",   "PowerupArea",
                                           "ShowerUnlock",         "Human",       "Enemy"};

class StageMapObjectsTest : public stage_test::MapItemFixture {
protected:
    StageMapObjectsTest() { StageCatalogue::Register(); }

    // Reads the stage's JSON from the record folder under the assets root. The function returns a
    // value, so it cannot use a fatal assertion: a missing file is reported and an empty object is
    // parsed in its place.
    static StageRecord ShippedRecord(const std::string& stage) {
        const std::optional<std::string> text = engine::AssetRegistry::ReadFile(
            engine::AssetRegistry::AssetsRoot() / StageCatalogue::RecordFolder() / (stage + ".json"));
        EXPECT_TRUE(text.has_value());
        return StageLayout::ParseRecord(text.value_or("{}"), stage);
    }
    static game::StageRecordPlace Place(const std::string& kind, uint32_t id, float x, float z,
                                        engine::Json params = nullptr) {
        game::StageRecordPlace p;
        p.Kind = kind;
        p.Id = id;
        p.X = x;
        p.Z = z;
        p.Params = std::move(params);
        return p;
    }
    // Objects of one type that share an id collapse into one entry, the later one winning, so the
    // map then comes out smaller than the number of objects.
    template <class T> static std::map<uint32_t, T*> ById(const engine::GameObject& stage) {
        std::map<uint32_t, T*> out;
        for (T* object : stage.GetComponentsInChildren<T>())
            out[object->UId()] = object;
        return out;
    }
    // Areas carry their place's kind and id in their name.
    template <class T> static std::map<std::string, T*> ByName(const engine::GameObject& stage) {
        std::map<std::string, T*> out;
        for (T* object : stage.GetComponentsInChildren<T>())
            out[object->GetGameObject().Name()] = object;
        return out;
    }
};

TEST_F(StageMapObjectsTest, EveryShippedStageBuildsItsMapObjectsAtTheirPlacesAndMarksTheRest) {
    for (const std::string& name : StageCatalogue::ShippedStageNames()) {
        SCOPED_TRACE(name);
        const StageRecord record = ShippedRecord(name);
        engine::GameObject* stage = game::StageBuilder::Build(record, nullptr);
        ASSERT_NE(stage, nullptr);
        EXPECT_FALSE(ById<game::DirtyObject>(*stage).empty()) << "every stage has dirty objects";
        const auto dirty = ById<game::DirtyObject>(*stage);
        const auto scraps = ById<game::ScrapObject>(*stage);
        const auto boosts = ById<game::MapBoostItemGenerator>(*stage);
        const auto boxes = ById<game::MapTreasureBoxGenerator>(*stage);
        const auto humans = ById<game::Human>(*stage);
        const auto unlocks = ById<game::ShowerUnlock>(*stage);
        const auto trades = ByName<game::TradeArea>(*stage);
        const auto powerUps = ByName<game::PowerupArea>(*stage);
        const auto enemies = stage->GetComponentsInChildren<game::EnemyController>();
        std::size_t built = 0;
        // Holds pointers into record.Places, so the record has to stay alive and unchanged until
        // the markers have been compared. The record's order is kept.
        std::vector<const game::StageRecordPlace*> rest;
        for (const game::StageRecordPlace& p : record.Places) {
            const engine::Component* object = nullptr;
            // The lookups ask count first because at() throws on a missing id. A place without its
            // object leaves the pointer null for the assertion below, which names the place.
            if (p.Kind == "DirtyObject" && dirty.count(p.Id)) object = dirty.at(p.Id);
            if (p.Kind == "ScrapObject" && scraps.count(p.Id)) object = scraps.at(p.Id);
            if (p.Kind == "BoostItemGenerator" && boosts.count(p.Id)) object = boosts.at(p.Id);
            if (p.Kind == "TreasureBoxGenerator" && boxes.count(p.Id)) object = boxes.at(p.Id);
            if (p.Kind == "Human" && humans.count(p.Id)) object = humans.at(p.Id);
            if (p.Kind == "ShowerUnlock" && unlocks.count(p.Id)) object = unlocks.at(p.Id);
            const std::string name = p.Kind + " " + std::to_string(p.Id);
            if (p.Kind == "TradeArea" && trades.count(name)) object = trades.at(name);
            if (p.Kind == "PowerupArea" && powerUps.count(name)) object = powerUps.at(name);
            // Enemies are matched by number, not by id. With two in a stage the place would find
            // no object and the assertion below would fail.
            if (p.Kind == "Enemy" && enemies.size() == 1) object = enemies[0];
            if (kBuiltKinds.count(p.Kind) == 0) {
                rest.push_back(&p);
                continue;
            }
            ASSERT_NE(object, nullptr) << p.Kind << " " << p.Id;
            ++built;
            EXPECT_FLOAT_EQ(object->GetTransform().Position().x, p.X) << p.Kind << " " << p.Id;
            EXPECT_FLOAT_EQ(object->GetTransform().Position().z, p.Z) << p.Kind << " " << p.Id;
        }
        // The loop shows that every built place has its object; this sum shows there are no extra
        // ones. Three dirty places and four dirty objects would give 4 against 3. A repeated id
        // within a kind counts twice in built but once in its map, and fails too.
        EXPECT_EQ(dirty.size() + scraps.size() + boosts.size() + boxes.size() + humans.size() +
                      unlocks.size() + trades.size() + powerUps.size() + enemies.size(),
                  built);
        // A character who cares for cleaning owns dirty objects; every dirty object has one owner.
        std::map<const game::DirtyObject*, int> owners;
        for (const auto& [id, human] : humans) {
            EXPECT_EQ(human->Role(), game::HumanRole::DirtyObjectOwner) << id;
            EXPECT_FALSE(human->DirtyObjects().empty()) << id;
            for (const auto& ref : human->DirtyObjects())
                ++owners[ref.Get()];
        }
        // The lookup adds a zero for an object no character refers to. With characters in the
        // stage, 0 means an object was left out and 2 that it is shared; without characters, 0 is
        // right.
        for (const auto& [id, object] : dirty)
            EXPECT_EQ(owners[object], humans.empty() ? 0 : 1) << id;
        const auto markers = stage->GetComponentsInChildren<game::StagePlaceMarker>();
        // The sizes must agree before the loop indexes both lists. The comparison goes by
        // position, so the markers have to appear in the tree in the record's order.
        ASSERT_EQ(markers.size(), rest.size());
        for (std::size_t i = 0; i < markers.size(); ++i) {
            EXPECT_EQ(markers[i]->Kind(), rest[i]->Kind);
            EXPECT_EQ(markers[i]->Id(), rest[i]->Id);
        }
        // A dirty object stands on the floor, on its own layer; a scrap lies on it.
        for (const auto& [id, object] : dirty) {
            EXPECT_GT(object->GetTransform().Position().y, 0.0f) << id;
            EXPECT_EQ(object->GetGameObject().Layer(),
                      engine::LayerMask::NameToLayer(game::DirtyObject::LayerName()));
        }
        for (const auto& [id, scrap] : scraps)
            EXPECT_GT(scrap->GetTransform().Position().y, 0.0f) << id;
        engine::Object::DestroyImmediate(stage);
    }
    // Both counts cover the whole loop. A rejected parameter still leaves an object in its place,
    // so the absence of warnings is what shows that the shipped parameters fit.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(StageMapObjectsTest, PlaceParametersShapeTheObjectsAndOnesThatDoNotFitKeepTheDefault) {
    StageRecord record = ShippedRecord("Stage_1_1");
    // Size may be given per axis (place 1) or as one number (place 2), and a colour may have a
    // fourth component; none of these may warn. In place 7, 1e300 fits a double but not a float.
    record.Places = {
        Place("DirtyObject", 1, 0, 0, {{"Size", {2.0, 1.0, 3.0}}, {"Color", {0.2, 0.4, 0.6}}, {"Turn", 90}}),
        Place("DirtyObject", 2, 1.5f, 0, {{"Size", 0.8}, {"Shape", "Sphere"}, {"Color", {1, 0, 0, 0.5}}}),
        Place("DirtyObject", 3, 0, 1.5f, {{"Size", -1}, {"Shape", "Cone"}, {"Color", "red"}}),
        Place("TreasureBoxGenerator", 4, 1.5f, 1.5f, {{"AppearPercent", 80}}),
        Place("TreasureBoxGenerator", 5, 3, 1.5f, {{"AppearPercent", 101}}),
        Place("ScrapObject", 6, 3, 0, {{"Turn", "left"}}),
        Place("DirtyObject", 7, 3, 3, {{"Size", {1.0, 1e300, 1.0}}}),
    };
    engine::GameObject* stage = game::StageBuilder::Build(record, nullptr);
    ASSERT_NE(stage, nullptr);
    const auto dirty = ById<game::DirtyObject>(*stage);
    ASSERT_EQ(dirty.size(), 4u);

    // Measures the mesh in its own space. Object 1 is turned by 90 degrees and still reports 2
    // along x and 3 along z; bounds in world space would swap them.
    auto boundsOf = [](const game::DirtyObject& o) {
        return o.GetGameObject().GetComponent<engine::MeshFilter>()->SharedMesh()->GetBounds().size;
    };
    const engine::Vector3 box = boundsOf(*dirty.at(1));
    EXPECT_NEAR(box.x, 2.0f, 1e-4f);
    EXPECT_NEAR(box.y, 1.0f, 1e-4f);
    EXPECT_NEAR(box.z, 3.0f, 1e-4f);
    // Half of the height 1.0, since the object is placed by its centre.
    EXPECT_NEAR(dirty.at(1)->GetTransform().Position().y, 0.5f, 1e-5f) << "it stands on the floor";
    EXPECT_NEAR(dirty.at(1)->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(boundsOf(*dirty.at(2)).x, 0.8f, 1e-3f);
    // A sphere of size 0.8 is 0.8 across, so its centre is raised by 0.4.
    EXPECT_NEAR(dirty.at(2)->GetTransform().Position().y, 0.4f, 1e-5f);
    EXPECT_NEAR(boundsOf(*dirty.at(3)).x, 1.0f, 1e-4f) << "the default size";
    EXPECT_NEAR(boundsOf(*dirty.at(7)).y, 1.0f, 1e-4f) << "a size past the float range";

    const auto boxes = ById<game::MapTreasureBoxGenerator>(*stage);
    EXPECT_EQ(boxes.at(4)->AppearPercent(), 80);
    // 101 is replaced by the default 50, not cut down to 100.
    EXPECT_EQ(boxes.at(5)->AppearPercent(), 50) << "the default";
    const auto scraps = stage->GetComponentsInChildren<game::ScrapObject>();
    ASSERT_EQ(scraps.size(), 1u);
    EXPECT_NEAR(scraps[0]->GetTransform().EulerAngles().y, 0.0f, 1e-3f);

    // One warning per parameter that does not fit: size, shape, colour, percent, turn, size.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 6);
    // Place 3 accounts for three of the six warnings, places 5, 6 and 7 for one each. Checking
    // kind, id and parameter makes sure the total is not reached by the wrong complaints.
    EXPECT_TRUE(log.Contains("place DirtyObject 3: parameter Size"));
    EXPECT_TRUE(log.Contains("place DirtyObject 3: parameter Shape"));
    EXPECT_TRUE(log.Contains("place DirtyObject 3: parameter Color"));
    EXPECT_TRUE(log.Contains("place TreasureBoxGenerator 5: parameter AppearPercent"));
    EXPECT_TRUE(log.Contains("place ScrapObject 6: parameter Turn"));
    EXPECT_TRUE(log.Contains("place DirtyObject 7: parameter Size"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace

namespace {

TEST_F(StageMapObjectsTest, AreasUnlocksAndCharactersTakeTheirTargetsAndDirtyObjectsFromTheirPlaces) {
    StageRecord record = ShippedRecord("Stage_1_1");
    // The distances matter here. Unlock 5 names no targets and stands 1.5 from trade area 2 but
    // more than 6 from trade area 1. Human 7 names no dirty objects and stands 1.5 from both 8 and
    // 9. Moving a place can change what counts as nearest.
    record.Places = {
        Place("TradeArea", 1, 0, 0, {{"Radius", -2}}),
        Place("TradeArea", 2, 6, 0, {{"Radius", 1.5}}),
        Place("PowerupArea", 3, 3, 0),
        Place("ShowerUnlock", 4, 0, 1.5f, {{"Targets", {2, 3}}}),
        Place("ShowerUnlock", 5, 6, 1.5f),
        Place("Human", 6, 0, 3, {{"Quest", "clean"}, {"DirtyObjects", {8}}}),
        Place("Human", 7, 6, 3, {{"Quest", "clean"}}),
        Place("DirtyObject", 8, 6, 4.5f),
        Place("DirtyObject", 9, 4.5f, 3),
        Place("Human", 10, 3, 4.5f),
        Place("Enemy", 11, 1.5f, 4.5f),
    };
    engine::GameObject* stage = game::StageBuilder::Build(record, nullptr);
    ASSERT_NE(stage, nullptr);
    const auto trades = ByName<game::TradeArea>(*stage);
    ASSERT_EQ(trades.size(), 2u);
    auto radius = [](const engine::Component& c) {
        return c.GetGameObject().GetComponent<engine::SphereCollider>()->Radius();
    };
    EXPECT_FLOAT_EQ(radius(*trades.at("TradeArea 1")), 1.0f) << "the default";
    EXPECT_FLOAT_EQ(radius(*trades.at("TradeArea 2")), 1.5f);
    EXPECT_TRUE(log.Contains("place TradeArea 1: parameter Radius"));

    // Set up, each unlock locks what it names, or the nearest trade area.
    const auto unlocks = ById<game::ShowerUnlock>(*stage);
    ASSERT_EQ(unlocks.size(), 2u);
    unlocks.at(4)->Setup([] {});
    unlocks.at(5)->Setup([] {});
    EXPECT_EQ(unlocks.at(4)->LockableCount(), 2);
    // Targets 2 and 3 are a trade area and a power-up area, which together give Both; unlock 5 has
    // a trade area alone and gives Shower.
    EXPECT_EQ(unlocks.at(4)->UnlockType(), game::PowerupAreaKind::Both);
    EXPECT_EQ(unlocks.at(5)->LockableCount(), 1);
    EXPECT_EQ(unlocks.at(5)->UnlockType(), game::PowerupAreaKind::Shower);
    // Area 1 is neither named by unlock 4 nor nearest to unlock 5, so it stays open. Area 2 is
    // claimed by both unlocks.
    EXPECT_FALSE(trades.at("TradeArea 1")->IsLocked());
    EXPECT_TRUE(trades.at("TradeArea 2")->IsLocked());

    const auto humans = ById<game::Human>(*stage);
    const auto dirty = ById<game::DirtyObject>(*stage);
    ASSERT_EQ(humans.size(), 3u);
    auto owned = [](const game::Human& h) {
        std::set<uint32_t> ids;
        for (const auto& ref : h.DirtyObjects())
            ids.insert(ref->UId());
        return ids;
    };
    // Human 6 takes its listed object although 9 is closer: 4.5 away against about 6.2 for 8.
    EXPECT_EQ(owned(*humans.at(6)), (std::set<uint32_t>{8}));
    // Object 8 already belongs to human 6 and is still taken, so an object can have two owners
    // here.
    EXPECT_EQ(owned(*humans.at(7)), (std::set<uint32_t>{8, 9})) << "the objects nearest to it";
    EXPECT_EQ(humans.at(10)->Role(), game::HumanRole::Gallery);
    EXPECT_TRUE(owned(*humans.at(10)).empty());

    const auto enemies = stage->GetComponentsInChildren<game::EnemyController>();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_FLOAT_EQ(enemies[0]->GetTransform().Position().x, 1.5f);
    EXPECT_EQ(enemies[0]->FloorAreaIndex(), 0);
    // The one warning is the radius of trade area 1. Leaving out Targets, DirtyObjects or Quest is
    // allowed and stays silent.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
