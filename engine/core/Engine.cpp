/*
 * Drives the program frame by frame: RunFrame polls the backend, advances the clocks, delivers
 * events, then runs phase callbacks and component hooks in a fixed order. Components sit as raw
 * pointers in several lists. While _walking is above zero, entries are set to null instead of
 * erased, so indices hold, and CompactLists removes the nulls once the outermost walk ends.
 * Exceptions that Walk catches from a hook are logged and the walk goes on with the next
 * component.
 */
#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(Backend& backend) : _backend(backend) {
    // Thrown before g_engine is touched, and a constructor that throws runs no destructor, so the
    // running engine stays in place.
    if (g_engine != nullptr) throw InvalidOperationError("An engine is already running");
    g_engine = this;
    _world = std::make_unique<WorldState>();
    // These two come first in the list, so Shutdown, which goes through it from the back, reaches
    // them last.
    for (const char* name : {"SystemScene", "DontDestroyOnLoad"}) {
        _world->scenes.push_back(std::unique_ptr<Scene>(new Scene(name, _world->nextHandle++)));
        _world->scenes.back()->_loaded = true;
    }
    _world->active = _world->scenes[0].get();
    Time::ResetForTests();
    Application::SetPlaying(true);
    // The first frame measures its delta from this reading.
    _lastNow = _backend.NowSeconds();
}

Engine::~Engine() {
    // Scenes are unloaded while the modules, the world and g_engine still stand: the destroy pass
    // calls Engine::Get(), which throws once g_engine is null.
    Shutdown();
    // Modules go in reverse order of creation: later ones may use earlier ones.
    for (auto it = _moduleOrder.rbegin(); it != _moduleOrder.rend(); ++it)
        _modules.erase(*it);
    _world.reset();
    Application::SetPlaying(false);
    g_engine = nullptr;
}

Engine& Engine::Get() {
    if (g_engine == nullptr) throw InvalidOperationError("No engine is running");
    return *g_engine;
}

Engine* Engine::TryGet() {
    return g_engine;
}

void Engine::AddPhaseCallback(LoopPhase phase, std::function<void()> fn) {
    _phases[static_cast<int>(phase)].push_back(std::move(fn));
}

void Engine::RunPhase(LoopPhase p) {
    auto& list = _phases[static_cast<int>(p)];
    // The size is read again on each turn, so a callback added to the running phase still runs in
    // this pass, after the others.
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            list[i]();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

// Enters the component in every hook list without asking what it overrides; the first walk that
// calls a default hook drops it from that list.
void Engine::RegisterAwake(Component& c) {
    _all.push_back(&c);
    _update.push_back(&c);
    _fixed.push_back(&c);
    _late.push_back(&c);
}

void Engine::QueueStart(Component& c) {
    // Keeps a component from waiting in the queue twice and from starting twice, however often
    // this is called.
    if (c._inStartQueue || c._loop.started) return;
    c._inStartQueue = true;
    _start.push_back(&c);
}

// The pointers stay in the lists until PurgeLists, which must therefore run before the component
// is freed.
void Engine::Unregister(Component& c) {
    c._unregistered = true;
    _purgePending = true;
}

void Engine::PurgeLists() {
    if (!_purgePending) return;
    _purgePending = false;
    auto gone = [](Component* c) { return c == nullptr || c->_unregistered; };
    // Walks null entries out instead; purging mid-walk would shift their indices.
    if (_walking > 0) {
        for (auto* list : {&_all, &_update, &_fixed, &_late, &_start}) {
            for (auto& c : *list) {
                if (c != nullptr && c->_unregistered) c = nullptr;
            }
        }
        // Tells CompactLists that nulls are waiting for the walk to end.
        _listsDirty = true;
        return;
    }
    for (auto* list : {&_all, &_update, &_fixed, &_late, &_start})
        std::erase_if(*list, gone);
}

void Engine::CompactLists() {
    // Walks can nest. An inner one ends with _walking still at 1 and leaves the lists alone; the
    // outermost brings it to 0 and compacts.
    if (!_listsDirty || _walking > 0) return;
    _listsDirty = false;
    for (auto* list : {&_all, &_update, &_fixed, &_late, &_start}) {
        std::erase(*list, nullptr);
    }
}

namespace {

// Components lie scattered on the heap: asking for a component a few entries ahead
// overlaps its cache misses with the calls before it. A hint never faults, so a null
// entry costs nothing; integer arithmetic keeps it free of pointer offsets on null.
constexpr std::size_t kPrefetchAhead = 8;

inline void PrefetchComponent(const Component* c) {
#if defined(__GNUC__)
    const auto at = reinterpret_cast<std::uintptr_t>(c);
    __builtin_prefetch(reinterpret_cast<const void*>(at));
    // A second hint for the part of the component beyond the first cache line on common
    // processors.
    __builtin_prefetch(reinterpret_cast<const void*>(at + 64));
#else
    (void)c;
#endif
}

} // namespace

// Hook and Skipped must belong together: pairing Update with noLateUpdate would drop components by
// the wrong flag.
template <void (Component::*Hook)(), bool Object::LoopFlags::*Skipped>
void Engine::Walk(std::vector<Component*>& list) {
    ++_walking;
    // Fixed at the start, so a component that wakes during the walk is appended and gets its first
    // turn in the next one.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // In bounds: entries leave a list only after the walk.
        if (i + kPrefetchAhead < n) PrefetchComponent(list[i + kPrefetchAhead]);
        Component* c = list[i];
        // OnEnable ran and OnDisable has not: enabled and active in the hierarchy.
        if (c == nullptr || !c->_loop.started || !c->_loop.onEnableCalled) continue;
        try {
            (c->*Hook)();
        } catch (const std::exception& e) {
            Debug::LogException(e, c);
        } catch (...) {
            Debug::LogException(std::current_exception(), c);
        }
        // The default hook marks components that do not override it; drop them.
        if (list[i] == c && c->_loop.*Skipped) {
            // The test compares the slot before reading the flag because a destroy pass run from
            // inside the hook nulls the slot and frees c, whose memory must then not be read.
            list[i] = nullptr;
            _listsDirty = true;
        }
    }
    --_walking;
    CompactLists();
}

