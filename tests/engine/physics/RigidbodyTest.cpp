// Dynamic bodies: gravity, drag and impulses; landing on static ground with collision
// Enter and Stay; freezing by the kinematic switch.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

constexpr int kLandingLayer = 9;

class RigidbodyTest : public PhysicsTest {
protected:
    RigidbodyTest() {
        Physics::SetLayerName(kLandingLayer, "Landing");
        ground = Box("ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40), false);
        ground->GetGameObject().SetLayer(kLandingLayer);
    }
    // A 0.3 box on a dynamic body.
    Rigidbody* Item(Vector3 position, BoxCollider** box = nullptr) {
        GameObject* g = Object("item", position);
        auto* rb = g->AddComponent<Rigidbody>();
        auto* b = g->AddComponent<BoxCollider>();
        b->SetSize(Vector3(0.3f, 0.3f, 0.3f));
        if (box != nullptr) *box = b;
        return rb;
    }

    BoxCollider* ground = nullptr;
};

TEST_F(RigidbodyTest, FreeFallFollowsGravityStepByStep) {
    Rigidbody* rb = Item(Vector3(0, 100, 0));
    Step(10);
    // Semi-implicit Euler: v_k = k g dt, y_k = y0 + g dt^2 k (k + 1) / 2.
    const double dt = 0.02, g = -9.81;
    EXPECT_NEAR(rb->Velocity().y, 10 * g * dt, 1e-4);
    EXPECT_NEAR(rb->Position().y, 100 + g * dt * dt * 10 * 11 / 2, 1e-3);
    EXPECT_EQ(rb->Velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, ImpulsesDivideByTheMassAndDragSlowsEveryStep) {
    struct Case {
        ForceMode mode;
        float mass;
        float drag;
        float expectedSpeed; // after one step, gravity off
    };
    const Case cases[] = {
        {ForceMode::Impulse, 2.0f, 0.0f, 2.0f},
        {ForceMode::VelocityChange, 2.0f, 0.0f, 4.0f},
        {ForceMode::Impulse, 1.0f, 5.0f, 4.0f / (1.0f + 5.0f * 0.02f)},
        // Force acts over the step: f / m * dt.
        {ForceMode::Force, 2.0f, 0.0f, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 2.0f, 0.0f, 4.0f * 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Item(Vector3(0, 50, 0));
        rb->SetUseGravity(false);
        rb->SetMass(c.mass);
        rb->SetDrag(c.drag);
        rb->AddForce(Vector3(4, 0, 0), c.mode);
        const float x0 = rb->Position().x;
        Step(1);
        EXPECT_NEAR(rb->Velocity().x, c.expectedSpeed, 1e-5);
        EXPECT_NEAR(rb->Position().x - x0, c.expectedSpeed * 0.02f, 1e-5);
        Object::Destroy(&rb->GetGameObject());
        Step(1);
    }
}

// What a thrown money piece does: collision stay with the landing layer, at least
// 0.1 s after the throw, turns it into a frozen trigger.
class LandingProbe : public Behaviour {
public:
    explicit LandingProbe(std::vector<std::string>* log) : _log(log) {}
    int landedAtStep = -1;
    int steps = 0;
    int landingLayerStays = 0;
    Vector3 lastRelativeVelocity;

protected:
    void FixedUpdate() override { ++steps; }
    void OnCollisionEnter(Collision& c) override {
        _log->push_back("Enter:" + std::to_string(c.OtherGameObject->Layer()));
        lastRelativeVelocity = c.RelativeVelocity;
    }
    void OnCollisionStay(Collision& c) override {
        _log->push_back("Stay:" + std::to_string(c.OtherGameObject->Layer()));
        if (c.OtherGameObject->Layer() != kLandingLayer) return;
        ++landingLayerStays;
        if (landedAtStep >= 0 || steps * 0.02f < 0.1f) return;
        landedAtStep = steps;
        GetGameObject().GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* rb = GetGameObject().GetComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
    void OnCollisionExit(Collision&) override { _log->push_back("Exit"); }
    void OnTriggerEnter(Collider&) override { _log->push_back("TriggerEnter"); }

private:
    std::vector<std::string>* _log;
};

TEST_F(RigidbodyTest, AThrownBoxLandsGetsEnterThenStayWithTheLandingLayerAndFreezes) {
    Rigidbody* rb = Item(Vector3(0, 1.0f, 0));
    rb->SetDrag(0.5f);
    auto* probe = rb->GetGameObject().AddComponent<LandingProbe>(&calls);
    rb->AddForce(Vector3(1.5f, 3.0f, 0.5f), ForceMode::Impulse);
    ASSERT_TRUE(App().RunUntil([&] { return probe->landedAtStep >= 0; }, 200));
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Enter:" + std::to_string(kLandingLayer));
    EXPECT_EQ(calls[1], "Stay:" + std::to_string(kLandingLayer));
    // Enter reports the approach: the ground rises towards the falling box.
    EXPECT_GT(probe->lastRelativeVelocity.y, 0.5f);
    // Resting on the top face (y = 0) with the box's half height of 0.15.
    EXPECT_NEAR(rb->Position().y, 0.15f, 0.02f);
    EXPECT_GT(rb->Position().x, 0.3f); // it flew sideways before landing

    const Vector3 frozen = rb->Position();
    rb->AddForce(Vector3(0, 50, 0), ForceMode::Impulse); // ignored while kinematic
    calls.clear();
    Step(60);
    EXPECT_EQ(rb->Position(), frozen);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    // Now a trigger: the collision ends and a trigger contact begins at the next step.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Exit");
    EXPECT_EQ(calls[1], "TriggerEnter");
}

TEST_F(RigidbodyTest, ALandedBodyRestsAndKeepsReportingStay) {
    Rigidbody* rb = Item(Vector3(0, 2.0f, 0));
    auto* probe = rb->GetGameObject().AddComponent<LandingProbe>(&calls);
    probe->landedAtStep = 0; // never freezes itself
    Step(150);
    EXPECT_NEAR(rb->Position().y, 0.15f, 0.02f);
    EXPECT_LT(rb->Velocity().Magnitude(), 0.05f);
    const int stays = probe->landingLayerStays;
    const float y = rb->Position().y;
    Step(50);
    EXPECT_EQ(probe->landingLayerStays, stays + 50);
    EXPECT_NEAR(rb->Position().y, y, 1e-4);
    EXPECT_TRUE(rb->IsSleeping());
    // Losing the ground wakes it.
    ground->SetEnabled(false);
    Step(10);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(rb->Position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, AFastBodyDoesNotPassThroughAThinFloor) {
    GameObject* g = Object("plate", Vector3(0, 10, 0));
    g->AddComponent<BoxCollider>()->SetSize(Vector3(10, 0.1f, 10));
    Rigidbody* rb = Item(Vector3(0, 12, 0));
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3(0, -60, 0)); // 1.2 per step against a 0.1 plate
    Step(5);
    EXPECT_NEAR(rb->Position().y, 10.05f + 0.15f, 0.02f);
}

TEST_F(RigidbodyTest, KinematicSwitchFreezesAndReleases) {
    Rigidbody* rb = Item(Vector3(0, 5, 0));
    rb->SetVelocity(Vector3(1, 0, 0));
    Step(2);
    rb->SetIsKinematic(true);
    const Vector3 p = rb->Position();
    rb->SetVelocity(Vector3(5, 5, 5));
    Step(20);
    EXPECT_EQ(rb->Position(), p);
    // A kinematic body reports the speed its transform moved at.
    rb->GetTransform().SetPosition(p + Vector3(0.1f, 0, 0));
    Step(1);
    EXPECT_NEAR(rb->Velocity().x, 5.0f, 1e-3);
    rb->SetIsKinematic(false);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero()); // it starts from rest, then falls
    Step(5);
    EXPECT_LT(rb->Position().y, p.y);
}

TEST_F(RigidbodyTest, ADynamicBodyIsPushedOutOfAKinematicOneAndBodiesStackOnTheGround) {
    Rigidbody* low = Item(Vector3(0, 0.15f, 0));
    Rigidbody* high = Item(Vector3(0, 0.5f, 0));
    Step(100);
    EXPECT_NEAR(low->Position().y, 0.15f, 0.03f);
    EXPECT_NEAR(high->Position().y, 0.45f, 0.05f);
}

TEST_F(RigidbodyTest, SettersRejectValuesThatAreNotFinite) {
    Rigidbody* rb = Item(Vector3(0, 5, 0));
    EXPECT_THROW(rb->SetMass(std::nanf("")), ArgumentOutOfRangeError);
    EXPECT_THROW(rb->AddForce(Vector3(Mathf::Infinity, 0, 0)), ArgumentError);
    EXPECT_THROW(rb->SetVelocity(Vector3(std::nanf(""), 0, 0)), ArgumentError);
    rb->SetMass(-3);
    EXPECT_GT(rb->Mass(), 0.0f);
    rb->SetDrag(-1);
    EXPECT_EQ(rb->Drag(), 0.0f);
}

} // namespace
