#pragma once
// Base of every engine object (game objects and components). Each object holds a
// generation-checked slot so that Ref<T> can tell, without owning it, whether the
// object still exists. Destroy only marks: the object lives until the destroy pass
// at the end of the frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Prefab;

// A slot index plus its generation. Serial is the creation order, never reused.
struct ObjectId {
    uint32_t Index = 0;
    uint32_t Generation = 0;
    uint64_t Serial = 0;
    friend bool operator==(const ObjectId& a, const ObjectId& b) {
        return a.Index == b.Index && a.Generation == b.Generation;
    }
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return _name; }
    void SetName(std::string n) { _name = std::move(n); }
    ObjectId InstanceId() const { return _id; }
    uint64_t CreationSerial() const { return _id.Serial; }

    // Marked now, destroyed in the destroy pass of this frame (or after the delay, in
    // engine time). Null is ignored.
    static void Destroy(Object* o, float delaySeconds = 0);
    // Tools and tests only: runs the destroy sequence at once.
    static void DestroyImmediate(Object* o);
    static GameObject* Instantiate(const Prefab& p, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    template <class T> static T* Instantiate(const Prefab& p, Transform* parent = nullptr);
    // Builds the template with its root inactive, so none of its components wakes (no Awake
    // or OnEnable) until the root is activated: the template's objects as data to read.
    static GameObject* InstantiateInactive(const Prefab& p, Transform* parent = nullptr);
    template <class T> static T* FindFirstObjectByType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsByType(bool includeInactive = false);
    static void DontDestroyOnLoad(GameObject* root);

    // True once Destroy was called (the object may still be alive until the pass).
    bool IsDestroyPending() const { return _destroyPending; }
    // Liveness of an id: false once the object's memory was freed.
    static bool IsAlive(const ObjectId& id);

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class DestroyPass;
    friend class Engine;
    friend class GameObject;
    friend class Component;
    ObjectId _id;
    bool _destroyPending = false;

protected:
    // The player loop's per-walk flags of a component, kept next to the vtable pointer so
    // that a walk touches one cache line per component before the call.
    struct LoopFlags {
        bool started = false;
        bool onEnableCalled = false; // OnEnable ran and OnDisable has not yet
        bool noUpdate = false;       // set by the default hooks: off the list
        bool noFixedUpdate = false;
        bool noLateUpdate = false;
        bool noTriggerStay = false; // the contact hooks' defaults, the same way
        bool noCollisionStay = false;
    };
    LoopFlags _loop;

private:
    std::string _name;
};

// Number of objects alive (tests check that teardown frees everything).
int LiveObjectCount();

} // namespace engine
