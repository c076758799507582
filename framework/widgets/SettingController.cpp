/*
 * Connects a settings screen to the services behind it. Awake fills the license text and starts
 * TakeContextAsync, which waits for the context, keeps it and puts the current master volume on
 * the slider. The handlers then act on user input: vibration and volume are applied first and
 * saved at once, while the review request and the support link are handed to the platform.
 */
#include "framework/widgets/SettingController.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SaveStore.h"

namespace framework {

void SettingController::Awake() {
    engine::Deref(_licenseText.Get(), "SettingController: license text").SetText(_licenseSourceText);
    RunTask(TakeContextAsync());
}

engine::Task<> SettingController::TakeContextAsync() {
    Context* context = co_await Context::GetContextAsync();
    // Stored before the slider is set, so that OnChangedVolume finds the context if setting the
    // value raises a change.
    _context = context;
    auto& audio = engine::Deref(context->GetManager<AudioManagerBase>(), "SettingController: audio manager");
    engine::Deref(_slider.Get(), "SettingController: slider").SetValue(audio.MasterVolume());
}

void SettingController::OnPressedRate() {
    // Not tied to the screen: the review flow goes on when the screen closes.
    PlatformServices::RequestReviewAsync(engine::CancellationToken::None()).Forget();
}

void SettingController::OnPressedVibration(bool on) {
    PlatformServices::Vibrator().SetEnabled(on);
    SaveStore::SetBool(Context::VibrationSwitchKey, on);
    SaveStore::Save();
}

std::string SettingController::SupportLink(std::string_view applicationName) {
    // The name is data: encoded, it cannot change the link's scheme or add parts to it.
    return engine::Format(SupportLinkFormat, engine::platform::PercentEncode(applicationName));
}

void SettingController::OnPressedSupport() {
    auto settings = ProjectSettings::Instance();
    if (!settings) {
        engine::Debug::LogError("SettingController: the project settings cannot be read; no support link");
        return;
    }
    // A missing applicationName does not stop the link; only unreadable settings do.
    engine::platform::Platform::Urls().Open(SupportLink(settings->applicationName.value_or(std::string())));
}

void SettingController::OnChangedVolume(float value) {
    // Needs the context that TakeContextAsync stores, so no volume change may be reported before
    // it has arrived.
    auto& context = engine::Deref(_context.Get(), "SettingController: context");
    auto& audio = engine::Deref(context.GetManager<AudioManagerBase>(), "SettingController: audio manager");
    audio.SetMasterVolume(value);
    // Saves the slider's value as received, not one read back from the audio manager.
    SaveStore::SetFloat(Context::MasterVolumeKey, value);
    SaveStore::Save();
}

} // namespace framework
