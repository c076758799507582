// A floor tile: its grid, the window and circle of a cleaning contact, what a contact reports to
// the progress, the tank and the cleaner, the weights it sends, the record mirror, and resuming.

#include "game/stage/DirtyFloor.h"

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ShaderProperties.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/CleanerObject.h"
#include "game/player/FloorCleaner.h"
#include "tests/game/stage/StageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using game::DirtyFloor;
using game::DirtyFloorParam;

// The comparison is exact on purpose: a cleaned point weighs exactly 0 and a dirty one exactly 1.
int Zeros(const std::vector<float>& weights) {
    return static_cast<int>(std::count(weights.begin(), weights.end(), 0.0f));
}

// Works alike on a tile's own flags and on one category of the record, so the two can be compared
// by number.
int SetBits(const game::ChangeableBitFlag& bits) {
    int n = 0;
    for (int i = 0; i < bits.TotalFlagNum(); ++i)
        n += bits.IsFlagOn(i) ? 1 : 0;
    return n;
}

// Each test keeps its DirtyFloorParam in a local and the tile works on that same object. Cleaning
// therefore shows up in param._totalCleanCount and param._cleanedFlag, and a test that writes
// those changes what the tile answers. The param has to outlive every use of its tile. Tests that
// clean size the record first, because cleaned points are mirrored there.
class DirtyFloorTest : public stage_test::StageFixture {
protected:
    // The record of area 0 with one category per tile of the given bit counts.
    void SizeRecord(std::vector<int32_t> counts) {
        // The position in counts is the tile's floor index: {49, 49} gives floors 0 and 1 of area
        // 0 a category of 49 bits each.
        Store().GetStageData().GetFloorCleanFlags(0).Resize(counts);
    }
    const game::ChangeableBitFlags& Record() { return Store().GetStageData().GetFloorCleanFlags(0); }

    // An object with a sphere of that radius and a set-up floor cleaner, at (x, 0, z).
    game::FloorCleaner& MakeFloorCleaner(float radius, float x, float z, float dirtRate = 1.0f) {
        engine::GameObject* g = engine::GameObject::Create("Cleaner");
        g->GetTransform().SetPosition({x, 0.0f, z});
        auto* sphere = g->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        auto* cleaner = g->AddComponent<game::FloorCleaner>();
        cleaner->SetSphereCollider(sphere);
        game::WorldMasterRow row;
        // DirtRate is the tank load per cleaned point; at the default of 1 the load equals the
        // number of points.
        row.DirtRate = dirtRate;
        cleaner->Setup(User(), row);
        return *cleaner;
    }
    // A contact hands the tile a collider, so tests that call OnTriggerStay themselves need the
    // sphere that sits beside the cleaner. The object must have one, since the result is
    // dereferenced at once.
    static engine::SphereCollider& SphereOf(engine::Component& c) {
        return *c.GetGameObject().GetComponent<engine::SphereCollider>();
    }
};

TEST_F(DirtyFloorTest, GridSpansTheTileCornerToCorner) {
    DirtyFloorParam param = FreshParam(0, 0);
    DirtyFloor& tile = MakeTile(param);
    // 30 points a side leave 29 gaps, so the spacing is 1.5 / 29, about 0.0517, and the outermost
    // points lie on the tile's edges.
    EXPECT_FLOAT_EQ(tile.GridSpacing().x, 1.5f / 29.0f);
    const auto& o = tile.PointOffsets();
    ASSERT_EQ(o.size(), 900u);
    struct Corner {
        int index;
        Vector2 at;
    };
    // The index is gx + gz * 30, with x running fastest: 29 ends the first row at x = +0.75, and
    // 870 = 29 * 30 starts the last row at x = -0.75.
    for (const Corner& c : {Corner{0, {-0.75f, -0.75f}}, Corner{29, {0.75f, -0.75f}},
                            Corner{870, {-0.75f, 0.75f}}, Corner{899, {0.75f, 0.75f}}}) {
        EXPECT_NEAR(o[static_cast<std::size_t>(c.index)].x, c.at.x, 1e-6f) << c.index;
        EXPECT_NEAR(o[static_cast<std::size_t>(c.index)].y, c.at.y, 1e-6f) << c.index;
    }
    // ⌈0.5 / (1.5 / 29)⌉ = 10: at most 21 x 21 points per contact.
    const game::GridWindow w = tile.GetGridRange(Vector3::Zero(), 0.0f, 0.0f, 0.5f);
    // Both ends of a window are inclusive, hence the + 1: ten columns on either side and the
    // centre one.
    EXPECT_EQ(w.MaxX - w.MinX + 1, 21);
    EXPECT_EQ(w.MaxZ - w.MinZ + 1, 21);
}

