// Trigger contacts: Enter on the first overlapping step, Stay on every fixed step, Exit
// when the overlap ends or a side leaves the world; which pairs interact at all.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

// Moves its object along x by a fixed amount in every FixedUpdate.
class StepMover : public Behaviour {
public:
    explicit StepMover(float perStep) : _perStep(perStep) {}

protected:
    void FixedUpdate() override {
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + Vector3(_perStep, 0.0f, 0.0f));
    }

private:
    float _perStep;
};

class TriggerContactTest : public PhysicsTest {
protected:
    // A 1.5 x 0.3 x 1.5 floor tile trigger at the origin and a kinematic cleaner sphere
    // (radius 0.5) at x.
    void MakeTileAndCleaner(float x) {
        tile = Box("tile", Vector3::Zero(), Vector3(1.5f, 0.3f, 1.5f), true);
        cleaner = KinematicSphere("cleaner", Vector3(x, 0.0f, 0.0f), 0.5f, true);
        Record(tile, "tile");
        Record(cleaner, "cleaner");
    }

    BoxCollider* tile = nullptr;
    SphereCollider* cleaner = nullptr;
};

TEST_F(TriggerContactTest, CrossingSphereGetsEnterStayEveryStepAndExit) {
    // Overlap while |x| <= 0.75 + 0.5. From x = -2.07 at 0.1 per step the sphere is at
    // -2.07 + 0.1 k in step k: inside for k = 9 (x = -1.17) .. 33 (x = 1.23).
    MakeTileAndCleaner(-2.07f);
    cleaner->GetGameObject().AddComponent<StepMover>(0.1f);
    std::vector<int> enterSteps, exitSteps;
    int stays = 0;
    for (int k = 1; k <= 45; ++k) {
        calls.clear();
        Step(1); // one fixed step per frame
        if (CountOf("cleaner:TriggerEnter:tile") == 1) enterSteps.push_back(k);
        if (CountOf("cleaner:TriggerExit:tile") == 1) exitSteps.push_back(k);
        stays += CountOf("cleaner:TriggerStay:tile");
        EXPECT_EQ(CountOf("tile:TriggerEnter:cleaner"), CountOf("cleaner:TriggerEnter:tile")) << k;
        EXPECT_EQ(CountOf("tile:TriggerStay:cleaner"), CountOf("cleaner:TriggerStay:tile")) << k;
        EXPECT_EQ(CountOf("tile:TriggerExit:cleaner"), CountOf("cleaner:TriggerExit:tile")) << k;
    }
    EXPECT_EQ(enterSteps, std::vector<int>{9});
    EXPECT_EQ(stays, 33 - 9);
    EXPECT_EQ(exitSteps, std::vector<int>{34});
    EXPECT_EQ(World().ContactPairCount(), 0);
}

TEST_F(TriggerContactTest, StayComesOnEveryFixedStepFiftyPerSecond) {
    MakeTileAndCleaner(0.0f);
    Step(1);
    ASSERT_EQ(CountOf("cleaner:TriggerEnter:tile"), 1);
    calls.clear();
    Step(50); // one simulated second
    EXPECT_EQ(CountOf("cleaner:TriggerStay:tile"), 50);
    EXPECT_EQ(CountOf("tile:TriggerStay:cleaner"), 50);
}

