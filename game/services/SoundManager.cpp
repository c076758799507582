/*
 * Loads clips by address and plays them on pooled SoundPlayer objects. Initialize builds the pool,
 * LoadAsync fills the table, and Play then joins a loaded entry with an idle player and lists that
 * player in the entry. When a play ends, the player calls back into OnPlayerFinished, which takes
 * it off the list. Volumes are kept here as linear values and written to the mixer in decibels, so
 * they can be written again at any time.
 */
#include "game/services/SoundManager.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/Context.h"
#include "game/base/HiddenText.h"
#include "game/save/ConfigData.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr auto kPoolExhausted = Hide("SoundManager: every sound player is taken");
constexpr auto kPlayerName = Hide("SoundPlayer");

// The index picks from the arrays the constructor fills: 0 is BGM, 1 is SE, 2 is ENV. Anything
// else throws before an array is touched.
std::size_t ChannelIndex(SoundChannel channel) {
    const auto i = static_cast<int32_t>(channel);
    if (i < 0 || i > 2)
        throw engine::ArgumentOutOfRangeError("SoundManager: no sound channel " + std::to_string(i));
    return static_cast<std::size_t>(i);
}

constexpr auto kOwner = Hide("SoundManager");

float Clamp01(float v) {
    return framework::AudioManagerBase::ClampVolume(v, kOwner.Reveal());
}

// Wraps the asset operation in a Task so that LoadAsync can attach its cancellation token. The
// handle is taken by value and so lives in the coroutine's frame while it waits.
engine::Task<std::shared_ptr<const engine::AudioClip>>
AwaitClip(engine::AsyncOperationHandle<std::shared_ptr<const engine::AudioClip>> op) {
    auto clip = co_await op;
    co_return clip;
}

} // namespace

SoundManager::SoundManager()
    : _groupNames{Hide("BGM").Reveal(), Hide("SE").Reveal(), Hide("ENV").Reveal()},
      _volumeParameters{Hide("BGMVolume").Reveal(), Hide("SEVolume").Reveal(), Hide("ENVVolume").Reveal()},
      _masterParameter(Hide("MasterVolume").Reveal()) {}

std::vector<framework::ManagerType> SoundManager::GetInstanceTypes() {
    return {framework::ManagerType::Of<SoundManager>(this)};
}

void SoundManager::Initialize(framework::Context& context) {
    Initialize(context.GetManager<framework::AudioManagerBase>());
}

void SoundManager::Initialize(framework::AudioManagerBase* audioManager) {
    // Until SetMasterVolume sets a channel it stays at 0, which SetMasterVolumeAgain writes as -80
    // decibels.
    _channelVolumes = {0, 0, 0};
    _players.clear();
    _players.reserve(PoolSize);
    for (int i = 0; i < PoolSize; ++i) {
        engine::GameObject* go = engine::GameObject::Create(kPlayerName.Reveal(), &GetTransform());
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        auto* player = go->AddComponent<SoundPlayer>();
        player->SetAudioSource(source);
        // The pool index, 0 to 39, becomes the player's uid. It stays the same across plays,
        // unlike the handle, and is what entries use to drop a finished player.
        player->Initialize(static_cast<uint32_t>(i));
        _players.emplace_back(player);
    }
    _loaded.Clear();
    if (audioManager != nullptr) {
        // A fresh settings section only to read the saved level; it is dropped at once.
        ConfigData config;
        config.Load();
        // Half the saved level: a saved 0.8 gives 0.4.
        audioManager->SetSEVolume(config.GetSeVolume() * 0.5f);
        config.Dispose();
    }
}

// A load that throws or is cancelled leaves its null entry behind, so the address counts as
// reserved, and Play returns NoHandle for it, until the table is cleared.
engine::Task<> SoundManager::LoadAsync(std::string address, engine::CancellationToken ct) {
    if (_loaded.ContainsKey(address)) co_return;
    // The empty entry reserves the address: later loads of it complete at once.
    _loaded.Add(address, nullptr);
    engine::Ref<SoundManager> self(this);
    auto op = engine::Assets::LoadAssetAsync<engine::AudioClip>(address);
    engine::Task<std::shared_ptr<const engine::AudioClip>> loading = AwaitClip(op).WithCancellation(ct);
    std::shared_ptr<const engine::AudioClip> clip = co_await loading;
    // The manager may be destroyed during the wait; no member may be touched after that.
    if (!self) co_return;
    // Looked up afresh because Unload may have emptied the table meanwhile; the clip is then
    // dropped instead of being listed again.
    if (auto* entry = _loaded.Find(address)) *entry = std::make_shared<LoadedSound>(std::move(clip));
}

void SoundManager::Unload() {
    _loaded.Clear();
}