TEST_F(DirtyFloorTest, SetupPlacesTheTileAndPreparesMeshTriggerAndMaterial) {
    DirtyFloorParam param = WithCleanPoints(FreshParam(0, 3), {0, 899});
    param._localPosition = {3.0f, -1.5f};
    param._uvOffset = {0.15f, 0.3f};
    DirtyFloor& tile = MakeTile(param, 3.0f, -1.5f);
    // The param's position is two-dimensional: its first part goes to x, its second to z, and the
    // height stays 0.
    EXPECT_EQ(tile.GetTransform().LocalPosition(), Vector3(3.0f, 0.0f, -1.5f));
    const auto* box = tile.GetGameObject().GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->Size(), Vector3(1.5f, 0.3f, 1.5f));
    EXPECT_TRUE(box->IsTrigger());

    const engine::Mesh* mesh = tile.GetGameObject().GetComponent<engine::MeshFilter>()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    const auto uvs = mesh->UVs(0);
    ASSERT_EQ(uvs.size(), 4u);
    // The tile covers 0.075 of the texture in each direction from its offset: 0.15 to 0.225 across
    // and 0.3 to 0.375 up. The corners come in the same order as the grid points, the first axis
    // before the second.
    const Vector2 expected[] = {{0.15f, 0.3f}, {0.225f, 0.3f}, {0.15f, 0.375f}, {0.225f, 0.375f}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(uvs[k].x, expected[k].x, 1e-6f) << k;
        EXPECT_NEAR(uvs[k].y, expected[k].y, 1e-6f) << k;
    }

    engine::Material* material = tile.Material();
    ASSERT_NE(material, nullptr);
    // Weights and colour differ from tile to tile. Written to a shared material, one tile's dirt
    // would show on all the tiles that draw with it.
    EXPECT_NE(material, &BaseMaterial()) << "the tile draws with its own copy";
    EXPECT_EQ(tile.MeshRenderer()->SharedMaterial(), material);
    using P = engine::ShaderProperties;
    // The grid vectors carry x in the first component and z in the third; the second and fourth
    // stay 0.
    EXPECT_EQ(material->GetVector(P::GridOrigin()), engine::Vector4(-0.75f, 0, -0.75f, 0));
    EXPECT_EQ(material->GetVector(P::GridSpacing()), engine::Vector4(1.5f / 29.0f, 0, 1.5f / 29.0f, 0));
    EXPECT_EQ(material->GetVector(P::GridSize()), engine::Vector4(30, 0, 30, 0));
    const auto weights = material->GetFloatArray(P::ColorWeights());
    ASSERT_EQ(weights.size(), 900u);
    // Points 0 and 899 were authored clean and point 1 was not, so the authored state has to reach
    // the material during setup, before there is any contact.
    EXPECT_EQ(weights[0], 0.0f);
    EXPECT_EQ(weights[1], 1.0f);
    EXPECT_EQ(weights[899], 0.0f);
    EXPECT_TRUE(tile.MeshRenderer()->Enabled());
}

