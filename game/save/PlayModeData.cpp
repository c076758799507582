/*
 * Restores the play mode and the two timers from the store and writes them back. A mode change
 * reaches the store as it happens, while the timers get there through Save. Load sets the mode
 * without publishing it, so a subscriber has to read the current mode itself.
 */
#include "game/save/PlayModeData.h"

#include "engine/core/Debug.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"

namespace game {

using framework::SaveStore;

namespace {
constexpr auto kModeKey = Hide("user.playmode.mode");
constexpr auto kTotalPlayKey = Hide("user.playmode.total_play_seconds");
constexpr auto kTotalMoveKey = Hide("user.playmode.total_move_seconds");
constexpr auto kUnknownModeLog =
    Hide("PlayModeData: the stored play mode is none of the modes; starting in World");

// A stored value outside the enumeration would open no scene at all.
PlayMode StoredMode(const std::string& key) {
    // World is also the default for a missing key, so a first start logs no error.
    const int32_t stored = SaveStore::GetOr(key, static_cast<int32_t>(PlayMode::World));
    if (stored == static_cast<int32_t>(PlayMode::World) || stored == static_cast<int32_t>(PlayMode::STown))
        return static_cast<PlayMode>(stored);
    engine::Debug::LogError(kUnknownModeLog.Reveal());
    return PlayMode::World;
}
} // namespace

PlayModeData::PlayModeData() : _modeChanged(std::make_unique<engine::Subject<PlayMode>>()) {}

void PlayModeData::Load() {
    _mode = StoredMode(kModeKey.Reveal());
    _totalPlayTime = WholeUnitTicker(SaveStore::GetOr(kTotalPlayKey.Reveal(), 0.0f));
    _totalMoveTime = WholeUnitTicker(SaveStore::GetOr(kTotalMoveKey.Reveal(), 0.0f));
}

void PlayModeData::Save() {
    SaveStore::SetFloat(kTotalPlayKey.Reveal(), _totalPlayTime.Value());
    SaveStore::SetFloat(kTotalMoveKey.Reveal(), _totalMoveTime.Value());
    SaveStore::SetInt(kModeKey.Reveal(), static_cast<int32_t>(_mode));
}

float PlayModeData::StoredTotalPlayTime() {
    // Reads the store, not a live timer, so it needs no instance and leaves out time counted since
    // the last Save.
    return SaveStore::GetOr(kTotalPlayKey.Reveal(), 0.0f);
}

void PlayModeData::OnEvent(UserDataEvent) {}

void PlayModeData::Dispose() {
    if (_modeChanged) _modeChanged->Dispose();
    _modeChanged.reset();
}

void PlayModeData::SetPlayMode(PlayMode mode) {
    if (mode == _mode) return;
    // The field and the store change before the event, so a subscriber that asks for the mode gets
    // the new one.
    _mode = mode;
    SaveStore::SetInt(kModeKey.Reveal(), static_cast<int32_t>(mode));
    if (_modeChanged) _modeChanged->OnNext(mode);
}

std::string PlayModeData::GetPlayModeText() const {
    return SceneNameOf(_mode);
}

std::string PlayModeData::SceneNameOf(PlayMode mode) {
    return GameConstants::GetSceneName(mode);
}

void PlayModeData::ResetStoredMode() {
    // Touches the store alone: a live instance keeps its mode, and its next Save would write that
    // mode back.
    SaveStore::SetInt(kModeKey.Reveal(), static_cast<int32_t>(PlayMode::World));
}

} // namespace game
