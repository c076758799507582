// A collider that leaves the world in its first callback of a step hears nothing more in
// that step, with a trigger contact and a collision contact due in the same step; the
// other side hears the Exit of what it had entered.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };

// Logs as "item:Kind:other" and takes its collider out of the world at the first callback.
class LeaveOnFirstContact : public Behaviour {
public:
    LeaveOnFirstContact(std::vector<std::string>* log, Leave how) : _log(log), _how(how) {}

protected:
    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter:" + o.GetGameObject().Name()); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay:" + o.GetGameObject().Name()); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit:" + o.GetGameObject().Name()); }
    void OnCollisionEnter(Collision& c) override { Note("CollisionEnter:" + c.OtherGameObject->Name()); }
    void OnCollisionStay(Collision& c) override { Note("CollisionStay:" + c.OtherGameObject->Name()); }
    void OnCollisionExit(Collision& c) override { Note("CollisionExit:" + c.OtherGameObject->Name()); }

private:
    void Note(const std::string& what) {
        _log->push_back("item:" + what);
        if (_done) return;
        _done = true;
        auto* box = GetGameObject().GetComponent<BoxCollider>();
        switch (_how) {
        case Leave::DisableCollider:
            box->SetEnabled(false);
            break;
        case Leave::DeactivateObject:
            GetGameObject().SetActive(false);
            break;
        case Leave::DestroyObject:
            Object::Destroy(&GetGameObject());
            break;
        case Leave::DestroyCollider:
            Object::Destroy(box);
            break;
        }
    }
    std::vector<std::string>* _log;
    Leave _how;
    bool _done = false;
};

struct Case {
    const char* name;
    Leave how;
    bool zoneFirst; // the trigger zone's collider is older than the item's
    std::vector<std::string> firstFrame;
    std::vector<std::string> nextFrame;
};

TEST(ContactDisableTest, AColliderLeavingInItsFirstCallbackGetsNoFurtherCallbacksThatStep) {
    const std::vector<std::string> triggerFirst = {"zone:TriggerEnter:item", "item:TriggerEnter:zone"};
    const std::vector<std::string> collisionFirst = {"item:CollisionEnter:ground"};
    const std::vector<std::string> zoneExit = {"zone:TriggerExit:item"};
    // A destroyed collider is freed in the frame's destroy pass: the other side hears its
    // Exit there, while the collider can still be handed over.
    std::vector<std::string> triggerFirstDestroyed = triggerFirst;
    triggerFirstDestroyed.push_back("zone:TriggerExit:item");
    const Case cases[] = {
        {"disable, trigger first", Leave::DisableCollider, true, triggerFirst, zoneExit},
        {"deactivate, trigger first", Leave::DeactivateObject, true, triggerFirst, zoneExit},
        {"destroy object, trigger first", Leave::DestroyObject, true, triggerFirstDestroyed, {}},
        {"destroy collider, trigger first", Leave::DestroyCollider, true, triggerFirstDestroyed, {}},
        // The ground never heard its Enter, so it hears no Exit either.
        {"disable, collision first", Leave::DisableCollider, false, collisionFirst, {}},
        {"deactivate, collision first", Leave::DeactivateObject, false, collisionFirst, {}},
        {"destroy object, collision first", Leave::DestroyObject, false, collisionFirst, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls; // outlives the engine, which may still report
        HeadlessApp app(0.02);
        auto zone = [&] {
            auto* z = GameObject::Create("zone")->AddComponent<BoxCollider>();
            z->SetSize(Vector3(4, 4, 4));
            z->SetIsTrigger(true);
            z->GetGameObject().AddComponent<ContactRecorder>("zone", &calls);
        };
        if (c.zoneFirst) zone();
        GameObject* item = GameObject::Create("item");
        item->GetTransform().SetPosition(Vector3(0, 0.15f, 0)); // resting on the ground
        item->AddComponent<Rigidbody>();
        item->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f, 0.3f, 0.3f));
        item->AddComponent<LeaveOnFirstContact>(&calls, c.how);
        item->AddComponent<ContactRecorder>("item2", &calls); // same object, after the leaver
        auto* ground = GameObject::Create("ground")->AddComponent<BoxCollider>();
        ground->GetTransform().SetPosition(Vector3(0, -0.5f, 0));
        ground->SetSize(Vector3(10, 1, 10));
        ground->GetGameObject().AddComponent<ContactRecorder>("ground", &calls);
        if (!c.zoneFirst) zone();
        app.Step(1);
        EXPECT_EQ(calls, c.firstFrame);
        calls.clear();
        app.Step(1);
        EXPECT_EQ(calls, c.nextFrame);
    }
}

} // namespace
