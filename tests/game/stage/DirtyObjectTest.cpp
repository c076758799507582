// A dirty object: its wake-up from the mesh, the vertices a cleaner takes in the ground plane, the
// movement threshold, which colliders clean, the all-cleaned step, the record and resuming, the rim.

#include "game/stage/DirtyObject.h"

#include "engine/math/Mathf.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/base/GameClock.h"
#include "game/player/CleanerObject.h"
#include "game/services/ParticleController.h"
#include "game/stage/DirtyItem.h"
#include "game/stage/DirtyObjectInvariantCheck.h"
#include "tests/game/stage/MapItemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using game::DirtyObject;

constexpr Color kDirty = DirtyObject::kDirtyColor;
constexpr Color kClean = DirtyObject::kCleanColor;

class DirtyObjectTest : public stage_test::MapItemFixture {
protected:
    // Looks the entry up afresh on each call and gives null while there is none. 7 is the id an
    // object gets when the test passes no other.
    std::shared_ptr<game::ChangeableBitFlag> Bits(uint32_t uid = 7) {
        std::shared_ptr<game::ChangeableBitFlag> bits;
        Store().GetStageData().DirtyObjectCleanFlagsDict().TryGetValue(uid, bits);
        return bits;
    }
    // An object with a collider on its own, which the entry reads the position of.
    engine::Collider& Toucher(Vector3 at, bool floorCleaner, bool marker = false, float radius = 0.5f) {
        engine::GameObject* g = engine::GameObject::Create("Toucher");
        g->GetTransform().SetPosition(at);
        auto* sphere = g->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        // With both switches off this is a plain collider that cleans nothing; with both on, the
        // marker sits beside a floor cleaner on one object.
        if (floorCleaner) {
            auto* c = g->AddComponent<game::FloorCleaner>();
            c->SetSphereCollider(sphere);
            game::WorldMasterRow row;
            c->Setup(Items(), row);
        }
        if (marker) g->AddComponent<game::CleanerObject>()->SetSphereCollider(sphere);
        return *sphere;
    }
    // Goes by alpha alone, the mark of a clean vertex: 0 or below is clean, whatever the other
    // channels hold.
    static int CleanColors(const DirtyObject& o) {
        int n = 0;
        for (const Color& c : o.Colors())
            n += c.a <= 0.0f ? 1 : 0;
        return n;
    }
};

TEST_F(DirtyObjectTest, MeshWithoutColorsWakesAllDirtyAndGivesThemToTheMesh) {
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}});
    EXPECT_EQ(o.DirtyCount(), 3);
    EXPECT_TRUE(o.IsExistsDirty());
    ASSERT_EQ(o.Mesh()->Colors().size(), 3u);
    // The colours have to reach the mesh too, since a colour kept only in the object would not be
    // drawn.
    EXPECT_EQ(o.Mesh()->Colors()[2], kDirty);
}

TEST_F(DirtyObjectTest, VertexWithAlphaZeroIsNeverCountedNorCleaned) {
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}, {0.1f, 0, 0}}, {kDirty, Color(0.2f, 0.3f, 0.4f, 0.0f)});
    EXPECT_EQ(o.DirtyCount(), 1);
    o.ApplyInterruptionData();
    // Both vertices are well within the radius of 5, so the second is spared by its alpha and not
    // by its distance.
    o.CleanAround(5.0f, {0, 0});
    EXPECT_EQ(o.DirtyCount(), 0);
    EXPECT_EQ(o.Colors()[1], Color(0.2f, 0.3f, 0.4f, 0.0f)) << "the clean colour is not painted over it";
    // The record marks only what was cleaned during play, not what was authored clean.
    EXPECT_FALSE(Bits()->IsFlagOn(1));
}

