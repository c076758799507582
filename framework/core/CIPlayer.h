#pragma once
// Plays the company-logo sequence: an overlay fading in and out over the logo, the logo's
// animations and particles slowed until the fade-in ends, one sound, and a completion callback
// when the sequence ends 0.02 s after sceneEndTime. Stepped by the frame's delta time.
//
// The overlay's colour goes to the fade object's UI graphic when it has one, else to the
// colour property of its renderer's material.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class Graphic;
class ParticleSystem;
class Renderer;
} // namespace engine

namespace framework {

class CIPlayer final : public engine::Behaviour {
public:
    static constexpr std::string_view FadeColorProperty = "_Color";
    static constexpr float FadeInStart = 0.1f;
    static constexpr float FadeInEnd = 0.5f;
    static constexpr float SoundTime = 0.52f;
    static constexpr float FadeOutDuration = 0.4f;
    static constexpr float EndDelay = 0.02f;
    static constexpr float SlowPlaybackSpeed = 0.2f;

    // Scene data, set before the object wakes.
    engine::Ref<engine::GameObject> CameraObject;
    engine::Ref<engine::GameObject> fadeObject;
    engine::Ref<engine::GameObject> animationObject;
    float sceneEndTime = 3.0f;
    engine::Color fadeInColor = engine::Color(1, 1, 1, 1);
    engine::Color fadeOutColor = engine::Color(1, 1, 1, 1);
    // The sound, kept alive here; given to the own audio source when the object wakes.
    std::shared_ptr<const engine::AudioClip> soundClip;

    void Setup(float volume, std::function<void()> onFinished);
    void Skip() { _skipRequested = true; }
    void SetFadeColor(engine::Color color);
    void SetPlaybackSpeed(float speed);

    // max(11.8 / aspect, 13) degrees.
    static float FieldOfViewFor(float aspect);

    float ElapsedTime() const { return _elapsedTime; }
    bool IsFinished() const { return _finished; }
    engine::Color FadeColor() const { return _fadeColor; }

protected:
    void Awake() override;
    void Update() override;

private:
    float EndTime() const { return sceneEndTime + EndDelay; }

    float _elapsedTime = 0;
    bool _fadeInDone = false;
    bool _soundStarted = false;
    bool _fadeOutDone = false;
    bool _finished = false;
    bool _skipRequested = false;
    std::function<void()> _onFinished;
    std::vector<engine::Ref<engine::Animator>> _animators;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    engine::Ref<engine::Graphic> _fadeGraphic;
    engine::Ref<engine::Renderer> _fadeRenderer;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Color _fadeColor = engine::Color(1, 1, 1, 1);
};

} // namespace framework
