#pragma once
// The modal settings panel of the stage and the town: music and effect volumes on two
// sliders in four steps (0, 0.33, 0.67, 1), the vibration switch, and the privacy-policy
// and terms-of-service pages. A volume takes effect while its slider is dragged and is
// saved when the slider is released; the vibration switch is saved at each tap. While shown
// the panel holds one pause of the game clock.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/save/SoundChannel.h"
#include "game/services/TextKey.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Button;
class Image;
class Slider;
class Text;
} // namespace engine

namespace game {

class ConfigData;

enum class PolicyLink : int32_t { PP = 0, TOS = 1 };

// Tells of a pointer released over the object it sits on (a slider let go).
class PointerUpTrigger final : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    engine::Event<PointerUpTrigger> OnPointerUpEvent;
    void OnPointerUp(engine::PointerEventData&) override { OnPointerUpEvent.Invoke(); }
};

class PanelConfig final : public engine::Behaviour {
public:
    static constexpr std::array<TextKey, 2> LinkUrlKeys{TextKey::PrivacyPolicyURL, TextKey::TermOfServiceURL};
    // Engine time the link buttons stay blocked after a page was asked for.
    static constexpr float LinkBlockSeconds = 0.5f;

    struct Fields {
        engine::Image* bgmVolumeGaugeImage = nullptr;
        engine::Image* seVolumeGaugeImage = nullptr;
        engine::Slider* bgmVolumeSlider = nullptr;
        engine::Slider* seVolumeSlider = nullptr;
        engine::Button* vibOnButton = nullptr;
        engine::Button* vibOffButton = nullptr;
        engine::Button* closeButton = nullptr;
        engine::Text* ppText = nullptr;
        engine::Text* tosText = nullptr;
        engine::Image* processingMask = nullptr;
        std::array<engine::Button*, 2> privacyPolicyButtons{};
    };
    void SetFields(const Fields& fields);

    // The volume a slider value snaps up to.
    static float SnapVolume(float value);

    // Binds everything, applies the saved volumes and leaves the panel hidden.
    void Setup(ConfigData& settings);
    void Show();
    void Close();
    void OpenLink(PolicyLink link);
    // Snaps the slider's value, writes the step back and saves it for the channel.
    void CommitVolume(SoundChannel channel, engine::Slider& slider);

    bool IsProcessing() const;

private:
    void BindVolumeSlider(SoundChannel channel, engine::Slider* slider);
    void OnBgmVolumeChanged(float value);
    void OnSeVolumeChanged(float value);
    void ShowVibration(bool on);
    engine::Task<> OpenUrlAsync(std::string url, engine::CancellationToken ct);

    engine::Ref<engine::Image> _bgmVolumeGaugeImage;
    engine::Ref<engine::Image> _seVolumeGaugeImage;
    engine::Ref<engine::Slider> _bgmVolumeSlider;
    engine::Ref<engine::Slider> _seVolumeSlider;
    engine::Ref<engine::Button> _vibOnButton;
    engine::Ref<engine::Button> _vibOffButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Text> _ppText;
    engine::Ref<engine::Text> _tosText;
    engine::Ref<engine::Image> _processingMask;
    std::array<engine::Ref<engine::Button>, 2> _privacyPolicyButtons;
    ConfigData* _settings = nullptr;
};

} // namespace game
