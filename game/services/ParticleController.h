#pragma once
// Starts and stops one particle effect: shows its object while it plays, hides it when the
// system reports that it stopped, can stop it after a set time, and scales its emission
// rate, gravity, start size and emitter radius (the slime's bubbles grow with the slime).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

#include <optional>
#include <vector>

namespace game {

class ParticleController final : public engine::Behaviour {
public:
    void SetParticleSystem(engine::ParticleSystem* system) { _ps = system; }
    engine::ParticleSystem* GetParticleSystem() const { return _ps.Get(); }
    void SetPlayOnAwake(bool on) { _isPlayOnAwake = on; }
    // What authoring does when the component is added: takes the system on this object and
    // sets its stop action (none when it has sub-emitters, else a report to this component).
    void ResetFromOwnObject();

    // Unless forced, a running or timed effect only gets its remaining time replaced. A
    // duration above 0 stops the effect after that many seconds of engine time.
    void Play(bool withChildren = true, float duration = 0, bool force = false);
    // Emission off (particles live out their lives; clear removes them at once). Nothing
    // when not marked playing.
    void Stop(bool withChildren = true, bool clear = false);
    void PlayOrStop(bool play, bool withChildren = true, bool clear = false);
    // Hides the object; the playing mark and the remaining time stay.
    void Hide();
    void Clear(bool withChildren = true);
    void SetStopAction(engine::ParticleSystemStopAction action);

    void SetRateOverTime(float min, float max, float scale);
    void SetGravityModifier(float min, float max, float scale);
    void SetStartSize(float min, float max, float scale);
    void SetShapeRadius(float radius, float scale);
    engine::MinMax RateOverTime() const;
    engine::MinMax GravityModifier() const;
    engine::MinMax StartSize() const;
    float ShapeRadius() const;

    // Multiply the current values of this system and then of every system on this object and
    // below it (which includes this object's own system again when it sits here).
    void SetRateOverTime(float scale);
    void SetGravityModifier(float scale);
    void SetStartSize(float scale);
    void SetShapeRadius(float scale);

    bool IsPlaying() const { return _playing; }
    float RemainingTime() const { return _remainingTime; }

    void OnParticleSystemStopped() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    const std::vector<engine::Ref<engine::ParticleSystem>>& Descendants();
    template <class F> void ForScaled(F&& scale);

    engine::Ref<engine::ParticleSystem> _ps;
    bool _isPlayOnAwake = false;
    std::optional<std::vector<engine::Ref<engine::ParticleSystem>>> _descendants;
    engine::Ref<engine::GameObject> _ownObject;
    bool _playing = false;
    float _remainingTime = 0;
};

} // namespace game