// At 60 frames per second some frames have no fixed step: Stay follows the steps.
TEST(TriggerContactAt60Hz, StayFollowsTheFixedStepsOfSixtyFrames) {
    std::vector<std::string> calls; // outlives the engine, which may still report
    HeadlessApp app(1.0 / 60);
    auto* tile = GameObject::Create("tile")->AddComponent<BoxCollider>();
    tile->SetIsTrigger(true);
    GameObject* c = GameObject::Create("cleaner");
    c->AddComponent<Rigidbody>()->SetIsKinematic(true);
    c->AddComponent<SphereCollider>()->SetIsTrigger(true);
    tile->GetGameObject().AddComponent<ContactRecorder>("tile", &calls);
    app.Step(60);
    int enters = 0, stays = 0;
    for (const auto& e : calls) {
        enters += e == "tile:TriggerEnter:cleaner" ? 1 : 0;
        stays += e == "tile:TriggerStay:cleaner" ? 1 : 0;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(stays, 49); // 50 fixed steps in 60 frames, the first one the Enter
}

TEST_F(TriggerContactTest, DisablingAColliderEndsTheContactForTheSideStillInTheWorld) {
    struct Case {
        const char* name;
        bool disableCleaner; // else the tile
    };
    for (const Case& c : {Case{"cleaner disabled", true}, Case{"tile disabled", false}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        MakeTileAndCleaner(0.2f);
        Step(2);
        ASSERT_EQ(CountOf("cleaner:TriggerStay:tile"), 1);
        calls.clear();
        Collider* off = c.disableCleaner ? static_cast<Collider*>(cleaner) : tile;
        off->SetEnabled(false);
        EXPECT_TRUE(calls.empty()); // Exit waits for the next dispatch
        Step(1);
        const std::string live = c.disableCleaner ? "tile:TriggerExit:cleaner" : "cleaner:TriggerExit:tile";
        EXPECT_EQ(calls, std::vector<std::string>{live});
        calls.clear();
        Step(3);
        EXPECT_TRUE(calls.empty());
        // Enabled again: a new contact begins.
        off->SetEnabled(true);
        Step(1);
        EXPECT_EQ(CountOf("tile:TriggerEnter:cleaner"), 1);
        EXPECT_EQ(CountOf("cleaner:TriggerEnter:tile"), 1);
        Object::Destroy(&tile->GetGameObject());
        Object::Destroy(&cleaner->GetGameObject());
        Step(1);
    }
}

TEST_F(TriggerContactTest, AColliderSwitchedOffAndOnBetweenStepsHearsExitBeforeTheNewEnter) {
    MakeTileAndCleaner(0.0f);
    Step(2);
    calls.clear();
    cleaner->GetGameObject().SetActive(false);
    cleaner->GetGameObject().SetActive(true);
    Step(1);
    // Every Enter is matched by an Exit on the same side, in order.
    EXPECT_EQ(calls, (std::vector<std::string>{"tile:TriggerExit:cleaner", "cleaner:TriggerExit:tile",
                                               "tile:TriggerEnter:cleaner", "cleaner:TriggerEnter:tile"}));
}

TEST_F(TriggerContactTest, DeactivatingOrDestroyingAnObjectSendsExitToTheOtherSide) {
    struct Case {
        const char* name;
        void (*end)(GameObject&);
    };
    const Case cases[] = {
        {"deactivate", [](GameObject& g) { g.SetActive(false); }},
        {"destroy", [](GameObject& g) { Object::Destroy(&g); }},
        {"destroy collider", [](GameObject& g) { Object::Destroy(g.GetComponent<SphereCollider>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        MakeTileAndCleaner(0.0f);
        Step(2);
        calls.clear();
        Ref<GameObject> cleanerObject(&cleaner->GetGameObject());
        c.end(cleaner->GetGameObject());
        Step(2);
        EXPECT_EQ(CountOf("tile:TriggerExit:cleaner"), 1);
        EXPECT_EQ(CountOf("cleaner:TriggerExit:tile"), 0);
        EXPECT_EQ(CountOf("tile:TriggerStay:cleaner"), 0);
        EXPECT_EQ(World().ContactPairCount(), 0);
        Object::Destroy(&tile->GetGameObject());
        Object::Destroy(cleanerObject.Get());
        Step(1);
    }
}

TEST_F(TriggerContactTest, StaticCollidersNeverInteract) {
    // Two overlapping static triggers, a static trigger in a static solid, two solids.
    auto* a = Box("a", Vector3::Zero(), Vector3::One(), true);
    auto* b = Box("b", Vector3(0.2f, 0, 0), Vector3::One(), true);
    auto* c = Box("c", Vector3(0.1f, 0, 0), Vector3::One(), false);
    GameObject* d = Object("d", Vector3(0.3f, 0, 0));
    Sphere(d, 0.5f, true);
    for (Collider* k : std::initializer_list<Collider*>{a, b, c})
        Record(k, k->GetGameObject().Name());
    Record(d->GetComponent<SphereCollider>(), "d");
    Step(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(World().ContactPairCount(), 0);
    // A body appearing above one of them makes it interact.
    d->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Step(1);
    EXPECT_EQ(CountOf("d:TriggerEnter:a"), 1);
    EXPECT_EQ(CountOf("d:TriggerEnter:b"), 1);
    EXPECT_EQ(CountOf("d:TriggerEnter:c"), 1);
    EXPECT_EQ(CountOf("a:TriggerEnter:b"), 0);
}

// A trigger on a layer that the matrix lets meet no layer can never pair, whether it has
// a body or not: a warning, once per collider, at the first step after it is enabled.
TEST_F(TriggerContactTest, ATriggerThatCanNeverPairWarnsOnceWhenEnabled) {
    constexpr int kLonely = 20;
    for (int j = 0; j < LayerCount; ++j)
        Physics::IgnoreLayerCollision(kLonely, j);
    struct Case {
        const char* name;
        int layer;
        bool trigger;
        bool body;
        bool warns;
    };
    const Case cases[] = {
        {"static trigger, empty row", kLonely, true, false, true},
        {"trigger on a body, empty row", kLonely, true, true, true},
        {"trigger on a layer outside the matrix", 40, true, false, true},
        {"static trigger, layer meets others", 0, true, false, false},
        {"solid collider, empty row", kLonely, false, false, false},
    };
    const std::string warning = "This trigger can never pair";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        GameObject* g = Object(c.name, Vector3::Zero());
        if (c.body) g->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // Set up after AddComponent has enabled it, as code builds colliders.
        auto* box = g->AddComponent<BoxCollider>();
        box->SetIsTrigger(c.trigger);
        g->SetLayer(c.layer);
        // Switched off and on many times before the step: still one check.
        for (int i = 0; i < 40; ++i) {
            box->SetEnabled(false);
            box->SetEnabled(true);
        }
        EXPECT_FALSE(log.Contains(warning));
        Step(1);
        EXPECT_EQ(log.CountWithPrefix(LogType::Warning, warning), c.warns ? 1 : 0);
        // Enabled again, or stepped on: no second warning.
        box->SetEnabled(false);
        Step(1);
        box->SetEnabled(true);
        Step(2);
        EXPECT_EQ(log.CountWithPrefix(LogType::Warning, warning), c.warns ? 1 : 0);
        Object::Destroy(g);
        Step(1);
    }
}

TEST_F(TriggerContactTest, DispatchGoesByLowerColliderIdThenHigherWithTheLowerSideFirst) {
    // Created in this order; positions are scattered so that space order differs.
    auto* b1 = Box("b1", Vector3(1.0f, 0, 0), Vector3(2, 1, 2), true);
    auto* s2 = KinematicSphere("s2", Vector3(1.2f, 0, 0), 0.5f, true);
    auto* b3 = Box("b3", Vector3(-0.2f, 0, 0), Vector3(2, 1, 2), true);
    auto* s4 = KinematicSphere("s4", Vector3(0.4f, 0, 0), 0.5f, true);
    for (Collider* k : std::initializer_list<Collider*>{s4, b3, s2, b1})
        Record(k, k->GetGameObject().Name());
    Step(1);
    // Every sphere overlaps every box and the other sphere; the two boxes are static.
    const std::vector<std::string> expected = {
        "b1:TriggerEnter:s2", "s2:TriggerEnter:b1", "b1:TriggerEnter:s4", "s4:TriggerEnter:b1",
        "s2:TriggerEnter:b3", "b3:TriggerEnter:s2", "s2:TriggerEnter:s4", "s4:TriggerEnter:s2",
        "b3:TriggerEnter:s4", "s4:TriggerEnter:b3",
    };
    EXPECT_EQ(calls, expected);
    calls.clear();
    Step(1);
    std::vector<std::string> stays = expected;
    for (auto& e : stays)
        e.replace(e.find("Enter"), 5, "Stay");
    EXPECT_EQ(calls, stays);
}

TEST_F(TriggerContactTest, EveryComponentOfTheObjectHearsItInAddOrder) {
    MakeTileAndCleaner(0.0f);
    Record(cleaner, "cleaner2");
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"tile:TriggerEnter:cleaner", "cleaner:TriggerEnter:tile",
                                               "cleaner2:TriggerEnter:tile"}));
}

// Listens to the enter and exit of a trigger only: the stays pass it by once it is known.
class EnterExitOnly : public Behaviour {
public:
    explicit EnterExitOnly(std::vector<std::string>* log) : _log(log) {}
    void OnTriggerEnter(Collider&) override { _log->push_back("only:TriggerEnter"); }
    void OnTriggerExit(Collider&) override { _log->push_back("only:TriggerExit"); }

private:
    std::vector<std::string>* _log;
};

TEST_F(TriggerContactTest, AComponentWithoutAStayHandlerStillHearsEnterAndExitAndTheOthersEveryStay) {
    MakeTileAndCleaner(0.0f);
    cleaner->GetGameObject().AddComponent<EnterExitOnly>(&calls);
    Record(cleaner, "cleaner2");
    Step(4);
    EXPECT_EQ(CountOf("only:TriggerEnter"), 1);
    EXPECT_EQ(CountOf("cleaner:TriggerStay:tile"), 3);
    EXPECT_EQ(CountOf("cleaner2:TriggerStay:tile"), 3);
    EXPECT_EQ(CountOf("tile:TriggerStay:cleaner"), 3);
    tile->SetEnabled(false); // the side still in the world hears the exit
    Step(1);
    EXPECT_EQ(CountOf("only:TriggerExit"), 1);
}

TEST_F(TriggerContactTest, SwitchingOffTheTriggerFlagEndsTheTriggerContactAtTheNextStep) {
    MakeTileAndCleaner(0.0f);
    tile->SetIsTrigger(false); // a solid static box: only the sphere makes it a trigger pair
    Step(2);
    ASSERT_EQ(CountOf("cleaner:TriggerStay:tile"), 1);
    calls.clear();
    // A kinematic solid against a static solid is no contact at all.
    cleaner->SetIsTrigger(false);
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"tile:TriggerExit:cleaner", "cleaner:TriggerExit:tile"}));
    calls.clear();
    cleaner->SetIsTrigger(true);
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"tile:TriggerEnter:cleaner", "cleaner:TriggerEnter:tile"}));
}

