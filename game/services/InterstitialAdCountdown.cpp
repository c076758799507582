/*
 * Writes a whole-number count into a text and switches its own object on or off when the wanted
 * state differs from the remembered one.
 */
#include "game/services/InterstitialAdCountdown.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "game/base/HiddenText.h"

namespace game {

namespace {
constexpr auto kCountFormat = Hide("{0}");
} // namespace

void InterstitialAdCountdown::Start() {
    Hide();
}

void InterstitialAdCountdown::Hide() {
    GetGameObject().SetActive(false);
}

void InterstitialAdCountdown::SetActive(bool shown) {
    // _isShown starts false, so the first SetActive(true) counts as a change.
    if (shown == _isShown) return;
    _isShown = shown;
    GetGameObject().SetActive(shown);
}

void InterstitialAdCountdown::SetInterstitialAdCount(int32_t count) {
    if (auto* text = interstitialAdText.Get()) text->SetText(engine::Format(kCountFormat.Reveal(), count));
}

} // namespace game