// Runs ahead of the fixed steps and Update, so what is queued by then starts before its first
// hook. A component queued later, say from Update, is passed over by this frame's LateUpdate,
// since Walk requires started, and starts in the next frame.
void Engine::StartPass() {
    ++_walking;
    // Index loop over a growing list: components woken during the pass start in it too.
    for (std::size_t i = 0; i < _start.size(); ++i) {
        Component* c = _start[i];
        if (c == nullptr) continue;
        // Slot and queue flag are cleared before the checks, so a component passed over below can
        // be queued again.
        _start[i] = nullptr;
        _listsDirty = true;
        c->_inStartQueue = false;
        if (c->_loop.started || c->_unregistered) continue;
        if (!c->_enabled || !c->_gameObject->_activeInHierarchy) continue; // re-queued at its next OnEnable
        // Set before the call, so QueueStart from inside Start is refused and a Start that fails
        // is not tried again.
        c->_loop.started = true;
        Lifecycle::Call(*c, &Component::Start);
    }
    --_walking;
    CompactLists();
}

void Engine::FixedSteps() {
    auto& t = Time::Internal();
    const double step = t.fixedDeltaTime;
    // The extra step covers time left over from earlier frames. A maximum delta of 0.25 with a
    // step of 0.125 allows 2 + 1 = 3 steps.
    const int maxSteps = static_cast<int>(std::ceil(Time::MaximumDeltaTime() / step)) + 1;
    int steps = 0;
    // Step times are products of the step count, compared with a small tolerance.
    while (static_cast<double>(t.fixedStepCount + 1) * step <= t.scaledTime + 1e-9) {
        if (steps == maxSteps) {
            // Catch-up is capped: drop the steps that cannot be run.
            t.fixedStepCount = static_cast<int64_t>(std::floor((t.scaledTime + 1e-9) / step));
            break;
        }
        ++steps;
        ++t.fixedStepCount;
        t.fixedTime = static_cast<double>(t.fixedStepCount) * step;
        t.inFixedStep = true;
        Walk<&Component::FixedUpdate, &Object::LoopFlags::noFixedUpdate>(_fixed);
        RunPhase(LoopPhase::FixedUpdate);
        RunPhase(LoopPhase::FixedContacts);
        t.inFixedStep = false;
    }
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !Application::QuitRequested(); ++i)
        RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        // False needs no second look, since pred has just failed.
        if (Application::QuitRequested()) return false;
        RunFrame();
    }
    // Reached after the last frame, so a condition met by that frame still counts. With maxFrames
    // 0 no frame runs and this is the only check.
    return pred();
}

