#pragma once
// Engine-internal: the state of one tween, kept in the tween manager's pool. Records
// are reused, so handles name them by slot and generation; what a record allocates
// (closures, a shake's path, a sequence's items) is allocated when the tween is made,
// never while it steps.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace engine::detail {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

enum class TweenState : uint8_t { Free, Active, Completed, Killed };
enum class TweenKind : uint8_t { Value, Shake, Sequence };
enum class TweenClock : uint8_t { Scaled, Unscaled, Custom };

// Reads and writes one tweened value; from is read when the tween starts. What a step
// uses comes first.
template <class T> struct Accessor {
    T from{};
    T to{};
    std::function<void(T)> set;
    std::function<T()> get;
};

// A fade: only alpha moves, the colour channels are read afresh at every step.
struct AlphaAccessor {
    float from = 0;
    float to = 0;
    std::function<void(Color)> set;
    std::function<Color()> get;
};

using ValueAccess = std::variant<std::monostate, Accessor<float>, Accessor<int>, Accessor<Vector2>,
                                 Accessor<Vector3>, Accessor<Color>, Accessor<Quaternion>, AlphaAccessor>;

// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
    double start = 0;
    double length = 0;       // delay plus every loop of the nested tween; 0 for a callback
    uint32_t slot = kNoSlot; // nested tween, or kNoSlot for a callback
    uint32_t callback = 0;   // index into the sequence's callbacks
};

// The fields every step reads come first, to share the record's first cache lines.
struct TweenRecord {
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Value;
    TweenClock clock = TweenClock::Scaled;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool paused = false;
    bool advanced = false;  // has made its first step
    bool started = false;   // start values are read (after the delay)
    bool cycleDone = false; // nested: reached its end in the parent's current pass
    bool hasTarget = false; // writes to targetId, and stops when it is freed
    bool hasKey = false;    // found by KillAll(keyId), and stops when it is freed
    bool hasLink = false;   // killed when linkId is destroyed
    bool unowned = false;   // functions with no object behind them: needs a target or link
    bool relative = false;
    TweenState lastOutcome = TweenState::Free; // kept after the record is freed, until reuse
    int loops = 1;                             // -1: infinite
    float overshoot = kDefaultOvershoot;
    uint32_t parent = kNoSlot;
    uint32_t generation = 0;
    double delay = 0;
    double duration = 0; // one cycle; a sequence's is the end of its last item
    double elapsed = 0;  // local time, delay included
    const Clock* customClock = nullptr;

    ValueAccess value;
    std::function<void()> onUpdate;

    ObjectId targetId;
    ObjectId keyId;
    ObjectId linkId;
    CancellationTokenRegistration linkRegistration;

    // Shake: path points as offsets from the start value; the first and last are zero.
    std::vector<Vector3> path;

    // Sequence: items sorted by start (stable), the callbacks they name, the Join point.
    std::vector<SequenceItem> items;
    std::vector<std::function<void()>> callbacks;
    double lastStart = 0;

    std::function<void()> onComplete;
    std::function<void()> onKill;

    std::shared_ptr<TaskState<void>> completion;
    std::vector<CancellationTokenRegistration> awaitRegistrations;

    bool IsInfinite() const { return loops < 0; }
    // Delay plus every loop; only for finite tweens.
    double FullLength() const { return delay + duration * loops; }
};

} // namespace engine::detail
