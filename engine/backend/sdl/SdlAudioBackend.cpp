#include "engine/backend/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace engine {

SdlAudioBackend::SdlAudioBackend(const SdlAudioOptions& options)
    : _options(options), _sdl(SdlSubsystems::Audio) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const SdlAudioOptions& options, std::string& error) {
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend(options));
    if (!b->_sdl.Ok()) {
        error = b->_sdl.Error();
        return nullptr;
    }
    if (Mix_OpenAudio(options.Frequency, AUDIO_S16SYS, options.Channels, options.BufferFrames) != 0) {
        error = std::string("Mix_OpenAudio failed: ") + Mix_GetError();
        return nullptr;
    }
    b->_open = true;
    Uint16 format = 0;
    if (Mix_QuerySpec(&b->_frequency, &format, &b->_channels) == 0) {
        error = std::string("Mix_QuerySpec failed: ") + Mix_GetError();
        return nullptr;
    }
    b->_frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * b->_channels);
    // Channels are allocated as voices need them.
    Mix_AllocateChannels(0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    for (auto& [id, v] : _voices)
        FreeTail(v);
    for (auto& [id, e] : _chunks) {
        if (e.chunk != nullptr) Mix_FreeChunk(e.chunk);
    }
    Mix_CloseAudio();
}

void SdlAudioBackend::Warn(const std::string& what) {
    // One line per backend: a device that refuses once usually refuses every frame.
    if (_warned) return;
    _warned = true;
    Debug::LogWarning(what + ": " + Mix_GetError());
}

const SdlAudioBackend::VoiceState* SdlAudioBackend::FindVoice(uint64_t id) const {
    auto it = _voices.find(id);
    return it != _voices.end() ? &it->second.state : nullptr;
}

// The clip as a WAV in memory: SDL_mixer converts it to the device's rate and
// channel layout once, when it is first played.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    const ObjectId id = clip.InstanceId();
    if (auto it = _chunks.find(id); it != _chunks.end()) return it->second.chunk;
    Mix_Chunk* chunk = nullptr;
    if (clip.HasSampleData()) {
        PcmData pcm;
        pcm.Channels = clip.Channels();
        pcm.Frequency = clip.Frequency();
        pcm.Samples.assign(clip.SampleData().begin(), clip.SampleData().end());
        const std::vector<uint8_t> wav = EncodeWav(pcm);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        if (rw == nullptr) {
            Debug::LogError("Cannot read clip " + clip.Name() + ": " + SDL_GetError());
        } else {
            chunk = Mix_LoadWAV_RW(rw, 1);
            if (chunk == nullptr) Debug::LogError("Cannot load clip " + clip.Name() + ": " + Mix_GetError());
        }
    }
    _chunks.emplace(id, ChunkEntry{id, chunk});
    return chunk;
}

void SdlAudioBackend::Mix(const MixState& state) {
    // Voices that left the mix stop first, so their channels serve this frame's new ones.
    for (auto& [id, v] : _voices)
        v.seen = false;
    for (const AudioVoice& in : state.Voices) {
        if (auto it = _voices.find(in.Id); it != _voices.end()) it->second.seen = true;
    }
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        Stop(it->second);
        it = _voices.erase(it);
    }
    for (const AudioVoice& in : state.Voices) {
        auto it = _voices.find(in.Id);
        if (it == _voices.end()) {
            Voice& v = _voices[in.Id];
            v.seen = true;
            Start(v, in);
            continue;
        }
        Voice& v = it->second;
        if (v.state.Channel < 0 && v.chunk != nullptr) {
            // Unheard for want of a channel: it joins where the logical playback is now.
            v.loop = in.Loop;
            v.seekCount = in.SeekCount;
            v.state.Channel = AcquireChannel(in.Id, v.priority);
            if (v.state.Channel >= 0) {
                v.gain = -1;
                SetGain(v, in.Gain);
                PlayFrom(v, in.Position);
            }
        } else if (v.seekCount != in.SeekCount || v.loop != in.Loop) {
            // A jump, or a loop flag that a playing channel cannot change: start again there.
            v.seekCount = in.SeekCount;
            v.loop = in.Loop;
            if (v.state.Channel >= 0) PlayFrom(v, in.Position);
        } else if (v.loopAfterTail && v.state.Channel >= 0 && Mix_Playing(v.state.Channel) == 0) {
            // The rest of the clip played out; the loop goes on from the start.
            FreeTail(v);
            v.loopAfterTail = false;
            if (Mix_PlayChannel(v.state.Channel, v.chunk, -1) < 0) Warn("Mix_PlayChannel failed");
        }
        SetGain(v, in.Gain);
        SetPaused(v, in.Paused);
    }
    if (state.Frame - _lastCollect >= 60) {
        _lastCollect = state.Frame;
        CollectChunks();
    }
}

