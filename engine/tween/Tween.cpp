/*
 * Forwards calls on tween and sequence handles to records kept by the current TweenManager. A
 * handle is looked up again on each call, through Manager and then Resolve, so it may outlive its
 * tween. Setters on a tween that is no longer active change nothing, while adding to a sequence
 * without its manager throws. Settings go straight into the record; kills, completion, links and
 * sequence building go through the manager.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using detail::kNoSlot;
using detail::TweenState;

// The serial ties a handle to one manager, so a handle kept from an earlier manager gives null
// instead of reaching into the slots of the current one. Serial 0 matches no manager.
TweenManager* Tween::Manager() const {
    TweenManager* m = TweenManager::Current();
    return (m != nullptr && _manager != 0 && m->_serial == _manager) ? m : nullptr;
}

// A record can still resolve after it has left the Active state; it is treated as gone here, so it
// can no longer be changed.
detail::TweenRecord* Tween::LiveRecord() const {
    TweenManager* m = Manager();
    if (m == nullptr) return nullptr;
    detail::TweenRecord* r = m->Resolve(*this);
    return (r != nullptr && r->state == TweenState::Active) ? r : nullptr;
}

namespace {

// Loops and delay place a nested tween on its sequence's timeline, which is fixed.
void CheckTimingOpen(const detail::TweenRecord& r, const char* setting) {
    if (r.parent != kNoSlot)
        throw InvalidOperationError(std::string("Tween: ") + setting +
                                    " of a tween inside a sequence is fixed");
    // A root sequence may change its loops and delay until it has advanced. An ordinary root tween
    // has no such limit.
    if (r.kind == detail::TweenKind::Sequence && r.advanced)
        throw InvalidOperationError(std::string("Sequence: ") + setting + " is set before its first step");
}

} // namespace

Tween& Tween::SetEase(Ease ease, float overshoot) {
    // Checked before the lookup, so a bad ease throws even on a handle whose tween has ended.
    CheckEase(ease);
    if (auto* r = LiveRecord()) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = LiveRecord()) {
        CheckTimingOpen(*r, "SetLoops");
        // Any negative count is stored as -1 and zero as a single run: -5 becomes -1, 0 becomes 1,
        // 3 stays 3.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* r = LiveRecord()) {
        CheckTimingOpen(*r, "SetDelay");
        // Negative values and NaN fail the comparison and give no delay.
        r->delay = seconds > 0 ? static_cast<double>(seconds) : 0.0;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* r = LiveRecord()) r->relative = relative;
    return *this;
}

Tween& Tween::SetLink(GameObject& owner) {
    if (LiveRecord() != nullptr) Manager()->SetLink(_slot, owner);
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (auto* r = LiveRecord()) {
        r->hasKey = true;
        // Keeps the id and no pointer, so the record does not refer to the target's memory.
        r->keyId = target.InstanceId();
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto* r = LiveRecord()) {
        r->clock = ignoreTimeScale ? detail::TweenClock::Unscaled : detail::TweenClock::Scaled;
        r->customClock = nullptr;
    }
    return *this;
}

Tween& Tween::SetUpdate(const Clock& clock) {
    if (auto* r = LiveRecord()) {
        r->clock = detail::TweenClock::Custom;
        // The address is stored, not a copy: the clock has to outlive the tween's use of it.
        r->customClock = &clock;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    // Replaces the callback set before; callbacks do not add up. OnComplete and OnKill do the
    // same.
    if (auto* r = LiveRecord()) r->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* r = LiveRecord()) r->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto* r = LiveRecord()) r->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (LiveRecord() != nullptr) Manager()->Kill(_slot, complete);
}

void Tween::Complete() {
    if (LiveRecord() != nullptr) Manager()->Complete(_slot);
}

void Tween::Pause() {
    // The flag is written only if the manager's root check passes, since pausing is decided at the
    // root. The record is looked up afresh after that check.
    if (LiveRecord() != nullptr && Manager()->CheckRoot(_slot, "Pause")) LiveRecord()->paused = true;
}

void Tween::Play() {
    if (LiveRecord() != nullptr && Manager()->CheckRoot(_slot, "Play")) LiveRecord()->paused = false;
}

bool Tween::IsActive() const {
    return LiveRecord() != nullptr;
}

bool Tween::IsPlaying() const {
    if (LiveRecord() == nullptr) return false;
    TweenManager* m = Manager();
    // A nested tween takes its paused state from the root of its sequence, so its own flag is not
    // consulted.
    return !m->_records[m->RootOf(_slot)].paused;
}

float Tween::Duration(bool includeLoops) const {
    TweenManager* m = Manager();
    // Uses Resolve instead of LiveRecord, so a record that has left the Active state but still
    // resolves reports its length.
    const detail::TweenRecord* r = m != nullptr ? m->Resolve(*this) : nullptr;
    if (r == nullptr) return 0;
    if (!includeLoops) return static_cast<float>(r->duration);
    // -1 marks endless looping. Otherwise 3 loops of 0.5 s give 1.5; the delay is not counted.
    if (r->IsInfinite()) return -1;
    return static_cast<float>(r->duration * r->loops);
}

Task<> Tween::AwaitCompletion(CancellationToken ct) const {
    TweenManager* m = Manager();
    // A handle that no longer resolves gives an already cancelled task, so awaiting it does not
    // hang.
    if (m == nullptr || m->Resolve(*this) == nullptr) return Task<>::FromCanceled();
    return m->AwaitCompletion(_slot, ct);
}

// ---- Sequence ----

namespace {

// Sequence building throws here instead of ignoring the call, so a lost step does not go
// unnoticed.
TweenManager& SequenceManager(TweenManager* m) {
    if (m == nullptr) throw InvalidOperationError("Sequence: it is not a sequence of the running engine");
    return *m;
}

} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // The 0 fills the time parameter; Insert is the call that passes a time of its own, with
    // Placement::At.
    SequenceManager(Manager()).AddToSequence(*this, TweenManager::Placement::End, 0, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    SequenceManager(Manager()).AddToSequence(*this, TweenManager::Placement::Join, 0, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    SequenceManager(Manager()).AddToSequence(*this, TweenManager::Placement::At, at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceManager(Manager()).AddInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The function is moved on to the manager, which places callbacks with the same Placement
    // values as tweens.
    SequenceManager(Manager()).AddCallback(*this, TweenManager::Placement::End, 0, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    SequenceManager(Manager()).AddCallback(*this, TweenManager::Placement::At, at, std::move(fn));
    return *this;
}

} // namespace engine
