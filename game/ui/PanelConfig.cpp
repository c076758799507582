/*
 * Connects the settings controls to the sound manager, the saved settings and the game clock.
 * SetFields stores the scene references and has to run before Setup, which binds the handlers and
 * shows the saved state. Dragging a slider snaps its value and changes only the running volume;
 * letting go runs CommitVolume, which writes the step to ConfigData. Widgets are looked up through
 * their Ref at the time of use, and one that is missing is skipped.
 */
#include "game/ui/PanelConfig.h"

#include "engine/async/Waits.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScopeExit.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/base/GameClock.h"
#include "game/save/ConfigData.h"
#include "game/services/AppServices.h"
#include "game/services/GameSound.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
// The fill is the complement of the volume: step 0.67 fills 0.33 of the image, and full volume
// fills none of it.
void SetFill(const engine::Ref<engine::Image>& image, float step) {
    if (engine::Image* i = image.Get()) i->SetFillAmount(1 - step);
}
} // namespace

void PanelConfig::SetFields(const Fields& fields) {
    _bgmVolumeGaugeImage = fields.bgmVolumeGaugeImage;
    _seVolumeGaugeImage = fields.seVolumeGaugeImage;
    _bgmVolumeSlider = fields.bgmVolumeSlider;
    _seVolumeSlider = fields.seVolumeSlider;
    _vibOnButton = fields.vibOnButton;
    _vibOffButton = fields.vibOffButton;
    _closeButton = fields.closeButton;
    _ppText = fields.ppText;
    _tosText = fields.tosText;
    _processingMask = fields.processingMask;
    for (std::size_t i = 0; i < _privacyPolicyButtons.size(); ++i)
        _privacyPolicyButtons[i] = fields.privacyPolicyButtons[i];
}

// The comparisons are strict, so each step maps to itself: 0.67 gives 0.67, while 0.5 goes up to
// 0.67 and 0.01 to 0.33. CommitVolume relies on this when it writes a step back to the slider.
// Zero and anything below it give 0.
float PanelConfig::SnapVolume(float value) {
    if (value > 0.67f) return 1.0f;
    if (value > 0.33f) return 0.67f;
    if (value > 0.0f) return 0.33f;
    return 0.0f;
}

void PanelConfig::Setup(ConfigData& settings) {
    // Only the pointer is kept, so the settings have to outlive the panel's handlers. Setup is
    // meant to run once, because each run adds the handlers again and a doubled vibration handler
    // would toggle twice per tap.
    _settings = &settings;
    BindVolumeSlider(SoundChannel::BGM, _bgmVolumeSlider.Get());
    BindVolumeSlider(SoundChannel::SE, _seVolumeSlider.Get());
    if (engine::ReadOnlyReactiveProperty<bool>* vibration = settings.VibrationEnabled())
        vibration->Subscribe(*this, [this](bool on) { ShowVibration(on); });
    // Both buttons do the same thing, toggle the setting. ShowVibration keeps just one of them
    // visible, so the one tapped is the one showing the current state.
    for (engine::Button* button : {_vibOnButton.Get(), _vibOffButton.Get()}) {
        if (button == nullptr) continue;
        button->OnClick.Add(*this, [this] {
            if (_settings != nullptr) _settings->ToggleVibration();
            GameSound::Play(SoundId::SE_SelectTab);
        });
    }
    if (engine::Button* close = _closeButton.Get()) close->OnClick.Add(*this, [this] { Close(); });

    // The handlers are bound, so a value that changes here applies the saved volume.
    if (engine::Slider* slider = _bgmVolumeSlider.Get()) slider->SetValue(settings.GetBgmVolume());
    // The gauge is set directly as well, because the slider's handler does not run when the slider
    // is missing or already holds the saved value.
    SetFill(_bgmVolumeGaugeImage, settings.GetBgmVolume());
    if (engine::Slider* slider = _seVolumeSlider.Get()) slider->SetValue(settings.GetSeVolume());
    SetFill(_seVolumeGaugeImage, settings.GetSeVolume());
    // Sets the starting look without relying on the subscription above, which is skipped when
    // there is no vibration property.
    ShowVibration(settings.GetVibrationEnabled());

    if (engine::Text* text = _ppText.Get()) text->SetText(LocalizedText::Get(TextKey::PrivacyPolicy));
    if (engine::Text* text = _tosText.Get()) text->SetText(LocalizedText::Get(TextKey::TermOfService));
    if (engine::Button* button = _privacyPolicyButtons[0].Get())
        button->OnClick.Add(*this, [this] { OpenLink(PolicyLink::PP); });
    if (engine::Button* button = _privacyPolicyButtons[1].Get())
        button->OnClick.Add(*this, [this] { OpenLink(PolicyLink::TOS); });
    GetGameObject().SetActive(false);
}