TEST_F(DirtyObjectTest, CleansInTheGroundPlaneWithPlacementScaleAndTurn) {
    // The vertex is in the object's own space, while radius and at are in world units on the
    // ground plane.
    struct Case {
        const char* name;
        Vector3 vertex;
        Vector3 position;
        float yaw;
        Vector3 scale;
        float radius;
        Vector2 at;
        bool cleaned;
    };
    // In the last two rows the turn puts the vertex at (0, -1). A cleaner at the unturned spot (1,
    // 0) is then about 1.41 away and misses with its radius of 0.1.
    const Case cases[] = {
        {"exactly on the circle", {1, 0, 0}, {0, 0, 0}, 0, {1, 1, 1}, 1.0f, {0, 0}, true},
        {"just outside", {1.01f, 0, 0}, {0, 0, 0}, 0, {1, 1, 1}, 1.0f, {0, 0}, false},
        {"height plays no part", {0, 50, 0}, {0, 0, 0}, 0, {1, 1, 1}, 0.1f, {0, 0}, true},
        {"the object's position counts", {0, 0, 0}, {5, 3, 5}, 0, {1, 1, 1}, 0.1f, {5, 5}, true},
        {"the scale stretches x and z", {1, 0, 0}, {0, 0, 0}, 0, {3, 1, 1}, 0.1f, {3, 0}, true},
        // A quarter turn about y takes local +x to world -z.
        {"the turn is applied", {1, 0, 0}, {0, 0, 0}, 90, {1, 1, 1}, 0.1f, {0, -1}, true},
        {"the turn is applied (unturned spot misses)",
         {1, 0, 0},
         {0, 0, 0},
         90,
         {1, 1, 1},
         0.1f,
         {1, 0},
         false},
    };
    // Objects of earlier cases stay alive, so each case takes its own id and with it its own
    // record entry.
    uint32_t uid = 100;
    for (const Case& c : cases) {
        DirtyObject& o = MakeDirtyObject({c.vertex}, {}, c.position, c.yaw, c.scale, uid);
        o.ApplyInterruptionData();
        o.CleanAround(c.radius, c.at);
        EXPECT_EQ(o.DirtyCount(), c.cleaned ? 0 : 1) << c.name;
        EXPECT_EQ(Bits(uid)->IsFlagOn(0), c.cleaned) << c.name;
        EXPECT_EQ(o.Mesh()->Colors()[0], c.cleaned ? kClean : kDirty) << c.name;
        ++uid;
    }
}

TEST_F(DirtyObjectTest, ObjectWithoutItsRecordEntryCleansNothing) {
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}});
    // ApplyInterruptionData was left out on purpose. It is the call that links the object to its
    // entry, so it has to come before any cleaning.
    o.CleanAround(5.0f, {0, 0});
    EXPECT_EQ(o.DirtyCount(), 1);
    // Cleaning does not create the missing entry by itself.
    EXPECT_EQ(Bits(), nullptr);
}

TEST_F(DirtyObjectTest, NewStageAddsAnAllClearBitSetAndLeavesTheColoursAsAuthored) {
    // An alpha of 0.5 still counts as dirty: a vertex need not have the full dirty colour.
    const Color tinted(0.5f, 0.5f, 0.5f, 0.5f);
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {tinted, tinted, tinted});
    o.ApplyInterruptionData();
    ASSERT_NE(Bits(), nullptr);
    EXPECT_EQ(Bits()->TotalFlagNum(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Bits()->IsFlagOn(i));
    EXPECT_EQ(o.Mesh()->Colors()[1], tinted);
    EXPECT_EQ(o.DirtyCount(), 3);
}

TEST_F(DirtyObjectTest, ResumeShowsExactlyTheSavedCleanVertices) {
    auto bits = std::make_shared<game::ChangeableBitFlag>(4);
    bits->SetFlag(0, true);
    bits->SetFlag(2, true);
    // The saved entry is placed and the store marked before ApplyInterruptionData runs, which then
    // takes this entry instead of adding an empty one.
    Store().GetStageData().DirtyObjectCleanFlagsDict().AddIfAbsent(7, bits);
    Store().MarkInterrupted();
    bool fired = false;
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // Registered before the resume, so a call made while the saved state is restored would be
    // noticed.
    o.RegisterAllCleanedEvent([&] { fired = true; });
    o.ApplyInterruptionData();
    EXPECT_EQ(o.DirtyCount(), 2);
    const auto colors = o.Mesh()->Colors();
    EXPECT_EQ(colors[0], kClean);
    EXPECT_EQ(colors[1], kDirty);
    EXPECT_EQ(colors[2], kClean);
    EXPECT_EQ(colors[3], kDirty);
    // With a copy, later cleaning would never reach the saved data.
    EXPECT_EQ(Bits().get(), bits.get()) << "the saved bit set stays the one the object marks";
    EXPECT_FALSE(fired);
}