// The finished check of the cleaning step, through the physics: a slime whose cleaner sphere
// sits on a child of its character controller stays over the tile's centre.
TEST_F(DirtyFloorTest, ACleanerHeldOverAFreshTileCleansItsCircleInOneStepAndThenNothing) {
    DirtyFloorParam param = FreshParam(0, 0);
    SizeRecord({900});
    DirtyFloor& tile = MakeTile(param);
    User().FloorCleanProgress().Setup(0.0f, 900.0f);

    engine::GameObject* slime = engine::GameObject::Create("Slime");
    slime->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    slime->AddComponent<engine::CharacterController>();
    engine::GameObject* child = engine::GameObject::Create("CleanerSphere", &slime->GetTransform());
    auto* sphere = child->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.5f);
    auto* cleaner = child->AddComponent<game::FloorCleaner>();
    cleaner->SetSphereCollider(sphere);
    game::WorldMasterRow row;
    row.DirtRate = 2.5f;
    cleaner->Setup(User(), row);

    std::vector<float> playerCleaned;
    auto subscription = User().FloorCleanProgress().PlayerCleaned().Subscribe(
        [&](const float& amount) { playerCleaned.push_back(amount); });

    Step(1); // the contact begins: Enter only
    ASSERT_EQ(param._totalCleanCount, 0);
    Step(1); // the first Stay
    // The centre falls between the points, so along an axis they lie 0.5, 1.5 and so on up to 9.5
    // spacings away, and the radius is 0.5 / 0.0517 = 9.67 spacings. Column by column a quarter of
    // the circle holds 10 + 10 + 9 + 9 + 9 + 8 + 7 + 6 + 5 + 2 = 75 points, which makes 300 in
    // all.
    EXPECT_EQ(param._totalCleanCount, 300);
    EXPECT_EQ(playerCleaned, std::vector<float>{300.0f});
    EXPECT_FLOAT_EQ(User().FloorCleanProgress().CleanedAmount(), 300.0f);
    // The progress counts bare points, while the tank takes points times DirtRate: 300 * 2.5 =
    // 750.
    EXPECT_FLOAT_EQ(User().DirtTankData().GetLoad(), 300.0f * 2.5f);
    EXPECT_EQ(Zeros(tile.ColorWeights()), 300);
    const auto sent = tile.Material()->GetFloatArray(engine::ShaderProperties::ColorWeights());
    // The tile's weights and the array in the material are two copies. A cleaning step must update
    // both, or the picture falls behind the count.
    EXPECT_EQ(Zeros(std::vector<float>(sent.begin(), sent.end())), 300);
    EXPECT_EQ(SetBits(Record().BitFlags()[0]), 300) << "the record mirrors every point";
    EXPECT_TRUE(cleaner->IsOnFloor());

    // The version stands in for watching the writes: if it stays the same, the steps that clean
    // nothing do not send the weights again.
    const uint64_t version = tile.Material()->Version();
    Step(40); // 0.8 s: longer than the off-floor delay
    EXPECT_EQ(param._totalCleanCount, 300);
    EXPECT_EQ(playerCleaned.size(), 1u) << "nothing more is reported";
    EXPECT_FLOAT_EQ(User().DirtTankData().GetLoad(), 750.0f);
    EXPECT_EQ(tile.Material()->Version(), version) << "the material is left alone";
    EXPECT_TRUE(cleaner->IsOnFloor()) << "OnFloorStay goes on every step";
    // The lambda refers to the local playerCleaned, so the subscription has to end before that
    // vector does.
    subscription.Dispose();
}

TEST_F(DirtyFloorTest, APointExactlyAtTheRadiusIsCleanedAndOneAHairBeyondIsNot) {
    // Cleaner on point k; its neighbour k + 1 lies at exactly r in the tile's own arithmetic.
    constexpr int k = 14 + 14 * 30;
    DirtyFloorParam probe = FreshParam(0, 0);
    SizeRecord({900, 900});
    DirtyFloor& probeTile = MakeTile(probe);
    const Vector2 ok = probeTile.PointOffsets()[k];
    const Vector2 next = probeTile.PointOffsets()[k + 1];
    // Taken from the float offsets and not from 1.5 / 29, and in the order tile position plus
    // offset minus cleaner. The last bit decides this test, so a differently rounded radius would
    // miss the boundary.
    const float r = (0.0f + next.x) - ok.x;
    // The next float towards 0 is the smallest possible step down. The radius shrinks while the
    // point stays put, which leaves the point just outside.
    const float hair = std::nextafter(r, 0.0f);
    ASSERT_GT(r * r, hair * hair) << "the two radii must differ once squared";

    struct Case {
        const char* name;
        float radius;
        bool neighbourCleaned;
    };
    int floor = 0;
    for (const Case& c : {Case{"at the radius", r, true}, Case{"a hair beyond", hair, false}}) {
        SCOPED_TRACE(c.name);
        // The two cases take floor indices 0 and 1, one for each category sized above. The probe
        // tile shares index 0 but is only read for its offsets.
        DirtyFloorParam param = FreshParam(0, floor++);
        DirtyFloor& tile = MakeTile(param);
        int count = 0;
        ASSERT_TRUE(tile.CleanAround(c.radius, ok.x, ok.y, count));
        // Point k is under the cleaner at distance 0, so it is cleaned in both cases and only the
        // neighbour tells them apart.
        EXPECT_TRUE(param._cleanedFlag.IsFlagOn(k));
        EXPECT_EQ(param._cleanedFlag.IsFlagOn(k + 1), c.neighbourCleaned);
    }
}

