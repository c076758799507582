/*
 * Plays music and sound effects through a pool of audio sources made once at initialization. A
 * request takes the first idle source, resets it, and sets its clip, mixer group and looping; when
 * none is idle, nothing plays. Each acquisition raises the entry's use count, and fades carry the
 * count they started with, so they stop touching a source that has since been reused. One music
 * track at a time is tracked by its index in the pool.
 */
#include "framework/core/SimpleAudioManager.h"

#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace framework {

std::vector<ManagerType> SimpleAudioManager::GetInstanceTypes() {
    auto types = AudioManagerBase::GetInstanceTypes();
    types.push_back(ManagerType::Of<SimpleAudioManager>(this));
    return types;
}

void SimpleAudioManager::Initialize(Context& context) {
    AudioManagerBase::Initialize(context);
    // The pool is filled here and not extended by later requests, so an index stays valid across
    // the frames a fade waits.
    for (int32_t i = 0; i < _maxSimultaneousPlayCount; ++i) {
        auto* source = GetGameObject().AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        _entries.push_back(AudioSourceEntry{engine::Ref<engine::AudioSource>(source)});
    }
    _currentBgm = -1;
}

// The requested volume and the fade are kept apart so that a fade never loses its target: volume
// 0.8 at fade 0.5 gives 0.4.
void SimpleAudioManager::ApplyVolume(AudioSourceEntry& entry) {
    if (auto* source = entry.source.Get()) source->SetVolume(entry.volume * entry.fade);
}

int SimpleAudioManager::AcquireEntry() {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        auto& entry = _entries[i];
        auto* source = entry.source.Get();
        // An entry is free when its source still exists and is not playing.
        if (source == nullptr || source->IsPlaying()) continue;
        source->SetClip(nullptr);
        source->SetOutputAudioMixerGroup(nullptr);
        source->SetPlayOnAwake(false);
        source->SetLoop(false);
        source->SetPriority(DefaultPriority);
        entry.volume = 1.0f;
        entry.fade = 1.0f;
        // Makes fades that were started for the entry's previous use fail IsUse and end.
        ++entry.use;
        ApplyVolume(entry);
        return static_cast<int>(i);
    }
    return -1;
}

int SimpleAudioManager::PrepareEntry(const engine::AudioClip* clip, AudioChannel channel, bool loop) {
    const int index = AcquireEntry();
    if (index < 0) return index;
    auto* source = _entries[static_cast<std::size_t>(index)].source.Get();
    source->SetClip(clip);
    auto group = MixerGroups().find(channel);
    // A channel without a mixer group plays with none assigned.
    source->SetOutputAudioMixerGroup(group != MixerGroups().end() ? group->second : nullptr);
    source->SetLoop(loop);
    return index;
}

void SimpleAudioManager::PlayBgm(const engine::AudioClip* clip, float fadeTime, float volume) {
    // A current track is not replaced: the request is ignored until StopBgm has cleared the index.
    if (_currentBgm >= 0) return;
    const int index = PrepareEntry(clip, AudioChannel::Bgm, true);
    if (index < 0) return;
    _currentBgm = index;
    auto& entry = _entries[static_cast<std::size_t>(index)];
    entry.volume = volume;
    ApplyVolume(entry);
    if (fadeTime > 0) RunTask(FadeIn(index, fadeTime, entry.use));
    entry.source->Play();
}

// True while the entry still serves the acquisition that returned this count and its source
// exists.
bool SimpleAudioManager::IsUse(int index, uint64_t use) const {
    const auto& entry = _entries[static_cast<std::size_t>(index)];
    return entry.use == use && entry.source.Get() != nullptr;
}

// fadeTime must be above zero, as PlayBgm checks, because it is a divisor. With a fadeTime of 2,
// 0.5 seconds gives fade 0.25, so a track of volume 0.8 is then at 0.2.
engine::Task<> SimpleAudioManager::FadeIn(int index, float fadeTime, uint64_t use) {
    auto* entry = &_entries[static_cast<std::size_t>(index)];
    entry->fade = 0.0f;
    ApplyVolume(*entry);
    float elapsed = 0.0f;
    while (IsUse(index, use)) {
        auto frame = engine::NextFrame(GetCancellationTokenOnDestroy());
        co_await frame;
        // The entry may have been reused or its source destroyed during the awaited frame, so it
        // is checked again before the volume is written.
        if (!IsUse(index, use)) break;
        elapsed += engine::Time::DeltaTime();
        entry = &_entries[static_cast<std::size_t>(index)];
        entry->fade = std::min(elapsed / fadeTime, 1.0f);
        ApplyVolume(*entry);
        if (entry->fade >= 1.0f) break;
    }
}

engine::Task<> SimpleAudioManager::FadeOut(int index, float fadeTime, uint64_t use) {
    float elapsed = 0.0f;
    while (IsUse(index, use)) {
        auto frame = engine::NextFrame(GetCancellationTokenOnDestroy());
        co_await frame;
        if (!IsUse(index, use)) break;
        elapsed += engine::Time::DeltaTime();
        auto& entry = _entries[static_cast<std::size_t>(index)];
        // Runs from 1 down to 0: 0.5 of 2 seconds leaves 0.75, and a long last frame is capped so
        // the result cannot go below 0.
        entry.fade = 1.0f - std::min(elapsed / fadeTime, 1.0f);
        ApplyVolume(entry);
        if (entry.fade <= 0.0f) break;
    }
}

engine::Task<> SimpleAudioManager::StopBgm(float fadeTime) {
    if (_currentBgm < 0) co_return;
    const int index = _currentBgm;
    // Remembered before the fade, since the same entry could serve another track by the time it
    // ends.
    const uint64_t use = _entries[static_cast<std::size_t>(index)].use;
    if (fadeTime > 0) {
        auto fade = FadeOut(index, fadeTime, use);
        co_await fade;
        // Another stop during the fade ended this track; what plays now is not this stop's.
        if (_currentBgm != index || !IsUse(index, use)) co_return;
    }
    // Without a fade this is reached with no wait. Clearing the index afterwards lets PlayBgm
    // accept a new track.
    if (auto* source = _entries[static_cast<std::size_t>(index)].source.Get()) source->Stop();
    _currentBgm = -1;
}

void SimpleAudioManager::PlaySe(const engine::AudioClip* clip, float volume) {
    const int index = PrepareEntry(clip, AudioChannel::Se, false);
    if (index < 0) return;
    auto& entry = _entries[static_cast<std::size_t>(index)];
    entry.volume = volume;
    ApplyVolume(entry);
    // Must follow PrepareEntry, which resets the priority to the default.
    entry.source->SetPriority(SePriority);
    entry.source->Play();
}

// Returns a configured source that is not started, or null when the pool is busy. The source holds
// its entry just while it plays; after that the pool may hand it out again.
engine::AudioSource* SimpleAudioManager::CreateAudioSource(const engine::AudioClip* clip,
                                                           AudioChannel channel, bool loop) {
    const int index = PrepareEntry(clip, channel, loop);
    return index < 0 ? nullptr : _entries[static_cast<std::size_t>(index)].source.Get();
}

engine::AudioSource* SimpleAudioManager::BgmAudioSource() const {
    return _currentBgm < 0 ? nullptr : _entries[static_cast<std::size_t>(_currentBgm)].source.Get();
}

} // namespace framework
