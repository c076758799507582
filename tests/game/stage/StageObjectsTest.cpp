// The stage's map objects as the builder makes them from a layout's places: dirty objects, scraps,
// boost and treasure-box places built at their places with their ids and parameters (a parameter
// that does not fit is logged and its default kept), markers left for the rest; and their set-up
// at stage start in the stage manager's order.

#include "game/stage/StageObjects.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/services/AssetLoader.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/MapBoostItem.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/ScrapObject.h"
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
using game::StageObjects;
using game::StageRecord;

// Runs the stage builder and then works through the StageObjects component on the stage's root,
// which holds a typed list of references for each built kind. Two tests compare those lists,
// indexed by id, with the places of shipped or hand-made records and read the log for rejected
// parameters. The third calls Setup on a built stage and checks what has reached the store and the
// map, so it also needs the base fixture's items, store and stepping. The set below names the
// kinds that have a list; any other kind must come out as a marker.
const std::set<std::string> kBuiltKinds = {"DirtyObject", "ScrapObject", "BoostItemGenerator",
                                           "TreasureBoxGenerator"};

class StageObjectsTest : public stage_test::MapItemFixture {
protected:
    StageObjectsTest() { StageCatalogue::Register(); }

    // A failed read is reported without stopping, and "{}" is parsed instead, because a function
    // that returns a value cannot hold a fatal assertion.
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
    // Turns a list of references into a lookup by id. An empty reference is reported and left out,
    // so it is not dereferenced, and a repeated id keeps the later object; either one makes the
    // map smaller than the list.
    template <class T> static std::map<uint32_t, T*> ById(const std::vector<engine::Ref<T>>& list) {
        std::map<uint32_t, T*> out;
        for (const auto& ref : list) {
            EXPECT_NE(ref.Get(), nullptr);
            if (ref.Get() != nullptr) out[ref->UId()] = ref.Get();
        }
        return out;
    }
};