void SdlAudioBackend::Start(Voice& v, const AudioVoice& in) {
    v.clip = in.Clip->InstanceId();
    v.loop = in.Loop;
    v.priority = in.Priority;
    v.seekCount = in.SeekCount;
    v.chunk = ChunkFor(*in.Clip);
    if (v.chunk == nullptr) return; // nothing to hear; the logical playback still runs
    v.state.Channel = AcquireChannel(in.Id, in.Priority);
    if (v.state.Channel < 0) return;
    v.gain = -1;
    SetGain(v, in.Gain);
    PlayFrom(v, in.Position);
    if (in.Paused) SetPaused(v, true);
}

void SdlAudioBackend::PlayFrom(Voice& v, double position) {
    const int ch = v.state.Channel;
    Mix_HaltChannel(ch);
    FreeTail(v);
    v.loopAfterTail = false;
    const Uint32 length = v.chunk->alen;
    const double frames = std::max(0.0, std::floor(position * _frequency));
    Uint64 offset = static_cast<Uint64>(frames) * static_cast<Uint64>(_frameBytes);
    if (offset >= length) {
        if (!v.loop) return; // already over
        offset %= length;
    }
    ++_starts;
    if (offset == 0) {
        if (Mix_PlayChannel(ch, v.chunk, v.loop ? -1 : 0) < 0) Warn("Mix_PlayChannel failed");
    } else {
        // The mixer has no seek: play the rest as a chunk over the same samples.
        v.tail = Mix_QuickLoad_RAW(v.chunk->abuf + offset, static_cast<Uint32>(length - offset));
        if (v.tail == nullptr) {
            Warn("Mix_QuickLoad_RAW failed");
            return;
        }
        v.loopAfterTail = v.loop;
        if (Mix_PlayChannel(ch, v.tail, 0) < 0) Warn("Mix_PlayChannel failed");
    }
    // Playing resets a channel's pause; the next SetPaused must act again.
    v.state.Paused = false;
}

void SdlAudioBackend::SetGain(Voice& v, float gain) {
    if (v.gain == gain) return;
    v.gain = gain;
    const float clamped = std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f);
    v.state.Volume = static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
    if (v.state.Channel >= 0) Mix_Volume(v.state.Channel, v.state.Volume);
}

void SdlAudioBackend::SetPaused(Voice& v, bool paused) {
    if (v.state.Channel < 0 || v.state.Paused == paused) return;
    v.state.Paused = paused;
    if (paused) {
        Mix_Pause(v.state.Channel);
    } else {
        Mix_Resume(v.state.Channel);
    }
}

void SdlAudioBackend::Stop(Voice& v) {
    if (v.state.Channel >= 0) {
        Mix_HaltChannel(v.state.Channel);
        _owners[static_cast<std::size_t>(v.state.Channel)] = FreeChannel;
    }
    FreeTail(v);
    v.state.Channel = -1;
}

void SdlAudioBackend::FreeTail(Voice& v) {
    if (v.tail == nullptr) return;
    Mix_FreeChunk(v.tail); // a quick-loaded chunk does not own its samples
    v.tail = nullptr;
}

int SdlAudioBackend::AcquireChannel(uint64_t id, int priority) {
    for (std::size_t i = 0; i < _owners.size(); ++i) {
        if (_owners[i] == FreeChannel) {
            _owners[i] = id;
            return static_cast<int>(i);
        }
    }
    if (static_cast<int>(_owners.size()) < _options.MaxChannels) {
        const int want = std::min(_options.MaxChannels, static_cast<int>(_owners.size()) + 8);
        const int got = Mix_AllocateChannels(want);
        const std::size_t first = _owners.size();
        if (got > static_cast<int>(first)) {
            _owners.resize(static_cast<std::size_t>(got), FreeChannel);
            _owners[first] = id;
            return static_cast<int>(first);
        }
    }
    // Full: take the channel of the least important voice, if it matters less than this one.
    Voice* victim = nullptr;
    for (auto& [vid, v] : _voices) {
        if (v.state.Channel >= 0 && v.priority > priority &&
            (victim == nullptr || v.priority > victim->priority)) {
            victim = &v;
        }
    }
    if (victim == nullptr) return -1;
    const int ch = victim->state.Channel;
    Stop(*victim);
    _owners[static_cast<std::size_t>(ch)] = id;
    return ch;
}

// A clip's samples go with the clip; one still in use by a voice waits for it to stop.
void SdlAudioBackend::CollectChunks() {
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        const ObjectId id = it->first;
        const bool used =
            std::any_of(_voices.begin(), _voices.end(), [&](const auto& kv) { return kv.second.clip == id; });
        if (Object::IsAlive(id) || used) {
            ++it;
            continue;
        }
        if (it->second.chunk != nullptr) Mix_FreeChunk(it->second.chunk);
        it = _chunks.erase(it);
    }
}

} // namespace engine
