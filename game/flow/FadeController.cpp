/*
 * Drives the overlay's alpha. Both fades share one timer-driven coroutine that blends from the
 * alpha last written to the target and writes each step through SetAlpha, which keeps the stored
 * value and the image in step. A fade changes the alpha only; showing or hiding the object is a
 * separate SetActive call.
 */
#include "game/flow/FadeController.h"

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/base/ProgressTimer.h"

#include <memory>

namespace game {

engine::Task<> FadeController::FadeIn(engine::CancellationToken ct) {
    return FadeAsync(1.0f, ct);
}

engine::Task<> FadeController::FadeOut(engine::CancellationToken ct) {
    return FadeAsync(0.0f, ct);
}

void FadeController::SetActive(bool active) {
    GetGameObject().SetActive(active);
}

void FadeController::SetAlpha(float alpha) {
    _alpha = alpha;
    if (engine::Image* image = _image.Get()) {
        engine::Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

void FadeController::Start() {
    SetActive(false);
}

engine::Task<> FadeController::FadeAsync(float to, engine::CancellationToken ct) {
    _isRunning = true;
    const float from = _alpha;
    // The overlay going on its own ends the fade too, so nothing resumes into it.
    auto linked =
        engine::CancellationTokenSource::CreateLinkedTokenSource(ct, GetCancellationTokenOnDestroy());
    const engine::CancellationToken token = linked.Token();
    const engine::Ref<FadeController> self(this);
    auto timer = ProgressTimer::Start(
        FadeDuration, token,
        [self, from, to](float progress) {
            // The blend starts at the current alpha, so a fade begun halfway goes on without a
            // jump: from 0.6 to 0, progress 0.5 gives 0.6 - 0.6 * 0.5 = 0.3.
            if (FadeController* fade = self.Get()) fade->SetAlpha(from + (to - from) * progress);
        },
        [self, to] {
            if (FadeController* fade = self.Get()) fade->SetAlpha(to);
        },
        false);
    auto ended = engine::WaitUntil([timer] { return !timer->IsRunning(); }, token);
    co_await ended;
    _isRunning = false;
}

} // namespace game
