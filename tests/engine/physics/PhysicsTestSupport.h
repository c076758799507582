#pragma once
// A headless engine at one fixed step (0.02 s) per frame, helpers that build colliders
// and bodies, and a component that logs every contact callback it receives.

#include "engine/core/Kernel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Logs "tag:Kind:otherObject" for every contact callback.
class ContactRecorder : public Behaviour {
public:
    ContactRecorder(std::string tag, std::vector<std::string>* log) : _tag(std::move(tag)), _log(log) {}

    // Runs after the entry is logged (kind is e.g. "TriggerEnter").
    std::function<void(ContactRecorder&, const std::string& kind)> onContact;
    Collision lastCollision;

    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(Collision& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay(Collision& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit(Collision& c) override { NoteCollision("CollisionExit", c); }

private:
    void Note(const std::string& kind, Collider& other) {
        _log->push_back(_tag + ":" + kind + ":" + other.GetGameObject().Name());
        if (onContact) onContact(*this, kind);
    }
    void NoteCollision(const std::string& kind, Collision& c) {
        lastCollision = c;
        Note(kind, *c.OtherCollider);
    }

    std::string _tag;
    std::vector<std::string>* _log;
};

class PhysicsTest : public testing_support::EngineFixture {
protected:
    PhysicsTest() : EngineFixture(0.02) {}
    // The engine goes first: its teardown may still report to recorders writing to calls.
    ~PhysicsTest() override { Shutdown(); }
    // A handler that threw is caught and logged by the engine: no test expects one.
    void TearDown() override { EXPECT_EQ(log.Count(LogType::Error), 0); }

    static GameObject* Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->GetTransform().SetPosition(position);
        return g;
    }
    static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger) {
        auto* box = Object(name, position)->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static SphereCollider* Sphere(GameObject* g, float radius, bool trigger) {
        auto* s = g->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        s->SetIsTrigger(trigger);
        return s;
    }
    // A sphere on its own kinematic body.
    static SphereCollider* KinematicSphere(const std::string& name, Vector3 position, float radius,
                                           bool trigger) {
        GameObject* g = Object(name, position);
        g->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return Sphere(g, radius, trigger);
    }
    ContactRecorder* Record(Component* on, const std::string& tag) {
        return on->GetGameObject().AddComponent<ContactRecorder>(tag, &calls);
    }
    int CountOf(const std::string& entry) const {
        int n = 0;
        for (const auto& e : calls)
            n += e == entry ? 1 : 0;
        return n;
    }
    static PhysicsWorld& World() { return PhysicsWorld::Get(); }

    std::vector<std::string> calls;
};

} // namespace physics_test
