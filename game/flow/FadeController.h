#pragma once
// The full-screen fade overlay that covers every scene change: one image whose alpha runs
// from where it stands to 1 (FadeIn) or 0 (FadeOut) in half a second of engine frame time,
// so fades go on while the game clock is paused. Fades are neither queued nor cancelled by
// one another: two at once both write the alpha until each ends, and the running flag
// drops when the first of them ends. The overlay hides itself when it starts; the
// application manager shows it as the logo scene gives way. Main thread only.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class FadeController final : public engine::Behaviour {
public:
    static constexpr float FadeDuration = 0.5f;

    // The image whose alpha the fades write; its colour comes from the template.
    void SetImage(engine::Image* image) { _image = image; }

    engine::Task<> FadeIn(engine::CancellationToken ct);
    engine::Task<> FadeOut(engine::CancellationToken ct);
    void SetActive(bool active);
    bool IsRunning() const { return _isRunning; }

    // Writes the alpha into the image at once and keeps it as the current alpha.
    void SetAlpha(float alpha);
    float Alpha() const { return _alpha; }

protected:
    void Start() override;

private:
    engine::Task<> FadeAsync(float to, engine::CancellationToken ct);

    engine::Ref<engine::Image> _image;
    float _alpha = 1.0f;
    bool _isRunning = false;
};

} // namespace game