TEST_F(DirtyObjectTest, ResumeWithAShortBitSetReadsTheRestAsDirty) {
    // One flag for three vertices: vertices 1 and 2 have no flag to read and must not lead past
    // the end.
    auto bits = std::make_shared<game::ChangeableBitFlag>(1);
    bits->SetFlag(0, true);
    Store().GetStageData().DirtyObjectCleanFlagsDict().AddIfAbsent(7, bits);
    Store().MarkInterrupted();
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    o.ApplyInterruptionData();
    EXPECT_EQ(o.DirtyCount(), 2);
    EXPECT_EQ(CleanColors(o), 1);
}

TEST_F(DirtyObjectTest, CleanerMustMoveFiveHundredthsSinceTheLastProcessedContact) {
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}, {3, 0, 0}, {0.6f, 0, 0}});
    o.ApplyInterruptionData();
    // The first contact near x = 0, z = 0 is skipped: the reference point starts there.
    o.OnTriggerStay(Toucher({0.03f, 0, 0.03f}, true));
    // The sphere is about 0.042 from the start at (0, 0), short of 0.05, although vertex 0 is well
    // within its radius.
    EXPECT_EQ(o.DirtyCount(), 3);
    EXPECT_EQ(o.LastCleanerPosition(), Vector2(0, 0));
    // 0.05 exactly counts.
    o.OnTriggerStay(Toucher({0.05f, 0, 0}, true));
    // The move is measured from (0, 0), as the skipped contact left the reference there. The
    // vertex at 0.6 is 0.55 away and stays dirty.
    EXPECT_EQ(o.DirtyCount(), 2) << "vertex 0 is within 0.5";
    EXPECT_EQ(o.LastCleanerPosition(), Vector2(0.05f, 0));
    // Less than 0.05 further: nothing, also not the reference point.
    o.OnTriggerStay(Toucher({0.09f, 0, 0}, true, false, 0.6f));
    // With radius 0.6 the vertex at x = 0.6 is only 0.51 away, so nothing but the threshold spares
    // it. Leaving the reference where it was lets small moves add up until they count.
    EXPECT_EQ(o.DirtyCount(), 2);
    EXPECT_EQ(o.LastCleanerPosition(), Vector2(0.05f, 0));
    o.OnTriggerStay(Toucher({0.2f, 0, 0}, true, false, 0.5f));
    // 0.15 from the reference, and the vertex at 0.6 is now 0.4 away. Only the one at x = 3 is
    // left.
    EXPECT_EQ(o.DirtyCount(), 1);
}

TEST_F(DirtyObjectTest, WhoCleansAndWhoOnlyMovesTheReferencePoint) {
    DirtyObject& o = MakeDirtyObject({{1, 0, 0}, {3, 0, 0}});
    o.ApplyInterruptionData();
    // Any other collider moves the reference point but cleans nothing.
    o.OnTriggerStay(Toucher({1, 0, 0}, false));
    // The sphere stands right on vertex 0, so distance is not what keeps it dirty.
    EXPECT_EQ(o.DirtyCount(), 2);
    EXPECT_EQ(o.LastCleanerPosition(), Vector2(1, 0));
    // A floor cleaner that cannot collect (full tank) cleans nothing, with no fall-back to its marker.
    Items().DirtTankData().AddLoad(5000.0f);
    o.OnTriggerStay(Toucher({1.2f, 0, 0}, true, true));
    // The move of 0.2 passes the threshold and vertex 0 is within reach, so only the full tank
    // prevents the cleaning. A floor tile does turn to the marker in this case; a dirty object
    // does not.
    EXPECT_EQ(o.DirtyCount(), 2);
    EXPECT_EQ(o.LastCleanerPosition(), Vector2(1.2f, 0));
    // A buddy's marker cleans even with its can-clean switch off.
    engine::Collider& buddy = Toucher({3, 0, 0}, false, true);
    buddy.GetGameObject().GetComponent<game::CleanerObject>()->SetCanClean(false);
    o.OnTriggerStay(buddy);
    EXPECT_EQ(o.DirtyCount(), 1);
    EXPECT_TRUE(Bits()->IsFlagOn(1));
}