TEST_F(StageObjectsTest, EveryShippedStageBuildsItsMapObjectsAtTheirPlacesAndMarksTheRest) {
    for (const std::string& name : StageCatalogue::ShippedStageNames()) {
        SCOPED_TRACE(name);
        const StageRecord record = ShippedRecord(name);
        engine::GameObject* stage = game::StageBuilder::Build(record, nullptr);
        ASSERT_NE(stage, nullptr);
        StageObjects* objects = stage->GetComponent<StageObjects>();
        ASSERT_NE(objects, nullptr);
        EXPECT_FALSE(objects->DirtyObjects().empty()) << "every stage has dirty objects";
        const auto dirty = ById(objects->DirtyObjects());
        const auto scraps = ById(objects->ScrapObjects());
        const auto boosts = ById(objects->BoostItemGenerators());
        const auto boxes = ById(objects->TreasureBoxGenerators());
        std::size_t built = 0;
        // These point into record.Places and keep its order for the marker comparison, so the
        // record must not change while they are in use.
        std::vector<const game::StageRecordPlace*> rest;
        for (const game::StageRecordPlace& p : record.Places) {
            const engine::Component* object = nullptr;
            if (p.Kind == "DirtyObject" && dirty.count(p.Id)) object = dirty.at(p.Id);
            if (p.Kind == "ScrapObject" && scraps.count(p.Id)) object = scraps.at(p.Id);
            if (p.Kind == "BoostItemGenerator" && boosts.count(p.Id)) object = boosts.at(p.Id);
            if (p.Kind == "TreasureBoxGenerator" && boxes.count(p.Id)) object = boxes.at(p.Id);
            // A kind outside the set, such as TradeArea, needs a marker and no object, so it skips
            // the position checks and the count.
            if (kBuiltKinds.count(p.Kind) == 0) {
                rest.push_back(&p);
                continue;
            }
            ASSERT_NE(object, nullptr) << p.Kind << " " << p.Id;
            ++built;
            EXPECT_FLOAT_EQ(object->GetTransform().Position().x, p.X) << p.Kind << " " << p.Id;
            EXPECT_FLOAT_EQ(object->GetTransform().Position().z, p.Z) << p.Kind << " " << p.Id;
        }
        // Catches objects that no place asked for: with five built places and six listed objects
        // the sides read 6 and 5. A repeated id within a kind fails as well, as one map entry then
        // stands for two places.
        EXPECT_EQ(dirty.size() + scraps.size() + boosts.size() + boxes.size(), built);
        const auto markers = stage->GetComponentsInChildren<game::StagePlaceMarker>();
        // Fatal, since the loop indexes rest by the marker count. The markers must come back in
        // record order.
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
    // Totals over every stage in the loop; one rejected parameter in any shipped layout is enough
    // to fail.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(StageObjectsTest, PlaceParametersShapeTheObjectsAndOnesThatDoNotFitKeepTheDefault) {
    StageRecord record = ShippedRecord("Stage_1_1");
    // Places 1, 2 and 4 hold good values, with Size per axis or as one number and a colour of
    // three or four components. The others are refused for sign, unknown shape, wrong type or
    // range.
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
    StageObjects& objects = *stage->GetComponent<StageObjects>();
    const auto dirty = ById(objects.DirtyObjects());
    ASSERT_EQ(dirty.size(), 4u);

    // Takes the size from the mesh, before the transform's turn: object 1 still measures 2 along x
    // and 3 along z at 90 degrees.
    auto boundsOf = [](const game::DirtyObject& o) {
        return o.GetGameObject().GetComponent<engine::MeshFilter>()->SharedMesh()->GetBounds().size;
    };
    const engine::Vector3 box = boundsOf(*dirty.at(1));
    EXPECT_NEAR(box.x, 2.0f, 1e-4f);
    EXPECT_NEAR(box.y, 1.0f, 1e-4f);
    EXPECT_NEAR(box.z, 3.0f, 1e-4f);
    EXPECT_NEAR(dirty.at(1)->GetTransform().Position().y, 0.5f, 1e-5f) << "it stands on the floor";
    EXPECT_NEAR(dirty.at(1)->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(boundsOf(*dirty.at(2)).x, 0.8f, 1e-3f);
    EXPECT_NEAR(dirty.at(2)->GetTransform().Position().y, 0.4f, 1e-5f);
    EXPECT_NEAR(boundsOf(*dirty.at(3)).x, 1.0f, 1e-4f) << "the default size";
    EXPECT_NEAR(boundsOf(*dirty.at(7)).y, 1.0f, 1e-4f) << "a size past the float range";

    const auto boxes = ById(objects.TreasureBoxGenerators());
    EXPECT_EQ(boxes.at(4)->AppearPercent(), 80);
    EXPECT_EQ(boxes.at(5)->AppearPercent(), 50) << "the default";
    ASSERT_EQ(objects.ScrapObjects().size(), 1u);
    EXPECT_NEAR(objects.ScrapObjects()[0]->GetTransform().EulerAngles().y, 0.0f, 1e-3f);

    // One warning per parameter that does not fit: size, shape, colour, percent, turn, size.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 6);
    // Six is three for place 3 and one each for places 5, 6 and 7; the texts pin every warning to
    // its parameter.
    EXPECT_TRUE(log.Contains("place DirtyObject 3: parameter Size"));
    EXPECT_TRUE(log.Contains("place DirtyObject 3: parameter Shape"));
    EXPECT_TRUE(log.Contains("place DirtyObject 3: parameter Color"));
    EXPECT_TRUE(log.Contains("place TreasureBoxGenerator 5: parameter AppearPercent"));
    EXPECT_TRUE(log.Contains("place ScrapObject 6: parameter Turn"));
    EXPECT_TRUE(log.Contains("place DirtyObject 7: parameter Size"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(StageObjectsTest, SetupRecordsTheDirtyObjectsAndScrapsSharesTheScrapDirtAndOffersOneBoost) {
    engine::GameObject* stage = game::StageBuilder::Build(ShippedRecord("Stage_1_1"), nullptr);
    ASSERT_NE(stage, nullptr);
    StageObjects& objects = *stage->GetComponent<StageObjects>();
    // These counts belong to the shipped Stage_1_1 and the figures below rest on them, so changing
    // that layout's scraps or boost places means changing this test.
    ASSERT_EQ(objects.ScrapObjects().size(), 2u);
    ASSERT_EQ(objects.BoostItemGenerators().size(), 2u);
    objects.Setup(&Items(), nullptr, 20, 1000);
    Step(5);

    for (const auto& ref : objects.DirtyObjects()) {
        ASSERT_NE(ref.Get(), nullptr);
        // An entry has to exist even though the object is still dirty, so the stored record knows
        // it before any cleaning is done.
        EXPECT_TRUE(Store().GetStageData().DirtyObjectCleanFlagsDict().ContainsKey(ref->UId())) << ref->UId();
        EXPECT_TRUE(ref->IsExistsDirty());
    }
    for (const auto& ref : objects.ScrapObjects()) {
        ASSERT_NE(ref.Get(), nullptr);
        // The dirt to share is 1000 * 20 / 100 = 200, split evenly between the two scraps.
        EXPECT_FLOAT_EQ(ref->DirtCount(), 100.0f) << "20% of 1000 over two scraps";
        EXPECT_TRUE(Store().GetStageData().ScrapHashSet().Contains(ref->UId())) << ref->UId();
    }
    // A place counts as offering when it has a child, so the number is read from the tree and not
    // from the generator's own state. Which of the two places it is does not matter.
    int offering = 0;
    for (const auto& ref : objects.BoostItemGenerators())
        if (ref->GetTransform().ChildCount() > 0) ++offering;
    EXPECT_EQ(offering, 1) << "a fresh stage offers one boost place";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
