/*
 * Keeps four player settings in two forms: a plain field for direct reads and a reactive property
 * for subscribers. Load and the setters both go through the Apply methods, which update the field
 * and then the property; only the setters also write to the store and flush it, so Load publishes
 * values without writing them back. After Dispose the properties are gone, while the fields keep
 * answering.
 */
#include "game/save/ConfigData.h"

#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/save/RemoteSaveSettings.h"

namespace game {

using framework::SaveStore;

namespace {
// These texts name entries in existing saves: with a changed text Load would miss the stored value
// and fall back to a default.
constexpr auto kBgmVolumeKey = Hide("user.config.bgm_volume");
constexpr auto kSeVolumeKey = Hide("user.config.se_volume");
constexpr auto kVibrationKey = Hide("user.config.vibration");
constexpr auto kCameraZoomKey = Hide("user.config.camera_zoom_out");
// The older on/off switches, only read.
constexpr auto kOldMusicKey = Hide("user.config.bgm_on");
constexpr auto kOldEffectsKey = Hide("user.config.se_on");
} // namespace

ConfigData::ConfigData()
    : _bgmVolume(std::make_unique<engine::ReactiveProperty<float>>(1.0f)),
      _seVolume(std::make_unique<engine::ReactiveProperty<float>>(1.0f)),
      _vibrationEnabled(std::make_unique<engine::ReactiveProperty<bool>>(true)),
      _cameraZoomOn(std::make_unique<engine::ReactiveProperty<bool>>(false)) {}

void ConfigData::Load() {
    // The current format wins whenever its volume key is there or the older switch is not.
    const bool currentFormat =
        SaveStore::HasKey(kBgmVolumeKey.Reveal()) || !SaveStore::HasKey(kOldMusicKey.Reveal());
    // With nothing stored at all this branch runs too and sets both volumes to 1.0.
    if (currentFormat) {
        ApplyBgm(SaveStore::GetOr(kBgmVolumeKey.Reveal(), 1.0f));
        ApplySe(SaveStore::GetOr(kSeVolumeKey.Reveal(), 1.0f));
    } else {
        ApplyBgm(SaveStore::GetBool(kOldMusicKey.Reveal()) ? 1.0f : 0.0f);
        ApplySe(SaveStore::GetBool(kOldEffectsKey.Reveal()) ? 1.0f : 0.0f);
    }
    if (const auto remote = RemoteSaveSettings::Get()) {
        // The remote default counts only for a player who has no stored choice.
        ApplyVibration(SaveStore::GetOr(kVibrationKey.Reveal(), remote->DefaultVibrationEnabled()));
    }
    ApplyCameraZoom(SaveStore::GetOr(kCameraZoomKey.Reveal(), false));
}

// The Apply methods test these pointers for null, so a setter called after this still updates its
// field and the store without touching a disposed property. A second Dispose finds null and does
// nothing.
void ConfigData::Dispose() {
    if (_bgmVolume) _bgmVolume->Dispose();
    _bgmVolume.reset();
    if (_seVolume) _seVolume->Dispose();
    _seVolume.reset();
    if (_vibrationEnabled) _vibrationEnabled->Dispose();
    _vibrationEnabled.reset();
    if (_cameraZoomOn) _cameraZoomOn->Dispose();
    _cameraZoomOn.reset();
}

void ConfigData::SetVolume(SoundChannel channel, float volume) {
    if (channel == SoundChannel::BGM) {
        SetBgmVolume(volume);
    } else {
        SetSeVolume(volume);
    }
}

void ConfigData::SetBgmVolume(float volume) {
    ApplyBgm(volume);
    SaveStore::SetFloat(kBgmVolumeKey.Reveal(), volume);
    SaveStore::Save();
}

void ConfigData::SetSeVolume(float volume) {
    ApplySe(volume);
    SaveStore::SetFloat(kSeVolumeKey.Reveal(), volume);
    SaveStore::Save();
}

void ConfigData::ToggleVibration() {
    // Flips the field first because the next line stores that field; in the other order the old
    // state would be saved.
    ApplyVibration(!_vibration);
    SaveStore::SetBool(kVibrationKey.Reveal(), _vibration);
    SaveStore::Save();
}

void ConfigData::ToggleCameraZoom() {
    ApplyCameraZoom(!_cameraZoom);
    SaveStore::SetBool(kCameraZoomKey.Reveal(), _cameraZoom);
    SaveStore::Save();
}

void ConfigData::ApplyBgm(float v) {
    _bgm = v;
    if (_bgmVolume) _bgmVolume->SetValue(v);
}

void ConfigData::ApplySe(float v) {
    _se = v;
    if (_seVolume) _seVolume->SetValue(v);
}

void ConfigData::ApplyVibration(bool v) {
    _vibration = v;
    if (_vibrationEnabled) _vibrationEnabled->SetValue(v);
}

void ConfigData::ApplyCameraZoom(bool v) {
    _cameraZoom = v;
    if (_cameraZoomOn) _cameraZoomOn->SetValue(v);
}

} // namespace game