TEST_F(DirtyObjectTest, LastVertexFiresTheActionOncePlaysTheEffectAndStopsTheRim) {
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}, {2, 0, 0}});
    // The renderer and its material must be there before SetRimEnable, or the rim would stay off.
    auto* renderer = o.GetGameObject().AddComponent<engine::MeshRenderer>();
    engine::Material base(engine::Shader::Find("Engine/Lit"));
    renderer->SetSharedMaterial(&base);
    o.ApplyInterruptionData();
    o.SetRimEnable(true);
    int fired = 0;
    o.RegisterAllCleanedEvent([&] { ++fired; });
    o.CleanAround(0.5f, {0, 0});
    EXPECT_EQ(fired, 0);
    // The effect belongs to the last vertex; taking an earlier one adds no child.
    EXPECT_EQ(o.GetTransform().ChildCount(), 0);
    o.CleanAround(0.5f, {2, 0});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(o.IsExistsDirty());
    EXPECT_FALSE(o.IsRimEnabled());
    // Stopping the rim has to reach the material as well, or the finished object would go on
    // glowing.
    EXPECT_EQ(o.MaterialCopy()->GetInt(DirtyObject::RimSwitchProperty()), 0);
    ASSERT_EQ(o.GetTransform().ChildCount(), 1) << "the clean effect under the object";
    auto* effect = o.GetTransform().GetChild(0)->GetGameObject().GetComponent<game::ParticleController>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->GetParticleSystem()->StopAction(), engine::ParticleSystemStopAction::Destroy);
    // Later contacts find nothing to clean and fire nothing.
    o.CleanAround(10.0f, {0, 0});
    EXPECT_EQ(fired, 1);
    // 120 steps are 2.4 s, enough for the particles to stop.
    Step(120);
    EXPECT_EQ(o.GetTransform().ChildCount(), 0) << "the effect removes itself once its particles stopped";
}

TEST_F(DirtyObjectTest, CleanEffectGoesUnderTheLocatorWhenOneIsSet) {
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}});
    engine::GameObject* locator = engine::GameObject::Create("Locator");
    o.SetCleanEffectLocator(&locator->GetTransform());
    o.ApplyInterruptionData();
    o.CleanAround(1.0f, {0, 0});
    // With a locator set, the effect becomes its child, where otherwise it would go under the
    // object.
    EXPECT_EQ(locator->GetTransform().ChildCount(), 1);
}

TEST_F(DirtyObjectTest, ObjectThatWokeCleanNeverFiresTheAction) {
    DirtyObject& o = MakeDirtyObject({{0, 0, 0}}, {Color(1, 0, 0, 0)});
    int fired = 0;
    o.RegisterAllCleanedEvent([&] { ++fired; });
    o.ApplyInterruptionData();
    o.CleanAround(10.0f, {0, 0});
    // The action hangs on the step that takes the last dirty vertex. An object with none from the
    // start has no such step.
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(o.IsExistsDirty());
}