uint32_t SoundManager::Play(const std::string& name, bool loop, SoundChannel channel) {
    if (name.empty()) return NoHandle;
    const std::shared_ptr<LoadedSound>* found = _loaded.Find(name);
    if (found == nullptr || !*found) return NoHandle;
    // Keep the entry alive through the callbacks below, which may touch the table.
    const std::shared_ptr<LoadedSound> entry = *found;
    auto& listed = entry->Players();
    // New players are appended, so the front is the oldest. Stop(0) normally ends it and removes
    // it through the finished callback. If it is already fading, Stop does nothing, and the
    // explicit RemoveByUId is what takes it off the list. With five listed, the sixth play
    // therefore leaves five again.
    if (listed.size() >= MaxListedPlayers) {
        const engine::Ref<SoundPlayer> oldest = listed.front();
        const uint32_t uid = oldest ? oldest->UId() : NoHandle;
        if (oldest) oldest->Stop(0);
        entry->RemoveByUId(uid);
    }
    SoundPlayer* free = nullptr;
    for (const auto& p : _players) {
        if (p && !p->IsPlaying()) {
            free = p.Get();
            break;
        }
    }
    if (free == nullptr) {
        engine::Debug::LogError(kPoolExhausted.Reveal());
        return NoHandle;
    }
    engine::AudioMixerGroup* group = nullptr;
    // Without a mixer or a matching group, the sound still plays, with a null group.
    if (_audioMixer) {
        const auto groups = _audioMixer->FindMatchingGroups(_groupNames[ChannelIndex(channel)]);
        if (!groups.empty()) group = groups.front();
    }
    const uint32_t handle = free->Play(
        entry->Clip(), loop, [this](const std::string& clip, uint32_t uid) { OnPlayerFinished(clip, uid); },
        group);
    entry->Players().emplace_back(free);
    return handle;
}

// Finds the entry by the clip's own name, so that name has to match the address it was loaded
// under. An entry already unloaded is passed over.
void SoundManager::OnPlayerFinished(const std::string& clipName, uint32_t uid) {
    if (const auto* entry = _loaded.Find(clipName); entry != nullptr && *entry) (*entry)->RemoveByUId(uid);
}

// Release resets a player's handle, so the handle of an ended play finds nobody. NoHandle itself
// matches the first idle player, on which Stop has no effect.
SoundPlayer* SoundManager::FindPlayer(uint32_t handle) const {
    for (const auto& p : _players)
        if (p && p->HandleId() == handle) return p.Get();
    return nullptr;
}

void SoundManager::Stop(uint32_t handle, float fade) {
    if (SoundPlayer* p = FindPlayer(handle)) p->Stop(fade);
}

void SoundManager::Stop(const std::string& name, float fade) {
    const auto* found = _loaded.Find(name);
    if (found == nullptr || !*found) return;
    const std::shared_ptr<LoadedSound> entry = *found;
    entry->Stop(fade);
}

void SoundManager::StopAll(float fade) {
    // Stopping runs finished callbacks that may reach the table, so the entries are copied out
    // before any is stopped.
    std::vector<std::shared_ptr<LoadedSound>> entries;
    for (const auto& [name, entry] : _loaded)
        if (entry) entries.push_back(entry);
    for (const auto& e : entries)
        e->Stop(fade);
}

void SoundManager::PauseAll() {
    for (const auto& [name, entry] : _loaded)
        if (entry) entry->Pause();
}

void SoundManager::UnPauseAll() {
    for (const auto& [name, entry] : _loaded)
        if (entry) entry->UnPause();
}

float SoundManager::GetSoundTime(uint32_t handle) const {
    const SoundPlayer* p = FindPlayer(handle);
    return p != nullptr ? p->GetSoundTime() : 0.0f;
}

void SoundManager::SetSoundTime(uint32_t handle, float seconds) {
    if (SoundPlayer* p = FindPlayer(handle)) p->SetSoundTime(seconds);
}

float SoundManager::ToDecibels(float volume) {
    // Written as a negated test so that NaN also gives silence. Otherwise 1 gives 0 decibels, 0.1
    // gives -20, and 0.0001 or less gives -80.
    if (!(volume > 0)) return -80.0f;
    return std::clamp(20.0f * std::log10(volume), -80.0f, 0.0f);
}

void SoundManager::WriteParameter(const std::string& parameter, float volume) {
    if (_audioMixer) _audioMixer->SetFloat(parameter, ToDecibels(volume));
}

void SoundManager::SetMasterVolume(SoundChannel channel, float volume) {
    const std::size_t i = ChannelIndex(channel);
    // The clamped value is stored even when no mixer is set; SetMasterVolumeAgain can write it
    // once there is one.
    _channelVolumes[i] = Clamp01(volume);
    WriteParameter(_volumeParameters[i], _channelVolumes[i]);
}

void SoundManager::SetMasterVolume(float volume) {
    _masterVolume = Clamp01(volume);
    WriteParameter(_masterParameter, _masterVolume);
}

void SoundManager::SetMasterVolumeAgain() {
    if (!_audioMixer) return;
    WriteParameter(_masterParameter, _masterVolume);
    for (std::size_t i = 0; i < 3; ++i)
        WriteParameter(_volumeParameters[i], _channelVolumes[i]);
}

const LoadedSound* SoundManager::FindLoaded(const std::string& name) const {
    const auto* found = _loaded.Find(name);
    return found != nullptr ? found->get() : nullptr;
}

float SoundManager::ChannelVolume(SoundChannel channel) const {
    return _channelVolumes[ChannelIndex(channel)];
}

} // namespace game
