/*
 * Passes stop and pause calls on to a clip's running players, held by weak entries that may have
 * become empty, and finds or removes single ones.
 */
#include "game/services/LoadedSound.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace game {

LoadedSound::LoadedSound(std::shared_ptr<const engine::AudioClip> clip) : _clip(std::move(clip)) {
    // Room for six plays before the list has to grow; not a limit.
    _players.reserve(6);
}

void LoadedSound::Stop(float fade) {
    // A stop at once ends the play, whose finished handler edits this list: walk a copy.
    const std::vector<engine::Ref<SoundPlayer>> players = _players;
    for (const auto& p : players)
        if (p) p->Stop(fade);
    // Players still fading out leave the list too, so FindByHandle no longer finds them.
    _players.clear();
}

void LoadedSound::Pause() {
    const std::vector<engine::Ref<SoundPlayer>> players = _players;
    for (const auto& p : players)
        if (p) p->Pause();
}

void LoadedSound::UnPause() {
    const std::vector<engine::Ref<SoundPlayer>> players = _players;
    for (const auto& p : players)
        if (p) p->UnPause();
}

SoundPlayer* LoadedSound::FindByHandle(uint32_t handle) const {
    for (const auto& p : _players)
        if (p && p->HandleId() == handle) return p.Get();
    return nullptr;
}

void LoadedSound::RemoveByUId(uint32_t uid) {
    // Also sweeps out entries whose player is already gone.
    std::erase_if(_players, [uid](const engine::Ref<SoundPlayer>& p) { return !p || p->UId() == uid; });
}

} // namespace game