void Engine::RunFrame() {
    if (_shutdown) return;
    auto& t = Time::Internal();
    t.frameCount = _frame;
    t.loopFrame = _frame;

    _events.clear();
    const bool keepRunning = _backend.PollEvents(_events);
    const double now = _backend.NowSeconds();
    double raw = now - _lastNow;
    _lastNow = now;
    // Written as a negated test so that it catches NaN as well as a clock that ran backwards.
    if (!(raw >= 0)) raw = 0;
    // Keeps a long stall from becoming one huge step. With a maximum of 0.25, a raw delta of 5 is
    // cut to 0.25 while realDeltaTime keeps 5; a timeScale of 0.5 then makes deltaTime 0.125.
    const float clamped = static_cast<float>(std::min<double>(raw, Time::MaximumDeltaTime()));
    t.realDeltaTime = static_cast<float>(raw);
    t.realtime = now;
    t.unscaledDeltaTime = clamped;
    t.deltaTime = clamped * t.timeScale;
    t.unscaledTime += clamped;
    // Fixed steps and delayed destruction both measure against this clock, so a timeScale of 0
    // holds both.
    t.scaledTime += t.deltaTime;

    for (const auto& e : _events) {
        switch (e.Type) {
        case BackendEvent::Kind::Pause:
            DispatchPause(e.Flag);
            break;
        case BackendEvent::Kind::Focus:
            DispatchFocus(e.Flag);
            break;
        case BackendEvent::Kind::Quit:
            // This frame carries on; RunFrames and RunUntil look at the request only between
            // frames.
            Application::Quit(0);
            break;
        default:
            break;
        }
    }
    // Comes after the clock has moved, so objects now due are already marked during this frame's
    // hooks and are freed by the pass below.
    _destroyQueue.QueueDue(t.scaledTime);

    RunPhase(LoopPhase::EarlyUpdate);
    StartPass();
    FixedSteps();
    RunPhase(LoopPhase::InputDispatch);
    Walk<&Component::Update, &Object::LoopFlags::noUpdate>(_update);
    RunPhase(LoopPhase::UpdateContinuations);
    RunPhase(LoopPhase::Tweens);
    Walk<&Component::LateUpdate, &Object::LoopFlags::noLateUpdate>(_late);
    RunPhase(LoopPhase::PostLateUpdate);
    // Placed ahead of Layout and Render, so those phases no longer meet the destroyed objects.
    // Whatever is queued after this point waits for the next frame's pass.
    RunDestroyPass();
    RunPhase(LoopPhase::Layout);
    RunPhase(LoopPhase::Render);
    _backend.Present();
    RunPhase(LoopPhase::EndOfFrame);
    ++_frame;
    if (!keepRunning) Application::Quit(0);
}

void Engine::QueueDestroy(Object& o, float delay) {
    _destroyQueue.Add(o, delay, Time::ScaledTime());
}

void Engine::RunDestroyPass() {
    _destroyQueue.Run();
}

void Engine::DispatchPause(bool paused) {
    // Set before the callbacks, so they run with the new state in place.
    Application::SetPaused(paused);
    ++_walking;
    const std::size_t n = _all.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Unlike Walk, this does not ask whether the component has started or is enabled. Null
        // slots belong to components destroyed during a walk.
        if (Component* c = _all[i]) Lifecycle::Guarded(*c, [&] { c->OnApplicationPause(paused); });
    }
    --_walking;
    CompactLists();
}

void Engine::DispatchFocus(bool focused) {
    Application::SetFocused(focused);
    ++_walking;
    // As in DispatchPause, components that wake during the loop are not told of this change.
    const std::size_t n = _all.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = _all[i]) Lifecycle::Guarded(*c, [&] { c->OnApplicationFocus(focused); });
    }
    --_walking;
    CompactLists();
}

void Engine::Shutdown() {
    if (_shutdown) return;
    // Raised before any callback, so a nested call returns at once, as does the destructor's call
    // after an explicit Shutdown.
    _shutdown = true;
    ++_walking;
    const std::size_t n = _all.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Everyone hears of the quit before the first scene is unloaded, so a callback can still
        // reach objects in other scenes.
        if (Component* c = _all[i]) Lifecycle::Guarded(*c, [&] { c->OnApplicationQuit(); });
    }
    --_walking;
    CompactLists();
    // Unload in reverse load order, the system scenes last.
    for (std::size_t i = _world->scenes.size(); i-- > 0;) {
        Scene& s = *_world->scenes[i];
        for (auto* root : s.GetRootGameObjects())
            Object::Destroy(root);
        // Destroy above only queues the roots; the pass frees them here, scene by scene, which
        // keeps the reverse order.
        RunDestroyPass();
    }
}

} // namespace engine
