#pragma once
// The player's settings: music and effect volumes, the vibration switch and the camera
// zoom-out switch. Each change is written and flushed to the file at once, so nothing is
// left for the section save or the progress events.

#include "engine/rx/ReactiveProperty.h"
#include "game/save/SoundChannel.h"
#include "game/save/UserDataSection.h"

#include <memory>

namespace game {

class ConfigData final : public IUserDataSection {
public:
    ConfigData();

    void Load() override;
    void Save() override {}
    void OnEvent(UserDataEvent) override {}
    void Dispose() override;

    float GetBgmVolume() const { return _bgm; }
    float GetSeVolume() const { return _se; }
    bool GetVibrationEnabled() const { return _vibration; }
    bool IsCameraZoomOn() const { return _cameraZoom; }

    // Null once disposed.
    engine::ReadOnlyReactiveProperty<float>* BgmVolume() { return _bgmVolume.get(); }
    engine::ReadOnlyReactiveProperty<float>* SeVolume() { return _seVolume.get(); }
    engine::ReadOnlyReactiveProperty<bool>* VibrationEnabled() { return _vibrationEnabled.get(); }
    engine::ReadOnlyReactiveProperty<bool>* CameraZoomOn() { return _cameraZoomOn.get(); }

    // BGM sets the music volume, any other channel the effects volume.
    void SetVolume(SoundChannel channel, float volume);
    void SetBgmVolume(float volume);
    void SetSeVolume(float volume);
    void ToggleVibration();
    void ToggleCameraZoom();

private:
    void ApplyBgm(float v);
    void ApplySe(float v);
    void ApplyVibration(bool v);
    void ApplyCameraZoom(bool v);

    float _bgm = 1;
    float _se = 1;
    bool _vibration = true;
    bool _cameraZoom = false;
    std::unique_ptr<engine::ReactiveProperty<float>> _bgmVolume;
    std::unique_ptr<engine::ReactiveProperty<float>> _seVolume;
    std::unique_ptr<engine::ReactiveProperty<bool>> _vibrationEnabled;
    std::unique_ptr<engine::ReactiveProperty<bool>> _cameraZoomOn;
};

} // namespace game
