/*
 * Steps a timed logo sequence from one clock, _elapsedTime, which Update advances and compares
 * with fixed times. Awake collects the animators, particle systems, fade target and audio source
 * once, and sets the slow speed and opaque overlay that the sequence starts from. Each stage has a
 * done flag, so a long frame that jumps past a stage still applies its end state, once. Setup has
 * to supply the callback before the first Update, since an Update without one marks the sequence
 * finished and a callback given later is not called.
 */
#include "framework/core/CIPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace framework {

namespace {
engine::Color WithAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}
} // namespace

// The two terms meet at aspect 11.8 / 13, about 0.91. A 16:9 screen gives 6.64 and so takes the
// floor of 13; a 9:16 screen gives about 20.98, a larger angle for the narrower screen.
float CIPlayer::FieldOfViewFor(float aspect) {
    return std::max(11.8f / aspect, 13.0f);
}

void CIPlayer::Awake() {
    if (auto* root = animationObject.Get()) {
        for (auto* animator : root->GetComponentsInChildren<engine::Animator>(true))
            _animators.emplace_back(animator);
        for (auto* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true))
            _particleSystems.emplace_back(particles);
    }
    if (auto* fade = fadeObject.Get()) {
        _fadeGraphic = engine::Ref<engine::Graphic>(fade->GetComponent<engine::Graphic>());
        _fadeRenderer = engine::Ref<engine::Renderer>(fade->GetComponent<engine::Renderer>());
    }
    _audioSource = engine::Ref<engine::AudioSource>(GetGameObject().GetComponent<engine::AudioSource>());
    if (auto* source = _audioSource.Get(); source != nullptr && soundClip) source->SetClip(soundClip.get());
    SetPlaybackSpeed(SlowPlaybackSpeed);
    SetFadeColor(WithAlpha(fadeInColor, 1));
    if (auto* cameraObject = CameraObject.Get()) {
        if (auto* camera = cameraObject->GetComponent<engine::Camera>()) {
            const float aspect =
                static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
            camera->SetFieldOfView(FieldOfViewFor(aspect));
        }
    }
}

void CIPlayer::Setup(float volume, std::function<void()> onFinished) {
    if (auto* source = _audioSource.Get()) source->SetVolume(volume);
    _onFinished = std::move(onFinished);
}

void CIPlayer::SetFadeColor(engine::Color color) {
    _fadeColor = color;
    if (auto* graphic = _fadeGraphic.Get()) {
        graphic->SetColor(color);
    } else if (auto* renderer = _fadeRenderer.Get()) {
        if (auto* material = renderer->GetMaterial()) material->SetColor(FadeColorProperty, color);
    }
}

void CIPlayer::SetPlaybackSpeed(float speed) {
    for (auto& animator : _animators) {
        if (auto* a = animator.Get()) a->SetSpeed(speed);
    }
    for (auto& particles : _particleSystems) {
        if (auto* p = particles.Get()) p->SetSimulationSpeed(speed);
    }
}

void CIPlayer::Update() {
    _elapsedTime += engine::Time::DeltaTime();
    const float end = EndTime();
    if (_skipRequested) {
        // Puts the clock past the end so that the completion test below passes in this same frame;
        // the flags keep the fades and the sound from running over the final colour.
        _elapsedTime = end + 0.1f;
        if (auto* source = _audioSource.Get()) source->Stop();
        _fadeInDone = _soundStarted = _fadeOutDone = true;
        SetFadeColor(WithAlpha(fadeOutColor, 1));
    }
    const float t = _elapsedTime;
    if (!_fadeInDone) {
        if (t >= FadeInStart && t < FadeInEnd) {
            // Alpha falls from 1 to 0: at t = 0.3 it is 1 - 0.2 / 0.4 = 0.5.
            SetFadeColor(WithAlpha(fadeInColor, 1 - (t - FadeInStart) / (FadeInEnd - FadeInStart)));
        } else if (t >= FadeInEnd) {
            SetPlaybackSpeed(1);
            SetFadeColor(WithAlpha(fadeInColor, 0));
            _fadeInDone = true;
        }
    }
    if (!_soundStarted && t >= SoundTime) {
        if (auto* source = _audioSource.Get()) source->Play();
        _soundStarted = true;
    }
    if (!_fadeOutDone) {
        // With sceneEndTime at 3, end is 3.02 and the fade starts at 2.62; at 2.82 the alpha is
        // 0.5.
        const float start = end - FadeOutDuration;
        if (t >= start && t < end) {
            SetFadeColor(WithAlpha(fadeOutColor, (t - start) / FadeOutDuration));
        } else if (t >= end) {
            SetFadeColor(WithAlpha(fadeOutColor, 1));
            _fadeOutDone = true;
        }
    }
    if (!_finished) {
        if (!_onFinished) {
            _finished = true;
        } else if (t >= end) {
            // The flag is set before the call so that a callback that throws is not run again in
            // the next frame. The copy keeps the function alive even if the callback calls Setup
            // and replaces _onFinished.
            _finished = true;
            auto callback = _onFinished;
            callback();
        }
    }
}

} // namespace framework
