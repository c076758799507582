/*
 * Checks how a human reacts to cleaning and to the phase of the stage: its mood effect, its entry
 * in the stage record and the rewards it pays. Each scenario places dirty objects, makes a human
 * from a marker, calls Setup with the shared user data and a reward row, then cleans or changes
 * the phase. Results are read at once from the human, the record and the recorded drops. The
 * objects must exist before the human that owns them, and the row must be filled in before Setup.
 */
#include "game/stage/Human.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/save/StageEnums.h"
#include "game/stage/StageCharacters.h"
#include "game/stage/StagePlaceMarker.h"
#include "tests/game/stage/EnemyTestSupport.h"

#include <gtest/gtest.h>

namespace {

using game::DropCurrency;
using game::Human;
using game::HumanRole;

class HumanTest : public stage_test::EnemyFixture {
protected:
    HumanTest() {
        row.WorldId = 1;
        row.StageNo = 1;
        // Reward texts are read as value, then count: "10,5" becomes one drop request of value 10
        // and count 5, and "1,3" one of value 1 and count 3.
        row.HumanQuestMoney = "10,5";
        row.HumanQuestGem = "1,3";
    }
    // The objects go before the materials their renderers point at.
    ~HumanTest() override { Shutdown(); }

    // An object of one dirty vertex at x; its record entry made.
    game::DirtyObject& MakeObject(float x, uint32_t uid) {
        engine::GameObject* object = engine::GameObject::Create("Dirty");
        object->GetTransform().SetPosition({x, 0.0f, 0.0f});
        auto mesh = std::make_shared<engine::Mesh>();
        // A single vertex at the object's own origin gives it just one dirty point, so one
        // cleaning at its position is enough to make it clean.
        const std::vector<engine::Vector3> vertices{engine::Vector3::Zero()};
        mesh->SetVertices(vertices);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        // The renderer gets only a raw pointer, so the fixture owns the material. Growth of the
        // vector moves the unique_ptr, not the material, and earlier pointers stay valid.
        materials.push_back(std::make_unique<engine::Material>(engine::Shader::Find("Engine/Lit")));
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials.back().get());
        auto* dirty = object->AddComponent<game::DirtyObject>();
        dirty->SetUId(uid);
        // The uid is set before this step and the interruption data is applied after it, so the
        // component has been through a frame with its final uid by then.
        Step();
        dirty->ApplyInterruptionData();
        return *dirty;
    }
    // Cleans at the object's own x and z with radius 0.5. Tests with two objects place them 3
    // units apart, so cleaning one leaves the other dirty.
    static void Clean(game::DirtyObject& object) {
        const engine::Vector3 p = object.GetTransform().Position();
        object.CleanAround(0.5f, {p.x, p.z});
    }
    Human& MakeHuman(const char* quest, std::vector<engine::Ref<game::DirtyObject>> objects,
                     uint32_t uid = 7) {
        auto* marker = engine::GameObject::Create("Marker")->AddComponent<game::StagePlaceMarker>();
        engine::Json params = engine::Json::object();
        // With a null quest the key is left out altogether, which is how a test gets a gallery
        // human instead of an owner.
        if (quest != nullptr) params["Quest"] = quest;
        marker->Set("Human", uid, params);
        Human* human = game::StageCharacters::MakeHuman(*marker, std::move(objects));
        EXPECT_NE(human, nullptr);
        return *human;
    }
    // An owner stays in this set while its objects are dirty and leaves it on turning happy.
    bool Listed(uint32_t uid) { return Store().GetStageData().HumanHashSet().Contains(uid); }
    // Counts the effects under the human whether or not they are playing. The crying effect is
    // stopped but stays attached, so an owner still crying gives 1 and one that has turned happy
    // gives 2.
    int MoodEffects(Human& human) {
        int count = 0;
        for (auto* p : human.GetGameObject().GetComponentsInChildren<game::ParticleController>())
            count += p != nullptr ? 1 : 0;
        return count;
    }

