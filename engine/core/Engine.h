#pragma once
// The engine: runs frames in the fixed order of LoopPhase.h, keeps the components'
// update lists, the modules, the scenes and the destroy queue. One runs at a time.

#include "engine/core/Backend.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/EngineModule.h"
#include "engine/core/LoopPhase.h"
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
struct WorldState;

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
    WorldState& World() { return *_world; }
    void RegisterAwake(Component& c);
    void QueueStart(Component& c);
    void Unregister(Component& c);
    void QueueDestroy(Object& o, float delay);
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

    DestroyQueue _destroyQueue;
    std::vector<BackendEvent> _events;
    std::unique_ptr<WorldState> _world;
};

} // namespace engine