TEST_F(TriggerContactTest, TheLayerMatrixFiltersPairs) {
    MakeTileAndCleaner(0.0f);
    tile->GetGameObject().SetLayer(8);
    cleaner->GetGameObject().SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Step(3);
    EXPECT_TRUE(calls.empty());
    Physics::IgnoreLayerCollision(9, 8, false);
    Step(1);
    EXPECT_EQ(CountOf("tile:TriggerEnter:cleaner"), 1);
    calls.clear();
    Physics::IgnoreLayerCollision(8, 9);
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"tile:TriggerExit:cleaner", "cleaner:TriggerExit:tile"}));
}

TEST_F(TriggerContactTest, DisabledComponentsHearNothingButTheirColliderStillCollides) {
    MakeTileAndCleaner(0.0f);
    auto* quiet = Record(tile, "quiet");
    quiet->SetEnabled(false);
    Step(2);
    EXPECT_EQ(CountOf("quiet:TriggerEnter:cleaner"), 0);
    EXPECT_EQ(CountOf("quiet:TriggerStay:cleaner"), 0);
    EXPECT_EQ(CountOf("tile:TriggerStay:cleaner"), 1);
    EXPECT_EQ(CountOf("cleaner:TriggerStay:tile"), 1);
}

TEST_F(TriggerContactTest, ATriggerUnderABodyReportsToTheColliderObjectAndThenTheBodyObject) {
    GameObject* root = Object("root", Vector3::Zero());
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* child = Object("child", Vector3::Zero(), &root->GetTransform());
    auto* pickup = Sphere(child, 0.5f, true);
    auto* item = Box("item", Vector3(0.5f, 0, 0), Vector3::One(), true);
    Record(item, "item");
    Record(pickup, "child");
    root->AddComponent<ContactRecorder>("root", &calls);
    Step(1);
    // The pickup sphere is the older collider: its side goes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"child:TriggerEnter:item", "root:TriggerEnter:item",
                                               "item:TriggerEnter:child"}));
    // A kinematic body's child follows the moving parent.
    calls.clear();
    root->GetTransform().SetPosition(Vector3(5, 0, 0));
    Step(1);
    EXPECT_EQ(CountOf("item:TriggerExit:child"), 1);
}

} // namespace