TEST_F(DirtyFloorTest, AWindowCentreHalfwayBetweenTwoPointsRoundsToTheEvenIndex) {
    // Seven points a side: spacing 0.25, exact in binary.
    DirtyFloorParam param = FreshParam(0, 0, 7, 7);
    DirtyFloor& tile = MakeTile(param);
    // Rounding halves upwards would give 3, 4 and 5 for the three positions. Rounding to even
    // gives 2, 4 and 4, so the first and last cases tell the two rules apart.
    struct Case {
        float x;
        int centre; // the window is centre ± 1 for a radius below one spacing
    };
    // (x + 0.75) / 0.25: -0.125 gives 2.5, 0.125 gives 3.5, 0.375 gives 4.5.
    for (const Case& c : {Case{-0.125f, 2}, Case{0.125f, 4}, Case{0.375f, 4}}) {
        // The reach is 0.1 / 0.25 = 0.4, rounded up to one column. The same coordinate is passed
        // for x and z, so one call checks both axes.
        const game::GridWindow w = tile.GetGridRange(Vector3::Zero(), c.x, c.x, 0.1f);
        EXPECT_EQ(w.MinX, c.centre - 1) << c.x;
        EXPECT_EQ(w.MaxX, c.centre + 1) << c.x;
        EXPECT_EQ(w.MinZ, c.centre - 1) << c.x;
        EXPECT_EQ(w.MaxZ, c.centre + 1) << c.x;
    }
}

TEST_F(DirtyFloorTest, WindowsAreClippedToTheGridAndEmptyFarAway) {
    DirtyFloorParam param = FreshParam(0, 0, 7, 7);
    DirtyFloor& tile = MakeTile(param);
    // The centre is column 0, row 6, and the reach is 0.5 / 0.25 = 2. That gives columns -2 to 2
    // and rows 4 to 8, cut to 0 to 2 and 4 to 6.
    const game::GridWindow corner = tile.GetGridRange(Vector3::Zero(), -0.75f, 0.75f, 0.5f);
    EXPECT_EQ(corner.MinX, 0);
    EXPECT_EQ(corner.MaxX, 2);
    EXPECT_EQ(corner.MinZ, 4);
    EXPECT_EQ(corner.MaxZ, 6);
    constexpr float kHuge = std::numeric_limits<float>::max();
    // (3 + 0.75) / 0.25 = 15, so the window of 13 to 17 lies wholly past the last column, 6.
    EXPECT_TRUE(tile.GetGridRange(Vector3::Zero(), 3.0f, 0.0f, 0.5f).IsEmpty());
    // A column number made from the largest float fits no int, and converting it would be
    // undefined in C++. The answer must still be an empty window, on either side.
    EXPECT_TRUE(tile.GetGridRange(Vector3::Zero(), kHuge, 0.0f, 0.5f).IsEmpty());
    EXPECT_TRUE(tile.GetGridRange(Vector3::Zero(), -kHuge, 0.0f, 0.5f).IsEmpty());
    // With centre 3, a reach of -4 would run from 7 to -1. Crossed ends count as empty.
    EXPECT_TRUE(tile.GetGridRange(Vector3::Zero(), 0.0f, 0.0f, -1.0f).IsEmpty());
    // A huge radius must not overflow either: it covers the whole grid and no more.
    const game::GridWindow all = tile.GetGridRange(Vector3::Zero(), 0.0f, 0.0f, kHuge);
    EXPECT_EQ(all.MinX, 0);
    EXPECT_EQ(all.MaxX, 6);
    // A position that is not a number cleans nothing.
    SizeRecord({49});
    int count = 0;
    // Comparisons with NaN are false, so a check that merely skips points found to be outside
    // would let this position through.
    EXPECT_FALSE(tile.CleanAround(0.5f, std::numeric_limits<float>::quiet_NaN(), 0.0f, count));
    EXPECT_EQ(param._totalCleanCount, 0);
}