void PanelConfig::BindVolumeSlider(SoundChannel channel, engine::Slider* slider) {
    if (slider == nullptr) return;
    engine::GameObject& object = slider->GetGameObject();
    // A trigger already on the slider's object is reused, so no second one is added beside it.
    PointerUpTrigger* trigger = object.GetComponent<PointerUpTrigger>();
    if (trigger == nullptr) trigger = object.AddComponent<PointerUpTrigger>();
    engine::Ref<engine::Slider> target(slider);
    trigger->OnPointerUpEvent.Add(*this, [this, channel, target] {
        if (engine::Slider* s = target.Get()) CommitVolume(channel, *s);
    });
    // A channel other than BGM is handled as SE here.
    if (channel == SoundChannel::BGM) {
        slider->OnValueChanged.Add(*this, [this](float value) { OnBgmVolumeChanged(value); });
    } else {
        slider->OnValueChanged.Add(*this, [this](float value) { OnSeVolumeChanged(value); });
    }
}

void PanelConfig::OnBgmVolumeChanged(float value) {
    const float step = SnapVolume(value);
    SetFill(_bgmVolumeGaugeImage, step);
    if (SoundManager* sound = AppServices::GetSoundManager()) {
        sound->SetMasterVolume(SoundChannel::BGM, step);
        // ENV has no slider of its own in this panel and follows the music step.
        sound->SetMasterVolume(SoundChannel::ENV, step);
    }
}

void PanelConfig::OnSeVolumeChanged(float value) {
    const float step = SnapVolume(value);
    SetFill(_seVolumeGaugeImage, step);
    if (SoundManager* sound = AppServices::GetSoundManager()) sound->SetMasterVolume(SoundChannel::SE, step);
}

void PanelConfig::CommitVolume(SoundChannel channel, engine::Slider& slider) {
    const float step = SnapVolume(slider.Value());
    // Writing the step back moves the handle onto it. If that raises the change handler, the
    // handler snaps the step to itself: released at 0.5, the slider goes to 0.67 and the volume
    // stays at 0.67.
    slider.SetValue(step);
    if (_settings != nullptr) _settings->SetVolume(channel, step);
}

void PanelConfig::ShowVibration(bool on) {
    if (engine::Button* button = _vibOnButton.Get()) button->GetGameObject().SetActive(on);
    if (engine::Button* button = _vibOffButton.Get()) button->GetGameObject().SetActive(!on);
}

void PanelConfig::Show() {
    GameClock::SetPause(true);
    GetGameObject().SetActive(true);
    GameSound::Play(SoundId::SE_SelectTab);
}

void PanelConfig::Close() {
    GameSound::Play(SoundId::SE_SelectNo);
    // Gives back the pause that Show took, so calls to Show and Close have to come in pairs.
    GameClock::SetPause(false);
    GetGameObject().SetActive(false);
}

void PanelConfig::OpenLink(PolicyLink link) {
    // The enum's number is the index into LinkUrlKeys, so the order of PolicyLink and of that
    // array have to match.
    const std::string url =
        LocalizedText::Get(engine::At(LinkUrlKeys, static_cast<std::size_t>(static_cast<int32_t>(link))));
    RunTask(OpenUrlAsync(url, GetCancellationTokenOnDestroy()));
}

// The mask's enabled flag is the only record of an opening link; without a mask the answer is
// false.
bool PanelConfig::IsProcessing() const {
    const engine::Image* mask = _processingMask.Get();
    return mask != nullptr && mask->Enabled();
}

// The address is taken by value, because the coroutine goes on after OpenLink and its local string
// are gone.
engine::Task<> PanelConfig::OpenUrlAsync(std::string url, engine::CancellationToken ct) {
    if (engine::Image* mask = _processingMask.Get()) mask->SetEnabled(true);
    // However the wait ends (a failure, the panel destroyed), the mask goes, so a link
    // that fails never leaves the panel locked.
    engine::Ref<engine::Image> maskRef = _processingMask;
    // The release captures the Ref and not the panel, so it can still run after the panel is
    // destroyed and finds out by itself whether the mask is left.
    engine::ScopeExit release([maskRef] {
        if (engine::Image* mask = maskRef.Get()) mask->SetEnabled(false);
    });
    GameSound::Play(SoundId::SE_SelectYes);
    // The platform opens only http, https and mailto addresses, never through a shell.
    engine::platform::Platform::Urls().Open(url);
    engine::Task<> wait = engine::Delay(LinkBlockSeconds, ct);
    co_await wait;
}

} // namespace game
