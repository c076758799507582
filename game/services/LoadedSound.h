#pragma once
// A clip the sound manager has loaded, with the players started on it that have not ended
// yet, oldest first.
#include "engine/core/Ref.h"
#include "game/services/SoundPlayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

class LoadedSound {
public:
    explicit LoadedSound(std::shared_ptr<const engine::AudioClip> clip);

    const engine::AudioClip* Clip() const { return _clip.get(); }
    std::vector<engine::Ref<SoundPlayer>>& Players() { return _players; }
    const std::vector<engine::Ref<SoundPlayer>>& Players() const { return _players; }

    // Stops every listed player in list order, then empties the list.
    void Stop(float fade);
    void Pause();
    void UnPause();
    SoundPlayer* FindByHandle(uint32_t handle) const;
    void RemoveByUId(uint32_t uid);

private:
    std::shared_ptr<const engine::AudioClip> _clip; // kept loaded for the run
    std::vector<engine::Ref<SoundPlayer>> _players;
};

} // namespace game
