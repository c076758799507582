/*
 * Pools tween records, hands out checked handles to them, and builds sequences by giving one
 * record a parent. A new record goes into _roots, the list the step walks; a tween added to a
 * sequence gets its parent set and is from then on reached through that sequence's items. Ending a
 * tween only marks its record and sets _rootsDirty. The slot is freed later by Compact, so
 * references and indices held across user callbacks stay good until the step is over. Code that
 * runs a callback must therefore check the state again, but need not fear a freed record.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// The manager made last and not yet destroyed. Token callbacks go through it instead of capturing
// a manager pointer that could dangle.
TweenManager* g_current = nullptr;
// Starts at 1 because a handle whose manager number is 0 names no tween.
uint64_t g_nextSerial = 1;

double SanitizeSeconds(float s) {
    return s > 0 ? static_cast<double>(s) : 0.0; // negative and NaN read as 0
}

} // namespace

using detail::kNoSlot;
using detail::TweenKind;
using detail::TweenState;

TweenManager::TweenManager(Engine& engine) : _serial(g_nextSerial++) {
    g_current = this;
    engine.AddPhaseCallback(LoopPhase::Tweens, [this] { Step(); });
}

TweenManager::~TweenManager() {
    // Cleared only while it still points here, so a late teardown does not drop a newer manager.
    if (g_current == this) g_current = nullptr;
    // Teardown: nothing will complete what awaits a live tween, so it is destroyed
    // (as the scheduler does with its waits).
    for (auto& r : _records) {
        r.linkRegistration.Dispose();
        for (auto& reg : r.awaitRegistrations)
            reg.Dispose();
        // A nested tween that already reached its end has a completed state, which is left as it
        // is.
        if (r.completion && !r.completion->IsCompleted()) r.completion->Abandon();
    }
}

TweenManager& TweenManager::Get() {
    return Engine::Get().Module<TweenManager>();
}

TweenManager* TweenManager::Current() {
    return g_current;
}

// ---- Pool ----

uint32_t TweenManager::Allocate(TweenKind kind, float duration) {
    // Reuses the slot freed last, otherwise grows the pool. Release leaves most plain fields as
    // they were, so each of them has to be reset here; a new field needs a line here too.
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[slot];
    // Raised when a slot is taken, not when it is freed. Handles to an ended tween thus still
    // resolve and can read its outcome until the slot is used again.
    ++r.generation;
    r.state = TweenState::Active;
    r.kind = kind;
    r.clock = detail::TweenClock::Scaled;
    r.loopType = LoopType::Restart;
    // A shake's vibrato is swings per second, so its swings keep an even pace.
    r.ease = kind == TweenKind::Value ? kDefaultEase : Ease::Linear;
    r.paused = r.advanced = r.started = r.relative = r.cycleDone = false;
    r.hasTarget = r.hasKey = r.hasLink = r.unowned = false;
    r.lastOutcome = TweenState::Free;
    r.overshoot = kDefaultOvershoot;
    r.loops = 1;
    r.delay = 0;
    // The cleaned value: -2 or NaN becomes 0, so later code can rely on a duration that is not
    // negative.
    r.duration = SanitizeSeconds(duration);
    r.elapsed = 0;
    r.customClock = nullptr;
    r.parent = kNoSlot;
    r.targetId = r.keyId = r.linkId = ObjectId{};
    r.path.clear();
    r.items.clear();
    r.callbacks.clear();
    r.lastStart = 0;
    _roots.push_back(slot);
    return slot;
}

// Frees nested tweens first. They were dropped from _roots when they got a parent, so their
// sequence is the one place that frees them and no slot enters _free twice.
void TweenManager::Release(uint32_t slot) {
    Record& r = _records[slot];
    for (const auto& item : r.items) {
        if (item.slot != kNoSlot) Release(item.slot);
    }
    r.state = TweenState::Free;
    r.linkRegistration.Dispose();
    r.awaitRegistrations.clear();
    r.completion.reset();
    // Closures go now, capacities stay for the next tween in this slot.
    r.value = std::monostate{};
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.onKill = nullptr;
    r.callbacks.clear();
    r.items.clear();
    _free.push_back(slot);
}

// Must not run while _roots is being walked or a callback is on the stack, since it shifts the
// list and destroys closures. Kept entries slide forward in place, so creation order holds: roots
// 4, 7, 9 with 7 dead become 4, 9.
void TweenManager::Compact() {
    if (!_rootsDirty) return;
    _rootsDirty = false;
    std::size_t kept = 0;
    for (uint32_t slot : _roots) {
        const Record& r = _records[slot];
        if (r.parent != kNoSlot) continue; // owned by its sequence from now on
        if (r.state == TweenState::Active) {
            _roots[kept++] = slot;
        } else {
            _dying.push_back(slot);
        }
    }
    _roots.resize(kept);
    // Released after the walk: a closure's destructor may make tweens.
    for (uint32_t slot : _dying)
        Release(slot);
    _dying.clear();
}

// ---- Handles ----

TweenManager::Record* TweenManager::Resolve(const Tween& t) {
    // The serial turns away handles of another manager, whose slot numbers may well exist here. A
    // match says nothing about the state: ended tweens resolve too, so callers test for Active
    // themselves.
    if (t._manager != _serial || t._slot >= _records.size()) return nullptr;
    Record& r = _records[t._slot];
    return r.generation == t._generation ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Resolve(const Tween& t) const {
    return const_cast<TweenManager*>(this)->Resolve(t);
}

Tween TweenManager::HandleOf(uint32_t slot) const {
    return Tween(_serial, slot, _records[slot].generation);
}

uint32_t TweenManager::RootOf(uint32_t slot) const {
    while (_records[slot].parent != kNoSlot)
        slot = _records[slot].parent;
    return slot;
}

bool TweenManager::IsLive(uint32_t slot) const {
    return _records[slot].state == TweenState::Active;
}

// Says whether the tween stands on its own, and warns if not. Moving or ending one item alone
// would break the timeline its sequence has laid out.
bool TweenManager::CheckRoot(uint32_t slot, const char* operation) const {
    if (_records[slot].parent == kNoSlot) return true;
    Debug::LogWarning(std::string("Tween: ") + operation +
                      " on a tween inside a sequence is ignored; control the sequence instead");
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    // Between compactions _roots still holds ended and nested tweens, hence both tests.
    for (uint32_t slot : _roots) {
        const Record& r = _records[slot];
        if (r.state == TweenState::Active && r.parent == kNoSlot) ++n;
    }
    return n;
}

void TweenManager::SetLink(uint32_t slot, GameObject& owner) {
    Record& r = _records[slot];
    // A second link replaces the first, so the former owner's destruction no longer kills the
    // tween.
    r.linkRegistration.Dispose();
    r.hasLink = true;
    r.linkId = owner.InstanceId();
    // The transform dies with its object; its destroy token fires inside the destroy
    // pass, so awaiters unwind while the owner is still valid.
    const Tween handle = HandleOf(slot);
    auto registration = owner.GetTransform().GetCancellationTokenOnDestroy().Register([handle] {
        if (auto* m = TweenManager::Current()) m->KillFromToken(handle);
    });
    _records[slot].linkRegistration = std::move(registration);
}

// Takes a handle, not a slot: a token may fire after the slot went to another tween, and the
// generation check then stops it. Kills from the root, as a sequence cannot go on without one of
// its items.
void TweenManager::KillFromToken(const Tween& handle) {
    Record* r = Resolve(handle);
    if (r == nullptr || r->state != TweenState::Active) return;
    Finish(RootOf(handle._slot), TweenState::Killed);
}

void TweenManager::Kill(uint32_t slot, bool complete) {
    if (!IsLive(slot) || !CheckRoot(slot, "Kill")) return;
    // Does nothing on an infinite loop, which then falls through to the kill below. If it did
    // complete, or a callback ended the tween, the second IsLive test prevents a second ending.
    if (complete) Complete(slot);
    if (IsLive(slot)) Finish(slot, TweenState::Killed);
}

void TweenManager::Complete(uint32_t slot) {
    if (!IsLive(slot) || !CheckRoot(slot, "Complete")) return;
    Record& r = _records[slot];
    if (r.IsInfinite()) return;
    if (!TargetsAlive(r)) {
        // Never write to a freed object: the tween just goes, as it would at its next step.
        Finish(slot, TweenState::Killed);
        return;
    }
    // A negative previous time means nothing has been played yet, so that items and callbacks at
    // time 0 still count as newly reached.
    const double prev = r.advanced ? r.elapsed : -1.0;
    const double end = r.FullLength();
    // Stored before Advance, so callbacks that run in it already see the tween as stepped to its
    // end.
    r.elapsed = end;
    r.advanced = true;
    Advance(slot, r, prev, end);
    if (IsLive(slot)) Finish(slot, TweenState::Completed);
}

Task<> TweenManager::AwaitCompletion(uint32_t slot, CancellationToken ct) {
    {
        // The outcome is read before the state: a nested tween may have completed while its record
        // stays Active until the sequence ends.
        const Record& r = _records[slot];
        // A nested tween has completed once it reached its end; a finished one keeps its outcome.
        if (r.lastOutcome == TweenState::Completed) return Task<>::CompletedTask();
        if (r.state != TweenState::Active) return Task<>::FromCanceled();
    }
    if (ct.IsCancellationRequested()) {
        Finish(RootOf(slot), TweenState::Killed);
        return Task<>::FromCanceled();
    }
    Record& r = _records[slot];
    // One state serves all who await this tween; it is made on the first await, so tweens nobody
    // awaits cost no allocation.
    if (!r.completion) r.completion = std::make_shared<detail::TaskState<void>>();
    Task<> task(r.completion);
    if (ct.CanBeCanceled()) {
        const Tween handle = HandleOf(slot);
        auto registration = ct.Register([handle] {
            if (auto* m = TweenManager::Current()) m->KillFromToken(handle);
        });
        _records[slot].awaitRegistrations.push_back(std::move(registration));
    }
    return task;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    // Callbacks may append tweens during the walk. The count is taken first, so those are spared,
    // and indices stay valid because only Compact shortens the list.
    const std::size_t count = _roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t slot = _roots[i];
        if (!IsLive(slot) || _records[slot].parent != kNoSlot) continue;
        Kill(slot, complete);
        ++n;
    }
    return n;
}

bool TweenManager::Matches(uint32_t slot, std::span<const ObjectId> ids) const {
    const Record& r = _records[slot];
    // The flag goes first because an id that was never set has no meaning.
    auto same = [&](bool has, const ObjectId& x) {
        return has && std::find(ids.begin(), ids.end(), x) != ids.end();
    };
    if (same(r.hasTarget, r.targetId) || same(r.hasKey, r.keyId) || same(r.hasLink, r.linkId)) return true;
    // One matching item is enough to select the whole sequence.
    for (const auto& item : r.items) {
        if (item.slot != kNoSlot && Matches(item.slot, ids)) return true;
    }
    return false;
}

int TweenManager::KillAll(const Object& target, bool complete) {
    // A game object stands for its components too: a view's fades and moves target those.
    std::vector<ObjectId> ids{target.InstanceId()};
    if (const auto* go = dynamic_cast<const GameObject*>(&target)) {
        for (const auto& c : go->Components())
            ids.push_back(c->InstanceId());
    }
    int n = 0;
    const std::size_t count = _roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t slot = _roots[i];
        if (!IsLive(slot) || _records[slot].parent != kNoSlot || !Matches(slot, ids)) continue;
        Kill(slot, complete);
        ++n;
    }
    return n;
}

// ---- Making tweens ----

Tween TweenManager::CreateValue(detail::ValueAccess access, float duration, const Object* target) {
    const uint32_t slot = Allocate(TweenKind::Value, duration);
    Record& r = _records[slot];
    r.value = std::move(access);
    if (target != nullptr) {
        r.hasTarget = true;
        r.targetId = target->InstanceId();
    } else {
        r.unowned = true;
    }
    return HandleOf(slot);
}

Tween TweenManager::CreateShake(detail::ValueAccess access, float duration, Vector3 strength, int vibrato,
                                float randomness, bool fadeOut, const Object* target) {
    const uint32_t slot = Allocate(TweenKind::Shake, duration);
    Record& r = _records[slot];
    r.value = std::move(access);
    // Uses the cleaned duration, so the path and the stepping agree on the length.
    BuildShakePath(r.path, static_cast<float>(r.duration), strength, vibrato, randomness, fadeOut);
    if (target != nullptr) {
        r.hasTarget = true;
        r.targetId = target->InstanceId();
    } else {
        r.unowned = true;
    }
    return HandleOf(slot);
}

Sequence TweenManager::CreateSequence() {
    // Starts with length 0 and grows as items are added.
    const uint32_t slot = Allocate(TweenKind::Sequence, 0);
    return Sequence(_serial, slot, _records[slot].generation);
}

// ---- Building sequences ----

uint32_t TweenManager::OpenSequence(const Tween& sequence) {
    const Record* found = Resolve(sequence);
    if (found == nullptr) throw InvalidOperationError("Sequence: it has already ended");
    const Record& s = *found;
    if (s.kind != TweenKind::Sequence) throw InvalidOperationError("Tween: not a sequence");
    if (s.state != TweenState::Active) throw InvalidOperationError("Sequence: it has already ended");
    // Playback walks items by index and calls callbacks in place, so neither list may change once
    // stepping has begun.
    if (s.advanced) throw InvalidOperationError("Sequence: items are added before its first step");
    if (s.parent != kNoSlot) throw InvalidOperationError("Sequence: it is inside another sequence");
    return sequence._slot;
}

// Keeps items sorted by start and the duration at the latest end. A 1 s tween appended to an empty
// sequence takes 0 to 1; a 2 s tween joined to it starts at 0 and raises the duration to 2, so the
// next append starts at 2.
void TweenManager::InsertItem(uint32_t sequence, detail::SequenceItem item) {
    Record& s = _records[sequence];
    // Stable: an item goes after every item that starts no later.
    auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                               [](double start, const detail::SequenceItem& i) { return start < i.start; });
    s.items.insert(at, item);
    s.lastStart = item.start;
    s.duration = std::max(s.duration, item.start + item.length);
}

double TweenManager::PlaceAt(uint32_t sequence, Placement placement, float at) const {
    const Record& s = _records[sequence];
    switch (placement) {
    case Placement::End:
        return s.duration;
    case Placement::Join:
        return s.lastStart;
    case Placement::At:
        break;
    }
    return SanitizeSeconds(at);
}

void TweenManager::AddToSequence(const Tween& handle, Placement placement, float at, const Tween& tween) {
    const uint32_t sequence = OpenSequence(handle);
    Record* c = Resolve(tween);
    // All checks come before the first write, so a refused add changes neither tween. Both must be
    // without a parent and differ from each other, so a sequence can never end up containing
    // itself, even indirectly.
    if (c == nullptr || c->state != TweenState::Active)
        throw ArgumentError("Sequence: the tween to add is not active");
    const uint32_t child = tween._slot;
    if (child == sequence) throw InvalidOperationError("Sequence: cannot contain itself");
    if (c->parent != kNoSlot) throw InvalidOperationError("Sequence: the tween is already in a sequence");
    if (c->advanced) throw InvalidOperationError("Sequence: the tween has already started");
    // It has no length, so nothing could be placed after it.
    if (c->IsInfinite()) throw InvalidOperationError("Sequence: a tween that loops forever cannot be nested");
    detail::SequenceItem item;
    item.start = PlaceAt(sequence, placement, at);
    // Copied once. Changing the child's loops or delay afterwards would not move the items around
    // it, which is why timing has to be set first.
    item.length = c->FullLength();
    item.slot = child;
    c->parent = sequence;
    // Makes the next Compact take the child out of _roots.
    _rootsDirty = true;
    InsertItem(sequence, item);
}

void TweenManager::AddCallback(const Tween& handle, Placement placement, float at, std::function<void()> fn) {
    const uint32_t sequence = OpenSequence(handle);
    Record& s = _records[sequence];
    detail::SequenceItem item;
    item.start = PlaceAt(sequence, placement, at);
    // Indexes callbacks in the order they were added, which sorting the items does not disturb.
    item.callback = static_cast<uint32_t>(s.callbacks.size());
    s.callbacks.push_back(std::move(fn));
    InsertItem(sequence, item);
}

void TweenManager::AddInterval(const Tween& handle, float seconds) {
    const uint32_t sequence = OpenSequence(handle);
    Record& s = _records[sequence];
    // An interval adds no item but counts as the last one for Join: after a 1 s tween and a 0.5 s
    // interval, Join places at 1 and Append at 1.5.
    s.lastStart = s.duration;
    s.duration += SanitizeSeconds(seconds);
}

} // namespace engine
