#pragma once
// The text that counts the seconds before an interstitial ad, in the stage and town
// interfaces. Hidden from its first frame until the interface shows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace game {

class InterstitialAdCountdown final : public engine::Behaviour {
public:
    // Optional: without it the count is not written.
    void SetInterstitialAdText(engine::Text* text) { interstitialAdText = text; }

    // Shows or hides the object; an unchanged value does nothing.
    void SetActive(bool shown);
    void SetInterstitialAdCount(int32_t count);
    bool IsShown() const { return _isShown; }

protected:
    void Start() override;

private:
    void Hide();

    engine::Ref<engine::Text> interstitialAdText;
    bool _isShown = false;
};

} // namespace game