    // Setup receives this row by address, so it lives in the fixture and not in a test's local
    // scope.
    game::WorldMasterRow row;
    std::vector<std::unique_ptr<engine::Material>> materials;
};

TEST_F(HumanTest, AnOwnerOfTwoObjectsPaysOnceBothAreClean) {
    game::DirtyObject& first = MakeObject(0.0f, 1);
    game::DirtyObject& second = MakeObject(3.0f, 2);
    Human& human = MakeHuman("clean", {&first, &second});
    human.Setup(Enemies(), &row);
    EXPECT_EQ(human.Role(), HumanRole::DirtyObjectOwner);
    EXPECT_TRUE(Listed(7));
    EXPECT_TRUE(first.IsRimEnabled());
    EXPECT_TRUE(second.IsRimEnabled());
    ASSERT_NE(human.MoodParticle(), nullptr); // crying
    game::ParticleController* crying = human.MoodParticle();

    Clean(first);
    // One clean object out of two changes nothing: the same crying effect remains and no drop is
    // requested.
    EXPECT_EQ(human.MoodParticle(), crying);
    EXPECT_TRUE(Drops().drops.empty());
    Clean(second);
    EXPECT_NE(human.MoodParticle(), crying);
    EXPECT_FALSE(crying->IsPlaying()); // stopped in place
    EXPECT_EQ(MoodEffects(human), 2);
    // Fatal on purpose, since the lines below index both entries. Money is requested first, then
    // gems.
    ASSERT_EQ(Drops().drops.size(), 2u);
    EXPECT_EQ(Drops().drops[0].kind, DropCurrency::Money);
    EXPECT_EQ(Drops().drops[0].value, 10);
    EXPECT_EQ(Drops().drops[0].count, 5);
    EXPECT_EQ(Drops().drops[1].kind, DropCurrency::Gem);
    EXPECT_EQ(Drops().drops[1].value, 1);
    EXPECT_EQ(Drops().drops[1].count, 3);
    EXPECT_FLOAT_EQ(Drops().drops[0].range, 0.65f);
    EXPECT_FLOAT_EQ(Drops().drops[0].directionY, 1.0f);
    EXPECT_FALSE(Listed(7));
}

// Neither human goes through Setup; the merge of the single object into the list is called
// directly. An empty list takes the single object, while a filled one ignores it and does not
// append it.
TEST_F(HumanTest, TheSingleObjectStandsForTheListOnlyWhenTheListIsEmpty) {
    game::DirtyObject& single = MakeObject(0.0f, 1);
    game::DirtyObject& listed = MakeObject(3.0f, 2);
    Human& alone = MakeHuman("clean", {});
    alone.SetDirtyObject(&single);
    alone.DirtyObject2DirtyObjects();
    ASSERT_EQ(alone.DirtyObjects().size(), 1u);
    EXPECT_EQ(alone.DirtyObjects()[0].Get(), &single);

    Human& withList = MakeHuman("clean", {&listed}, 8);
    withList.SetDirtyObject(&single);
    withList.DirtyObject2DirtyObjects();
    ASSERT_EQ(withList.DirtyObjects().size(), 1u);
    EXPECT_EQ(withList.DirtyObjects()[0].Get(), &listed);
}