TEST_F(DirtyFloorTest, TheStepThatCleansTheLastPointHidesTheRendererAndLaterStepsReportNothing) {
    // 47 of the 49 points start clean, which leaves points 0 and 1 for the two calls below.
    std::vector<int> allButTwo;
    for (int i = 2; i < 49; ++i)
        allButTwo.push_back(i);
    DirtyFloorParam param = WithCleanPoints(FreshParam(0, 0, 7, 7), allButTwo);
    SizeRecord({49});
    DirtyFloor& tile = MakeTile(param);
    int count = 0;
    // Point 0 at (-0.75, -0.75), point 1 at (-0.5, -0.75).
    ASSERT_TRUE(tile.CleanAround(0.01f, -0.75f, -0.75f, count));
    // A radius of 0.01 against a spacing of 0.25 takes just the point under the cleaner, so each
    // call cleans one.
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(tile.IsCleaned());
    EXPECT_TRUE(tile.MeshRenderer()->Enabled());
    ASSERT_TRUE(tile.CleanAround(0.01f, -0.5f, -0.75f, count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(tile.IsCleaned());
    EXPECT_FALSE(tile.MeshRenderer()->Enabled());
    // Starting from -1 shows that count is overwritten with 0 even when the call returns false.
    count = -1;
    EXPECT_FALSE(tile.CleanAround(5.0f, 0.0f, 0.0f, count));
    EXPECT_EQ(count, 0);
}

TEST_F(DirtyFloorTest, AContactCleansForTheFloorCleanerOrTheMarkerAndReportsToTheirStreams) {
    // A contact cleans for the player or for the marker, so no row expects both amounts.
    // otherAmount is also what the marker's own callback should hear.
    struct Case {
        const char* name;
        bool floorCleaner;
        bool tankFull;
        bool marker;
        bool markerBound;
        int playerAmount; // what the player's stream hears (0: nothing)
        int otherAmount;
        bool onFloorStay;
    };
    // The third row holds the fall-back: a floor cleaner with a full tank does not clean, and the
    // marker on the same object cleans in its place. A marker with bound time left does nothing.
    // OnFloorStay reaches the floor cleaner only in the first row, as a full tank stops that too.
    const Case cases[] = {
        {"floor cleaner", true, false, false, false, 300, 0, true},
        {"floor cleaner with a full tank", true, true, false, false, 0, 0, false},
        {"full tank, marker beside it", true, true, true, false, 0, 300, false},
        {"marker", false, false, true, false, 0, 300, false},
        {"knocked-back marker", false, false, true, true, 0, 0, false},
        {"neither", false, false, false, false, 0, 0, false},
    };
    int floor = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirtyFloorParam param = FreshParam(0, 0);
        SizeRecord({900});
        DirtyFloor& tile = MakeTile(param);
        ++floor;
        engine::GameObject* g = engine::GameObject::Create("Cleaner");
        auto* sphere = g->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetIsTrigger(true);
        game::FloorCleaner* cleaner = nullptr;
        if (c.floorCleaner) {
            cleaner = g->AddComponent<game::FloorCleaner>();
            cleaner->SetSphereCollider(sphere);
            game::WorldMasterRow row;
            row.DirtRate = 1.0f;
            cleaner->Setup(User(), row);
        }
        // All rows share one user data, so load and capacity are set afresh in each pass. For a
        // full tank the load of 1 goes above a capacity of 0.5.
        User().DirtTankData().SetLoad(0.0f);
        User().DirtTankData().SetCapacity(c.tankFull ? 0.5f : 1e6f);
        if (c.tankFull) User().DirtTankData().SetLoad(1.0f);
        std::vector<int> markerCounts;
        if (c.marker) {
            auto* marker = g->AddComponent<game::CleanerObject>();
            marker->SetSphereCollider(sphere);
            marker->SetOnCleanCallback([&](int n) { markerCounts.push_back(n); });
            if (c.markerBound) marker->SetBoundMoveTime(0.5f);
        }
        std::vector<float> player, other;
        auto s1 = User().FloorCleanProgress().PlayerCleaned().Subscribe(
            [&](const float& v) { player.push_back(v); });
        auto s2 =
            User().FloorCleanProgress().OtherCleaned().Subscribe([&](const float& v) { other.push_back(v); });

        // Called directly, without a physics step, so that each row sees exactly one contact.
        tile.OnTriggerStay(*sphere);
        EXPECT_EQ(player.empty() ? 0 : static_cast<int>(player[0]), c.playerAmount);
        EXPECT_EQ(other.empty() ? 0 : static_cast<int>(other[0]), c.otherAmount);
        EXPECT_EQ(markerCounts.empty() ? 0 : markerCounts[0], c.otherAmount);
        if (cleaner != nullptr) {
            EXPECT_EQ(cleaner->IsOnFloor(), c.onFloorStay);
        }
        if (c.playerAmount > 0) {
            EXPECT_FLOAT_EQ(User().DirtTankData().GetLoad(), 300.0f);
        }
        // Both lambdas refer to vectors that end with this pass of the loop, so the subscriptions
        // must end with it too.
        s1.Dispose();
        s2.Dispose();
        engine::Object::Destroy(g);
        engine::Object::Destroy(&tile.GetGameObject());
        // The step lets both destructions take effect, so the next row does not start with this
        // tile and cleaner still in place.
        Step(1);
    }
}

TEST_F(DirtyFloorTest, ACleanerOutsideTheTileCleansNothingButStillHearsOnFloorStay) {
    DirtyFloorParam param = FreshParam(0, 0);
    SizeRecord({900});
    DirtyFloor& tile = MakeTile(param);
    // The tile ends at x = 0.75 and the sphere reaches only to 1.3 - 0.5 = 0.8. Physics would not
    // report such a contact, so the test makes the call itself.
    game::FloorCleaner& cleaner = MakeFloorCleaner(0.5f, 1.3f, 0.0f);
    std::vector<float> player;
    auto s =
        User().FloorCleanProgress().PlayerCleaned().Subscribe([&](const float& v) { player.push_back(v); });
    const uint64_t version = tile.Material()->Version();
    tile.OnTriggerStay(SphereOf(cleaner));
    EXPECT_EQ(param._totalCleanCount, 0);
    EXPECT_TRUE(player.empty());
    EXPECT_EQ(User().DirtTankData().GetLoad(), 0.0f);
    EXPECT_EQ(tile.Material()->Version(), version);
    // A floor cleaner able to collect hears OnFloorStay for the contact itself, whether or not it
    // cleaned a point.
    EXPECT_TRUE(cleaner.IsOnFloor());
    s.Dispose();
}

TEST_F(DirtyFloorTest, WithoutAStoreACleaningContactFailsBeforeChangingTheTile) {
    DirtyFloorParam param = FreshParam(0, 0);
    DirtyFloor& tile = MakeTile(param);
    // The store goes only after the tile has been built, so the failure falls in the cleaning call
    // and not in the setup.
    game::StageInterruptionStore::ResetInstanceForTests();
    int count = 0;
    EXPECT_THROW(tile.CleanAround(0.5f, 0.0f, 0.0f, count), engine::NullReferenceError);
    // The record has to be reached before the first flag is set. Otherwise the exception would
    // leave points clean in the tile that the record knows nothing of.
    EXPECT_EQ(param._totalCleanCount, 0);
    EXPECT_EQ(SetBits(param._cleanedFlag), 0);
}

TEST_F(DirtyFloorTest, NearestDirtIgnoresHeightPrefersTheLowerIndexAndFailsOnACleanedTile) {
    DirtyFloorParam param = FreshParam(0, 0, 7, 7);
    DirtyFloor& tile = MakeTile(param, 10.0f, -2.0f);
    float distance = 0.0f;
    Vector3 nearest;
    // Equidistant from points (3,3), (4,3), (3,4), (4,4): indices 24, 25, 31, 32.
    ASSERT_TRUE(tile.FindNearestDirt({10.125f, 5.0f, -1.875f}, distance, nearest));
    // All four points are equally far away, and a later one at the same distance does not replace
    // an earlier one. The answer lies at the tile's height of 0, not at the 5 of the query.
    EXPECT_EQ(nearest, Vector3(10.0f, 0.0f, -2.0f));
    // About 0.177. Had height counted, the distance would be above 5.
    EXPECT_FLOAT_EQ(distance, std::sqrt(2.0f * 0.125f * 0.125f));
    // With point 24 clean the next index wins.
    param._cleanedFlag.SetFlag(24, true);
    ++param._totalCleanCount;
    ASSERT_TRUE(tile.FindNearestDirt({10.125f, 5.0f, -1.875f}, distance, nearest));
    // Index 25 is column 4 of row 3, one spacing of 0.25 to the right of the tile's centre.
    EXPECT_EQ(nearest, Vector3(10.25f, 0.0f, -2.0f));

    // Only the count is raised; the flags still show 48 dirty points. A full count alone is enough
    // to make the search fail.
    param._totalCleanCount = param._totalDirtCount;
    EXPECT_FALSE(tile.FindNearestDirt({0.0f, 0.0f, 0.0f}, distance, nearest));
    // A failed search still writes both results: the largest float as distance, and the tile's own
    // position in place of the earlier point.
    EXPECT_EQ(distance, std::numeric_limits<float>::max());
    EXPECT_EQ(nearest, Vector3(10.0f, 0.0f, -2.0f));
}

TEST_F(DirtyFloorTest, CheckDirtyAnswersTheFirstCleanPointOfTheSquareWindowInXThenZOrder) {
    DirtyFloorParam param = FreshParam(0, 0, 7, 7);
    DirtyFloor& tile = MakeTile(param, 1.5f, 0.0f);
    // A start value away from zero shows that point is written even when nothing clean is found.
    Vector3 point(9, 9, 9);
    EXPECT_TRUE(tile.CheckDirty({1.5f, 0.0f}, 0.3f, point));
    EXPECT_EQ(point, Vector3::Zero());
    // (gx 2, gz 1) has the lower index, but (gx 1, gz 3) comes first in x-then-z order; it lies
    // 0.5 from the centre, outside the radius 0.3 but inside the window (columns 1..5).
    param._cleanedFlag.SetFlag(2 + 1 * 7, true);
    param._cleanedFlag.SetFlag(1 + 3 * 7, true);
    EXPECT_FALSE(tile.CheckDirty({1.5f, 0.0f}, 0.3f, point));
    // Column 1 lies 0.5 to the left of the tile's centre at 1.5, which makes world x = 1.
    EXPECT_EQ(point, Vector3(1.0f, 0.0f, 0.0f));
    // A window far off the tile is empty: all dirty.
    EXPECT_TRUE(tile.CheckDirty({9.0f, 0.0f}, 0.3f, point));
}

TEST_F(DirtyFloorTest, ResumingRestoresExactlyTheStoredBitsAndRecountsTheCleanCount) {
    DirtyFloorParam param = WithCleanPoints(FreshParam(0, 1, 7, 7), {0, 1, 2, 3, 4});
    param._totalCleanCount = 40; // whatever was authored
    SizeRecord({49, 49});
    auto& record = Store().GetStageData().GetFloorCleanFlags(0);
    for (int i : {10, 20, 30})
        record.SetFlag(1, i, true);
    // The mark sets the direction of ApplyInterruptionData: with it the tile reads the record,
    // without it the tile writes its authored flags there. The stored bits must be in place before
    // the call.
    Store().MarkInterrupted();
    DirtyFloor& tile = MakeTile(param);
    tile.ApplyInterruptionData();
    std::vector<int> on;
    for (int i = 0; i < 49; ++i)
        if (param._cleanedFlag.IsFlagOn(i)) on.push_back(i);
    EXPECT_EQ(on, (std::vector<int>{10, 20, 30}));
    // Counted from the stored bits, so it is neither the 5 authored points nor the 40 written
    // above.
    EXPECT_EQ(param._totalCleanCount, 3);
    EXPECT_EQ(tile.ColorWeights()[10], 0.0f);
    // Point 0 was authored clean and is dirty again: the stored bits replace the authored ones and
    // are not merged with them.
    EXPECT_EQ(tile.ColorWeights()[0], 1.0f);
    EXPECT_TRUE(tile.MeshRenderer()->Enabled());

    // A record that holds the tile all clean hides it at once.
    DirtyFloorParam second = FreshParam(0, 0, 7, 7);
    for (int i = 0; i < 49; ++i)
        record.SetFlag(0, i, true);
    // This tile has floor index 0, so it reads the other category, which now has all its 49 bits
    // set.
    DirtyFloor& cleanTile = MakeTile(second);
    cleanTile.ApplyInterruptionData();
    EXPECT_EQ(second._totalCleanCount, 49);
    EXPECT_FALSE(cleanTile.MeshRenderer()->Enabled());
}

TEST_F(DirtyFloorTest, ANewStageWritesTheAuthoredBitsIntoTheRecord) {
    DirtyFloorParam param = WithCleanPoints(FreshParam(0, 1, 7, 7), {0, 6, 48});
    SizeRecord({49, 49});
    DirtyFloor& tile = MakeTile(param);
    tile.ApplyInterruptionData();
    // Comparing the strings checks which bits are set, where the count below checks only how many.
    EXPECT_EQ(Record().ToFlagString(1), param._cleanedFlag.ToFlagString());
    EXPECT_EQ(SetBits(Record().BitFlags()[1]), 3);
    EXPECT_EQ(SetBits(Record().BitFlags()[0]), 0) << "other tiles' categories untouched";
}

TEST_F(DirtyFloorTest, CountsAndFlagsOfTheTile) {
    DirtyFloorParam param = WithCleanPoints(FreshParam(2, 5, 7, 7), {0, 1});
    DirtyFloor& tile = MakeTile(param);
    EXPECT_EQ(tile.AreaIndex(), 2);
    EXPECT_EQ(tile.FloorIndex(), 5);
    EXPECT_EQ(tile.ColorWeightLength(), 49);
    // 49 points less the 2 authored clean.
    EXPECT_EQ(tile.RestDirtyCount(), 47);
    EXPECT_EQ(tile.TotalInitDirtCount(), 47);
    // Full is measured against the authored state, so the two points that were clean from the
    // start do not count against it. A third clean point does.
    EXPECT_TRUE(tile.IsFullDirty());
    param._totalCleanCount = 3;
    EXPECT_FALSE(tile.IsFullDirty());
}

TEST_F(DirtyFloorTest, FloorColourChangesAndRevertsAndTheCopiesGoWithTheTile) {
    DirtyFloorParam param = FreshParam(0, 0, 7, 7);
    DirtyFloor& tile = MakeTile(param);
    tile.ChangeFloorColor(engine::Color(1, 0, 0, 1));
    EXPECT_EQ(tile.Material()->GetColor(engine::ShaderProperties::FloorColor()), engine::Color(1, 0, 0, 1));
    tile.RevertToDefaultFloorColor();
    EXPECT_EQ(tile.Material()->GetColor(engine::ShaderProperties::FloorColor()),
              DirtyFloor::kDefaultFloorColor);
    // Fetched now, because the tile cannot be asked for it once it is gone.
    const engine::Material* copy = tile.Material();
    // The base material never got the property, so both colour changes stayed within the tile's
    // copy.
    EXPECT_FALSE(BaseMaterial().HasProperty(engine::ShaderProperties::FloorColor()));
    engine::Object::Destroy(&tile.GetGameObject());
    Step(1);
    EXPECT_FALSE(engine::Material::IsLive(copy));
}

} // namespace
