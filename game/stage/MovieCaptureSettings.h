#pragma once
// How play is staged when it is recorded as a movie: the sound channels that play, the faces the
// slime wears for its expressions, and how the camera follows. A data asset that only answers
// questions about its values; nothing at run time needs it.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>

namespace game {

enum class MovieSoundMode : int32_t { All = 0, BgmOnly = 1, SeOnly = 2, Off = 3 };

class MovieCaptureSettings {
public:
    static constexpr const char* FilePath = "settings/movie_capture_settings.json";

    void SetSoundMode(MovieSoundMode mode) { _soundMode = mode; }
    void SetFaces(engine::GameObject* normal, engine::GameObject* smile, engine::GameObject* sad) {
        _faceNormal = normal;
        _faceSmile = smile;
        _faceSad = sad;
    }
    void SetCamera(bool thirdPersonFollow, engine::Vector3 shoulderOffset) {
        _is3rdPersonFollowCamera = thirdPersonFollow;
        _cameraShoulderOffset = shoulderOffset;
    }

    bool IsSeEnable() const {
        return _soundMode == MovieSoundMode::All || _soundMode == MovieSoundMode::SeOnly;
    }
    bool IsBgmEnable() const {
        return _soundMode == MovieSoundMode::All || _soundMode == MovieSoundMode::BgmOnly;
    }
    engine::GameObject* FaceNormal() const { return _faceNormal.Get(); }
    engine::GameObject* FaceSmile() const { return _faceSmile.Get(); }
    engine::GameObject* FaceSad() const { return _faceSad.Get(); }
    bool Is3rdPersonFollowCamera() const { return _is3rdPersonFollowCamera; }
    engine::Vector3 ShoulderOffset() const { return _cameraShoulderOffset; }

private:
    MovieSoundMode _soundMode = MovieSoundMode::All;
    engine::Ref<engine::GameObject> _faceNormal;
    engine::Ref<engine::GameObject> _faceSmile;
    engine::Ref<engine::GameObject> _faceSad;
    bool _is3rdPersonFollowCamera = false;
    engine::Vector3 _cameraShoulderOffset = engine::Vector3::Zero();
};

} // namespace game
