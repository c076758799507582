#include "game/save/PlayModeData.h"

#include "engine/core/Errors.h"
#include "framework/core/SaveStore.h"
#include "game/data/HiddenText.h"

#include <array>

namespace game {

using framework::SaveStore;

namespace {
constexpr auto kModeKey = Hide("user.playmode.mode");
constexpr auto kTotalPlayKey = Hide("user.playmode.total_play_seconds");
constexpr auto kTotalMoveKey = Hide("user.playmode.total_move_seconds");
constexpr auto kWorldScene = Hide("World");
constexpr auto kTownScene = Hide("STown");

float StoredFloat(const std::string& key) {
    return SaveStore::HasKey(key) ? SaveStore::GetFloat(key) : 0.0f;
}
} // namespace

PlayModeData::PlayModeData() : _modeChanged(std::make_unique<engine::Subject<PlayMode>>()) {}

void PlayModeData::Load() {
    const std::string modeKey = kModeKey.Reveal();
    _mode = SaveStore::HasKey(modeKey) ? static_cast<PlayMode>(SaveStore::GetInt(modeKey)) : PlayMode::World;
    _totalPlayTime = WholeUnitTicker(StoredFloat(kTotalPlayKey.Reveal()));
    _totalMoveTime = WholeUnitTicker(StoredFloat(kTotalMoveKey.Reveal()));
}

void PlayModeData::Save() {
    SaveStore::SetFloat(kTotalPlayKey.Reveal(), _totalPlayTime.Value());
    SaveStore::SetFloat(kTotalMoveKey.Reveal(), _totalMoveTime.Value());
    SaveStore::SetInt(kModeKey.Reveal(), static_cast<int32_t>(_mode));
}

void PlayModeData::OnEvent(UserDataEvent) {}

void PlayModeData::Dispose() {
    if (_modeChanged) _modeChanged->Dispose();
    _modeChanged.reset();
}

void PlayModeData::SetPlayMode(PlayMode mode) {
    if (mode == _mode) return;
    _mode = mode;
    SaveStore::SetInt(kModeKey.Reveal(), static_cast<int32_t>(mode));
    if (_modeChanged) _modeChanged->OnNext(mode);
}

std::string PlayModeData::GetPlayModeText() const {
    return SceneNameOf(_mode);
}

std::string PlayModeData::SceneNameOf(PlayMode mode) {
    const std::array<std::string, 2> names{kWorldScene.Reveal(), kTownScene.Reveal()};
    return engine::At(names, static_cast<long long>(mode));
}

void PlayModeData::ResetStoredMode() {
    SaveStore::SetInt(kModeKey.Reveal(), static_cast<int32_t>(PlayMode::World));
}

} // namespace game