TEST_F(HumanTest, AGalleryCheersAtEitherCleanSweepOnly) {
    struct Case {
        game::GamePhase phase;
        bool cheers;
    };
    const Case cases[] = {{game::GamePhase::Playing, false},
                          {game::GamePhase::StageClear, false},
                          {game::GamePhase::CleanSweep, true},
                          {game::GamePhase::AdCleanSweep, true}};
    // Humans from earlier cases are not removed, so each case takes its own uid, 20 to 23, to keep
    // the record checks apart.
    uint32_t uid = 20;
    for (const Case& c : cases) {
        // The phase goes back to Initializing before Setup, so that the phase of the previous case
        // cannot make the new human cheer before the check for no effect.
        Enemies().StageProgressData().SetPhase(game::GamePhase::Initializing);
        Human& human = MakeHuman(nullptr, {}, uid);
        human.Setup(Enemies(), &row);
        EXPECT_EQ(human.Role(), HumanRole::Gallery);
        EXPECT_EQ(human.MoodParticle(), nullptr);
        Enemies().StageProgressData().SetPhase(c.phase);
        EXPECT_EQ(human.MoodParticle() != nullptr, c.cheers) << static_cast<int>(c.phase);
        EXPECT_TRUE(Listed(uid)); // a gallery's cheer leaves the record alone
        EXPECT_TRUE(Drops().drops.empty());
        ++uid;
    }
}

TEST_F(HumanTest, AResumedStageShowsAHappyOwnerWithoutPayingAgain) {
    // On an interrupted stage the record decides the mood at Setup: an owner missing from the set
    // was happy already, one still listed goes on crying.
    Store().MarkInterrupted();
    game::DirtyObject& object = MakeObject(0.0f, 1);
    Clean(object);                                   // restored clean before the characters
    Human& happy = MakeHuman("clean", {&object}, 7); // not listed: made happy before
    happy.Setup(Enemies(), &row);
    EXPECT_EQ(MoodEffects(happy), 2); // crying, then happy at once
    EXPECT_FALSE(object.IsRimEnabled());
    EXPECT_TRUE(Drops().drops.empty());

    // Uid 9 is entered by hand to stand for an owner whose objects were still dirty when the stage
    // was left.
    Store().GetStageData().HumanHashSet().Add(9);
    game::DirtyObject& dirty = MakeObject(3.0f, 2);
    Human& crying = MakeHuman("clean", {&dirty}, 9);
    crying.Setup(Enemies(), &row);
    EXPECT_EQ(MoodEffects(crying), 1);
    EXPECT_TRUE(dirty.IsRimEnabled());
}

TEST_F(HumanTest, BadRewardTextsAndAMissingRowPayNothing) {
    for (const char* money : {"10", "x,5", ""}) {
        // The recorder keeps its entries for the whole test, so they are cleared before each text
        // is tried.
        Drops().drops.clear();
        game::DirtyObject& object = MakeObject(0.0f, 1);
        // Only the money text is spoiled, for example by a missing count or a value that is not a
        // number. The gem text stays valid, which shows that the two rewards are read
        // independently.
        row.HumanQuestMoney = money;
        Human& human = MakeHuman("clean", {&object});
        human.Setup(Enemies(), &row);
        Clean(object);
        ASSERT_EQ(Drops().drops.size(), 1u) << money; // only the gems
        EXPECT_EQ(Drops().drops[0].kind, DropCurrency::Gem);
    }
    Drops().drops.clear();
    game::DirtyObject& object = MakeObject(0.0f, 3);
    Human& human = MakeHuman("clean", {&object}, 11);
    // A null row is accepted: the owner has no reward to pay but still reacts to its object being
    // cleaned.
    human.Setup(Enemies(), nullptr);
    Clean(object);
    EXPECT_TRUE(Drops().drops.empty());
    EXPECT_FALSE(Listed(11)); // happy all the same
}

TEST_F(HumanTest, WithoutADropPortTheOwnerTurnsHappyUnpaid) {
    // Withdraws the port that the fixture installed, so payment finds no receiver while the change
    // of mood must go on as usual.
    game::IMoneyDropPort::Clear(&Drops());
    game::DirtyObject& object = MakeObject(0.0f, 1);
    Human& human = MakeHuman("clean", {&object});
    human.Setup(Enemies(), &row);
    Clean(object);
    EXPECT_EQ(MoodEffects(human), 2);
    EXPECT_TRUE(Drops().drops.empty());
    EXPECT_FALSE(Listed(7));
}

} // namespace