TEST_F(DirtyObjectTest, RimNeedsARendererAndPulsesOnGameTime) {
    // This object has no renderer, so asking for the rim changes nothing and makes no material
    // copy.
    DirtyObject& bare = MakeDirtyObject({{0, 0, 0}});
    bare.SetRimEnable(true);
    EXPECT_FALSE(bare.IsRimEnabled());
    EXPECT_EQ(bare.MaterialCopy(), nullptr);

    DirtyObject& o = MakeDirtyObject({{0, 0, 0}}, {}, {}, 0, {1, 1, 1}, 8);
    // Added after the object woke, and still found: the renderer is looked up when the rim is
    // switched on.
    auto* renderer = o.GetGameObject().AddComponent<engine::MeshRenderer>();
    engine::Material base(engine::Shader::Find("Engine/Lit"));
    base.SetFloat(DirtyObject::RimValueProperty(), 1.0f);
    renderer->SetSharedMaterial(&base);
    o.SetRimEnable(true);
    ASSERT_NE(o.MaterialCopy(), nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), o.MaterialCopy()) << "the highlight touches this object only";
    // The base value is read from the material, and the pulse is added on top of it.
    EXPECT_EQ(o.RimBaseValue(), 1.0f);
    EXPECT_EQ(o.MaterialCopy()->GetInt(DirtyObject::RimSwitchProperty()), 1);
    Step(10); // 0.2 s at 200 degrees a second
    EXPECT_NEAR(o.RimAngle(), 40.0f, 0.01f);
    // The sine is shifted to between 0 and 1 and doubled, so the value swings between base and
    // base + 2, here 1 to 3. At 40 degrees it is 1 + 1.643 = 2.643.
    const float expected = 1.0f + 2.0f * (std::sin(40.0f * engine::Mathf::Deg2Rad) + 1.0f) * 0.5f;
    EXPECT_NEAR(o.MaterialCopy()->GetFloat(DirtyObject::RimValueProperty()), expected, 1e-4f);
    // The pulse is written to the copy alone, so other objects with the base material do not
    // flicker along.
    EXPECT_EQ(base.GetFloat(DirtyObject::RimValueProperty()), 1.0f);
    game::GameClock::SetPause(true);
    Step(10);
    EXPECT_NEAR(o.RimAngle(), 40.0f, 0.01f) << "stands still while paused";
    game::GameClock::SetPause(false);
    o.SetRimEnable(false);
    Step(10);
    EXPECT_NEAR(o.RimAngle(), 40.0f, 0.01f);
    o.SetRimEnable(true);
    Step(10);
    EXPECT_NEAR(o.RimAngle(), 80.0f, 0.01f) << "an enabled rim continues where it stopped";
    // 100 steps add 400 degrees to the 80 reached so far. 480 wraps to 120.
    Step(100); // 2 s more: the angle wraps
    EXPECT_GE(o.RimAngle(), 0.0f);
    EXPECT_LT(o.RimAngle(), 360.0f);
}

TEST_F(DirtyObjectTest, SlowlyWalkingSlimeCleansADirtyObject) {
    // A row of vertices along x; the slime walks along it at 0.6 units a second (0.012 a step).
    std::vector<Vector3> row;
    // Eleven vertices from x = -1.5 to 1.5. Their height of 0.5 does not matter to the cleaning.
    for (int i = 0; i <= 10; ++i)
        row.push_back({static_cast<float>(i) * 0.3f - 1.5f, 0.5f, 0.0f});
    DirtyObject& o = MakeDirtyObject(row);
    o.ApplyInterruptionData();
    stage_test::Slime slime = MakeSlime(-2.0f, 0.0f, 0.4f, 0.8f);
    int fired = 0;
    o.RegisterAllCleanedEvent([&] { ++fired; });
    // At 0.012 a step a contact counts only about every fifth step, at 0.06. If skipped contacts
    // moved the reference point, the slime would never clean anything. 400 steps carry it 4.8
    // units, from -2 to 2.8 and past the last vertex, and they end the loop should cleaning fail.
    for (int frame = 0; frame < 400 && o.IsExistsDirty(); ++frame) {
        engine::Vector3 p = slime.root->GetTransform().Position();
        p.x += 0.012f;
        slime.root->GetTransform().SetPosition(p);
        Step();
    }
    EXPECT_FALSE(o.IsExistsDirty());
    EXPECT_EQ(fired, 1);
}

