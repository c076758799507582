#pragma once
// The tween manager: owns every tween of one engine and advances them in the tween
// phase of the frame (after the update-phase continuations, before LateUpdate).
//
// Timing: a tween made before the tween phase makes its first step in that frame; one
// made during the phase (in a tween callback) starts in the next frame. A tween ends
// when its elapsed time, summed in double from the frame deltas, reaches its length
// within 1e-6 s, and it then holds exactly its end value. A zero-duration tween
// completes at its first step, never inside the call that made it. Exceptions thrown
// by callbacks are logged and stepping goes on; a setter or getter that throws kills
// its tween.

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace engine {

class TweenManager final : public EngineModule {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's manager, made on first use.
    static TweenManager& Get();
    // The running engine's manager if one was made; never makes one.
    static TweenManager* Current();

    // Tweens alive outside sequences (a sequence counts once).
    int ActiveCount() const;
    // Kills every tween; with complete, each jumps to its end first. Returns how many.
    int KillAll(bool complete = false);
    // Kills the tweens that target or link to target, or hold a nested tween that does;
    // a game object also matches the tweens of its components (its transform's among
    // them). Returns how many.
    int KillAll(const Object& target, bool complete = false);

    // Made by the factories in Tweens.h.
    Tween CreateValue(detail::ValueAccess access, float duration, const Object* target);
    Tween CreateShake(detail::ValueAccess access, float duration, Vector3 strength, int vibrato,
                      float randomness, bool fadeOut, const Object* target);
    Sequence CreateSequence();

private:
    friend class Tween;
    friend class Sequence;
    using Record = detail::TweenRecord;
    struct Position;
    enum class Edge { Start, Between, End };
    enum class Placement { End, Join, At };

    // Handles (TweenManager.cpp)
    Record* Resolve(const Tween& t);
    const Record* Resolve(const Tween& t) const;
    Tween HandleOf(uint32_t slot) const;
    uint32_t RootOf(uint32_t slot) const;
    bool IsLive(uint32_t slot) const;
    bool CheckRoot(uint32_t slot, const char* operation) const;
    void SetLink(uint32_t slot, GameObject& owner);
    void KillFromToken(const Tween& handle);
    void Kill(uint32_t slot, bool complete);
    void Complete(uint32_t slot);
    Task<> AwaitCompletion(uint32_t slot, CancellationToken ct);
    bool Matches(uint32_t slot, std::span<const ObjectId> ids) const;

    // Sequences
    uint32_t OpenSequence(const Tween& sequence); // throws unless items may still be added
    double PlaceAt(uint32_t sequence, Placement placement, float at) const;
    void InsertItem(uint32_t sequence, detail::SequenceItem item);
    void AddToSequence(const Tween& sequence, Placement placement, float at, const Tween& tween);
    void AddCallback(const Tween& sequence, Placement placement, float at, std::function<void()> fn);
    void AddInterval(const Tween& sequence, float seconds);

    // Pool
    uint32_t Allocate(detail::TweenKind kind, float duration);
    void Release(uint32_t slot);
    void Compact();

    // Stepping (TweenPlayback.cpp)
    static Position Locate(const Record& r, double t);
    bool TargetsAlive(const Record& r) const;
    // A value tween of functions with no target or link, itself or nested.
    bool HasUnownedValue(const Record& r) const;
    void Step();
    void StepRoot(uint32_t slot, Record& r);
    void Advance(uint32_t slot, Record& r, double prev, double now);
    bool Startup(uint32_t slot, Record& r);
    void RenderValue(uint32_t slot, Record& r, Position p);
    void Apply(uint32_t slot, Record& r, double factor, Edge edge);
    double SequenceTime(const Record& r, Position p) const;
    void SeekCycles(uint32_t slot, bool fresh, Position from, Position to);
    void Seek(uint32_t slot, double from, double to);
    void Rewind(uint32_t slot);
    void ReachEnd(uint32_t child);
    void Finish(uint32_t slot, detail::TweenState outcome);
    void FinishChildren(uint32_t slot, detail::TweenState outcome);
    void Settle(uint32_t slot, detail::TweenState outcome);
    void Invoke(Record& r, std::function<void()> Record::*callback);
    void InvokeSequenceCallback(uint32_t slot, uint32_t index);

    uint64_t _serial;
    std::deque<Record> _records; // a deque: records keep their address while callbacks add more
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _roots; // creation order; nested and dead entries are dropped by Compact
    std::vector<uint32_t> _dying; // Compact's scratch list
    bool _rootsDirty = false;     // a tween ended or was nested since the last Compact
    float _scaledDelta = 0;
    float _unscaledDelta = 0;
};

} // namespace engine
