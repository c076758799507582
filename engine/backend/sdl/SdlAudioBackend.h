#pragma once
// Plays the audio module's mix through SDL2_mixer: one mixer channel per playing
// voice, the voice's gain as the channel volume, and each clip converted once to
// the device format and kept while the clip lives. The logical playback stays in
// charge: a voice that leaves the mix stops, a new one starts at its position, a
// seek restarts it there. Voices past the channel limit go unheard, the least
// important first.

#include "engine/audio/AudioBackend.h"
#include "engine/backend/sdl/SdlOptions.h"
#include "engine/backend/sdl/SdlSubsystems.h"
#include "engine/core/Object.h"

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Null, with the reason in error, when no audio device opens.
    static std::unique_ptr<SdlAudioBackend> Open(const SdlAudioOptions& options, std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Mix(const MixState& state) override;

    // What a voice is doing on the device (tests, diagnostics).
    struct VoiceState {
        int Channel = -1; // -1: not heard (no samples, or no channel left)
        int Volume = 0;   // 0..MIX_MAX_VOLUME
        bool Paused = false;
    };
    // Null for a voice not in the last mix.
    const VoiceState* FindVoice(uint64_t id) const;
    int ChannelsAllocated() const { return static_cast<int>(_owners.size()); }
    std::size_t ClipsLoaded() const { return _chunks.size(); }
    int DeviceFrequency() const { return _frequency; }
    int DeviceChannels() const { return _channels; }
    // Starts on the device so far (a seek counts as one).
    int Starts() const { return _starts; }

private:
    struct IdHash {
        std::size_t operator()(const ObjectId& id) const {
            return std::hash<uint64_t>()((static_cast<uint64_t>(id.Index) << 32) | id.Generation);
        }
    };
    struct ChunkEntry {
        ObjectId clip;
        Mix_Chunk* chunk = nullptr; // null: the clip has no samples or failed to convert
    };
    struct Voice {
        VoiceState state;
        ObjectId clip;
        Mix_Chunk* chunk = nullptr;
        Mix_Chunk* tail = nullptr; // the rest of the clip after a start inside it
        bool loopAfterTail = false;
        bool loop = false;
        float gain = -1;
        int priority = 128;
        uint32_t seekCount = 0;
        bool seen = false;
    };

    explicit SdlAudioBackend(const SdlAudioOptions& options);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void Start(Voice& v, const AudioVoice& in);
    void PlayFrom(Voice& v, double position);
    void SetGain(Voice& v, float gain);
    void SetPaused(Voice& v, bool paused);
    void Stop(Voice& v);
    void FreeTail(Voice& v);
    int AcquireChannel(uint64_t id, int priority);
    void CollectChunks();
    void Warn(const std::string& what);

    SdlAudioOptions _options;
    SdlSubsystems _sdl;
    bool _open = false;
    int _frequency = 0;
    int _channels = 0;
    int _frameBytes = 4;
    std::unordered_map<uint64_t, Voice> _voices;
    static constexpr uint64_t FreeChannel = ~uint64_t{0};
    std::vector<uint64_t> _owners; // voice id per channel, or FreeChannel
    std::unordered_map<ObjectId, ChunkEntry, IdHash> _chunks;
    int _starts = 0;
    int64_t _lastCollect = 0;
    bool _warned = false;
};

} // namespace engine
