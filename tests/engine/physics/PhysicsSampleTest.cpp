// The physics sample: a capsule character steered by a scripted "Move" value walks
// across a floor into a trigger box and out again, printing its contact log, while a
// thrown box lands and comes to rest.

#include "engine/core/InputActions.h"
#include "engine/core/InputSystem.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace engine;
using namespace physics_test;

namespace {

// Walks along the stick vector at a constant speed and falls towards the ground.
class SampleWalker : public Behaviour {
public:
    static constexpr float Speed = 3.0f;
    static constexpr float FallSpeed = 7.35f;

protected:
    void Awake() override {
        _cc = GetGameObject().GetComponent<CharacterController>();
        auto* input = GetGameObject().GetComponent<PlayerInput>();
        input->OnActionTriggered.Add(*this, [this](const InputAction& a) {
            if (a.Name() == PlayerInput::MoveActionName) _move = a.ReadValue<Vector2>();
        });
    }
    void Update() override {
        const Vector3 dir = Vector3(_move.x, 0, _move.y).Normalized();
        _cc->Move(dir * (Speed * Time::DeltaTime()));
    }
    void FixedUpdate() override { _cc->Move(Vector3(0, -FallSpeed * Time::DeltaTime(), 0)); }

private:
    CharacterController* _cc = nullptr;
    Vector2 _move;
};

class PhysicsSampleTest : public PhysicsTest {};

TEST_F(PhysicsSampleTest, ACharacterWalksIntoATriggerBoxAndAThrownBoxComesToRest) {
    Box("floor", Vector3(0, -0.5f, 0), Vector3(30, 1, 30), false);
    auto* zone = Box("zone", Vector3(4, 0.5f, 0), Vector3(2, 1, 2), true);
    Record(zone, "zone");

    GameObject* hero = Object("hero", Vector3(0, 0.5f, 0));
    auto* cc = hero->AddComponent<CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(1.2f);
    cc->SetCenter(Vector3(0, 0.6f, 0));
    hero->AddComponent<PlayerInput>();
    hero->AddComponent<SampleWalker>();
    Record(cc, "hero");

    GameObject* crate = Object("crate", Vector3(-3, 2, 0));
    auto* rb = crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    rb->SetDrag(0.3f);
    rb->AddForce(Vector3(-1, 2, 1), ForceMode::Impulse);
    Record(crate->GetComponent<BoxCollider>(), "crate");

    // The stick is pushed right for 3 s (9 units at speed 3), then released.
    InputSystem::SetControlValue(InputSystem::LeftStickPath, Vector2(1, 0));
    Step(150);
    InputSystem::SetControlValue(InputSystem::LeftStickPath, Vector2(0, 0));
    Step(50);

    // What the hero and the crate heard, with runs of the same line (the Stays) folded.
    for (const std::string who : {"hero:", "crate:"}) {
        std::vector<std::string> lines;
        for (const auto& c : calls) {
            if (c.rfind(who, 0) == 0) lines.push_back(c);
        }
        for (std::size_t i = 0; i < lines.size();) {
            std::size_t j = i;
            while (j < lines.size() && lines[j] == lines[i])
                ++j;
            std::cout << lines[i] << (j - i > 1 ? " x" + std::to_string(j - i) : std::string()) << "\n";
            i = j;
        }
    }

    const Vector3 p = hero->GetTransform().Position();
    EXPECT_NEAR(p.x, 9.0f, 0.1f);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(p.y, cc->SkinWidth(), 0.02f);
    // The zone spans x 3..5; the capsule (radius 0.4) overlaps it for x in 2.6..5.4.
    EXPECT_EQ(CountOf("zone:TriggerEnter:hero"), 1);
    EXPECT_EQ(CountOf("hero:TriggerEnter:zone"), 1);
    EXPECT_EQ(CountOf("zone:TriggerExit:hero"), 1);
    EXPECT_EQ(CountOf("hero:TriggerExit:zone"), 1);
    // 2.8 units at 3 per second: 0.93 s, about 47 fixed steps, one of them the Enter.
    EXPECT_NEAR(CountOf("hero:TriggerStay:zone"), 46, 2);
    // The crate landed on the floor (once) and rests there.
    EXPECT_EQ(CountOf("crate:CollisionEnter:floor"), 1);
    EXPECT_EQ(CountOf("crate:CollisionExit:floor"), 0);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_LT(rb->Velocity().Magnitude(), 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
}

} // namespace