TEST_F(DirtyObjectTest, NewComponentHasNoId) {
    engine::GameObject* g = engine::GameObject::Create("Map");
    auto* plain = g->AddComponent<game::MapCollectionItem>();
    // The largest 32-bit value stands for no id, so a real object must not use it.
    EXPECT_EQ(plain->UId(), 4294967295u);
    plain->SetUId(12);
    EXPECT_EQ(plain->UId(), 12u);
}

} // namespace

namespace {

class DirtyObjectCheckTest : public stage_test::MapItemFixture {};

TEST_F(DirtyObjectCheckTest, LoaderCheckNamesEveryBrokenObjectAndChangesNothing) {
    const DirtyObject& good = MakeDirtyObject({{0, 0, 0}, {1, 0, 0}}, {}, {}, 0, {1, 1, 1}, 1);
    const DirtyObject& startsClean =
        MakeDirtyObject({{0, 0, 0}, {1, 0, 0}}, {kDirty, Color(1, 0, 0, 0)}, {}, 0, {1, 1, 1}, 2);
    const DirtyObject& twin = MakeDirtyObject({{0, 0, 0}}, {}, {}, 0, {1, 1, 1}, 1);
    const DirtyObject& noId = MakeDirtyObject({{0, 0, 0}}, {}, {}, 0, {1, 1, 1}, 0xFFFFFFFFu);
    // The null entry is skipped but keeps its place in the count, so the last object is reported
    // at position 4, counted from 0. Findings follow the order of the array, and the repeated id
    // is reported once, when its second user comes up.
    const DirtyObject* all[] = {&good, &startsClean, nullptr, &twin, &noId};
    const auto found = game::DirtyObjectInvariantCheck::Check(all);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], "Dirty object 2: 1 vertices start clean");
    EXPECT_EQ(found[1], "Dirty object 1: the id is used twice");
    EXPECT_EQ(found[2], "Dirty object at position 4 has no id");
    // Each finding is logged as an error in addition to being returned.
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
    // The check only reports: the vertex that starts clean is not made dirty.
    EXPECT_EQ(startsClean.DirtyCount(), 1);
    const DirtyObject* fine[] = {&good};
    EXPECT_TRUE(game::DirtyObjectInvariantCheck::Check(fine).empty());
}

TEST_F(DirtyObjectCheckTest, LayoutPlacementMakesACleanableObjectWithRimProperties) {
    engine::GameObject* root = engine::GameObject::Create("Stage");
    root->GetTransform().SetPosition({10, 0, 0});
    game::DirtyObjectPlacement p;
    p.UId = 3;
    p.Position = {2, 0, 0};
    p.Size = {2, 1, 2};
    DirtyObject& o = game::StageMapObjects::CreateDirtyObject(root->GetTransform(), p);
    EXPECT_EQ(o.UId(), 3u);
    // The placement is relative to the root: 10 + 2 = 12.
    EXPECT_EQ(o.GetTransform().Position(), Vector3(12, 0, 0));
    EXPECT_GT(o.DirtyCount(), 0);
    // All vertices must wake dirty, since the loader check reports an object with any that start
    // clean.
    EXPECT_EQ(o.DirtyCount(), static_cast<int32_t>(o.Vertices().size()));
    auto* box = o.GetGameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    o.SetRimEnable(true);
    // A copy exists only if the placement brought a renderer with a material, which the rim needs.
    ASSERT_NE(o.MaterialCopy(), nullptr);
    EXPECT_EQ(o.RimBaseValue(), 1.0f);
    const DirtyObject* placed[] = {&o};
    EXPECT_TRUE(game::DirtyObjectInvariantCheck::Check(placed).empty());
    o.ApplyInterruptionData();
    // World coordinates again, so the cleaner goes to 12 and not to the placement's 2. A radius of
    // 5 takes in the whole object.
    o.CleanAround(5.0f, {12, 0});
    EXPECT_FALSE(o.IsExistsDirty());
}

} // namespace
