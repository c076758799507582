/*
 * Drives one particle system through a playing mark and an optional countdown. Play activates the
 * object and starts the system, Update runs the countdown down to a Stop, and the system's own
 * stopped report finally hides the object. The tuning methods come in two kinds: those with a
 * range or radius set absolute values on the one system, while those with only a scale multiply
 * what this system and its descendants currently have.
 */
#include "game/services/ParticleController.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"

namespace game {

namespace {

// Works on a copy of the current value, so whatever else it carries besides the two constants is
// kept. A range of 2 to 4 with scale 1.5 becomes 3 to 6.
engine::MinMax Scaled(engine::MinMax value, float min, float max, float scale) {
    value.ConstantMin = min * scale;
    value.ConstantMax = max * scale;
    return value;
}

engine::MinMax Scaled(engine::MinMax value, float scale) {
    return Scaled(value, value.ConstantMin, value.ConstantMax, scale);
}

} // namespace

void ParticleController::Awake() {
    _ownObject = &GetGameObject();
}

// The Callback action is what brings OnParticleSystemStopped, and with it the hiding of the
// object. With None, the playing mark stays set until Stop clears it.
void ParticleController::ResetFromOwnObject() {
    _ps = GetGameObject().GetComponent<engine::ParticleSystem>();
    if (!_ps) return;
    _ps->SetStopAction(_ps->SubEmittersEnabled() ? engine::ParticleSystemStopAction::None
                                                 : engine::ParticleSystemStopAction::Callback);
}

void ParticleController::Start() {
    if (_isPlayOnAwake) Play(true, 0, false);
}

void ParticleController::Play(bool withChildren, float duration, bool force) {
    // The new duration replaces the old one even when it is 0. An effect with 2 seconds left that
    // gets Play(true, 0, false) therefore loses its countdown and runs on untimed.
    if (!force && (_playing || _remainingTime > 0)) {
        _remainingTime = duration;
        return;
    }
    // Play can come before Awake has stored the object, so it is fetched here if needed.
    if (!_ownObject) _ownObject = &GetGameObject();
    _ownObject->SetActive(true);
    _remainingTime = duration;
    _playing = true;
    engine::Deref(_ps.Get(), "ParticleController._ps").Play(withChildren);
}

void ParticleController::Update() {
    if (_remainingTime <= 0) return;
    _remainingTime -= engine::Time::DeltaTime();
    if (_remainingTime <= 0) Stop(true, false);
}

// Leaves the object active so that particles already emitted stay visible; OnParticleSystemStopped
// hides it later.
void ParticleController::Stop(bool withChildren, bool clear) {
    if (!_playing) return;
    _playing = false;
    engine::ParticleSystem& ps = engine::Deref(_ps.Get(), "ParticleController._ps");
    ps.Stop(withChildren, engine::ParticleSystemStopBehavior::StopEmitting);
    if (clear) ps.Clear(withChildren);
}

void ParticleController::PlayOrStop(bool play, bool withChildren, bool clear) {
    if (play) {
        Play(withChildren, 0, false);
    } else {
        Stop(withChildren, clear);
    }
}

void ParticleController::Hide() {
    if (_ownObject) _ownObject->SetActive(false);
}

void ParticleController::Clear(bool withChildren) {
    if (_ps) _ps->Clear(withChildren);
}

void ParticleController::SetStopAction(engine::ParticleSystemStopAction action) {
    if (_ps) _ps->SetStopAction(action);
}

void ParticleController::OnParticleSystemStopped() {
    _playing = false;
    if (_ownObject) _ownObject->SetActive(false);
}

void ParticleController::SetRateOverTime(float min, float max, float scale) {
    if (_ps) _ps->SetRateOverTime(Scaled(_ps->RateOverTime(), min, max, scale));
}

void ParticleController::SetGravityModifier(float min, float max, float scale) {
    if (_ps) _ps->SetGravityModifier(Scaled(_ps->GravityModifier(), min, max, scale));
}

void ParticleController::SetStartSize(float min, float max, float scale) {
    if (_ps) _ps->SetStartSize(Scaled(_ps->StartSize(), min, max, scale));
}

void ParticleController::SetShapeRadius(float radius, float scale) {
    if (_ps) _ps->SetShapeRadius(radius * scale);
}

engine::MinMax ParticleController::RateOverTime() const {
    return _ps ? _ps->RateOverTime() : engine::MinMax();
}

engine::MinMax ParticleController::GravityModifier() const {
    return _ps ? _ps->GravityModifier() : engine::MinMax();
}

engine::MinMax ParticleController::StartSize() const {
    return _ps ? _ps->StartSize() : engine::MinMax();
}

float ParticleController::ShapeRadius() const {
    return _ps ? _ps->ShapeRadius() : 0.0f;
}

// Collected once, on first use, so systems added below this object afterwards are not scaled. The
// entries are Refs, which lets ForScaled skip the ones that no longer exist.
const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleController::Descendants() {
    if (!_descendants) {
        _descendants.emplace();
        for (engine::ParticleSystem* ps :
             GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
            _descendants->emplace_back(ps);
    }
    return *_descendants;
}

// Scales from the current values, so repeated calls multiply up. When _ps sits on this object it
// is visited twice: a rate of 10 with scale 2 goes to 20 and then to 40.
template <class F> void ParticleController::ForScaled(F&& scale) {
    if (_ps) scale(*_ps);
    for (const auto& ps : Descendants())
        if (ps) scale(*ps);
}

void ParticleController::SetRateOverTime(float scale) {
    ForScaled([scale](engine::ParticleSystem& ps) { ps.SetRateOverTime(Scaled(ps.RateOverTime(), scale)); });
}

void ParticleController::SetGravityModifier(float scale) {
    ForScaled(
        [scale](engine::ParticleSystem& ps) { ps.SetGravityModifier(Scaled(ps.GravityModifier(), scale)); });
}

void ParticleController::SetStartSize(float scale) {
    ForScaled([scale](engine::ParticleSystem& ps) { ps.SetStartSize(Scaled(ps.StartSize(), scale)); });
}

void ParticleController::SetShapeRadius(float scale) {
    ForScaled([scale](engine::ParticleSystem& ps) { ps.SetShapeRadius(ps.ShapeRadius() * scale); });
}

} // namespace game
