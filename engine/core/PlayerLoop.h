#pragma once
// One frame of the engine, in a fixed order:
//   poll and time -> Start pass -> fixed steps (FixedUpdate, simulate, contacts) ->
//   input dispatch -> Update -> update-phase continuations -> tweens -> LateUpdate ->
//   destroy pass -> layout and render -> end-of-frame continuations.
// Engine modules (tasks, physics, tweens, UI) plug their work into the phases.

#include "engine/core/Backend.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

enum class LoopPhase {
    EarlyUpdate,   // after polling, before the Start pass (input state)
    FixedUpdate,   // inside each fixed step, after the FixedUpdate callbacks (simulation)
    FixedContacts, // inside each fixed step, after the simulation (contact dispatch)
    InputDispatch, // pointer and control dispatch
    UpdateContinuations,
    Tweens,
    PostLateUpdate, // after LateUpdate, before the destroy pass
    Layout,         // after the destroy pass
    Render,
    EndOfFrame,
    Count
};

// State an engine module keeps for the lifetime of one Engine.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

class Engine {
public:
    explicit Engine(Backend& backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get(); // throws InvalidOperationError when no engine runs
    static Engine* TryGet();

    void RunFrame();
    // Runs up to `frames` frames, stopping early once the application asked to quit.
    void RunFrames(int frames);
    // Runs frames until `pred` holds (checked before each), at most `maxFrames`, stopping
    // early on a quit request; answers `pred` at the end.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames);
    int64_t FrameCount() const { return _frame; }
    Backend& GetBackend() { return _backend; }
    // This frame's backend events, as polled at its start.
    const std::vector<BackendEvent>& FrameEvents() const { return _events; }

    // Adds work to a phase; runs in the order added.
    void AddPhaseCallback(LoopPhase phase, std::function<void()> fn);

    // The module of type T, created on first use with T(Engine&).
    template <class T> T& Module() {
        auto it = _modules.find(std::type_index(typeid(T)));
        if (it != _modules.end()) return static_cast<T&>(*it->second);
        auto m = std::make_unique<T>(*this);
        T& ref = *m;
        _modules.emplace(std::type_index(typeid(T)), std::move(m));
        _moduleOrder.push_back(std::type_index(typeid(T)));
        return ref;
    }

    // Sends OnApplicationQuit and unloads every scene. Idempotent.
    void Shutdown();

    // Engine-internal, used by the object model.
    struct WorldState& World() {
        return *_world;
    }
    void RegisterAwake(Component& c);
    void QueueStart(Component& c);
    void Unregister(Component& c);
    void QueueDestroy(class Object& o, float delay);
    void RunDestroyPass();
    void PurgeLists();
    void DispatchPause(bool paused);
    void DispatchFocus(bool focused);

private:
    void RunPhase(LoopPhase p);
    void StartPass();
    void FixedSteps();
    template <void (Component::*Hook)(), bool Object::LoopFlags::*Skipped>
    void Walk(std::vector<Component*>& list);
    void CompactLists();

    Backend& _backend;
    int64_t _frame = 0;
    double _lastNow = 0;
    bool _shutdown = false;
    // A deque: a callback may add callbacks to its own phase without moving itself.
    std::deque<std::function<void()>> _phases[static_cast<int>(LoopPhase::Count)];
    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> _modules;
    std::vector<std::type_index> _moduleOrder;

    // Components in Awake order; nulls are removed after each walk.
    std::vector<Component*> _all, _update, _fixed, _late, _start;
    bool _listsDirty = false;
    bool _purgePending = false;
    int _walking = 0;

    std::vector<std::pair<ObjectId, Object*>> _destroyQueue;
    struct Delayed {
        ObjectId id;
        Object* obj;
        double at;
    };
    std::vector<Delayed> _delayed;
    std::vector<BackendEvent> _events;
    std::unique_ptr<struct WorldState> _world;
};

} // namespace engine
