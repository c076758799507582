/*
 * Gives game code static calls for sounds, by id or by name, and forwards them to the current
 * sound manager. An id is first turned into a name through one table, so the id calls end in their
 * by-name counterparts. The manager is looked up anew on each call and no pointer is kept, so
 * without one the calls do nothing or return a neutral value. Preloading turns a fixed id list
 * into one load per entry and waits for them together.
 */
#include "game/services/GameSound.h"

#include "game/base/HiddenText.h"
#include "game/services/AppServices.h"
#include "game/services/SoundManager.h"

namespace game {

// The position in the array is the numeric value of the SoundId, so the order here must match the
// enum: value 3 gives "SE_PushButton". A name inserted in the middle shifts all later ones. Too
// many names do not compile, but too few compile and leave empty texts at the end. The array is
// built on the first call and then shared.
const std::array<std::string, GameSound::SoundCount>& GameSound::SoundNames() {
    static const std::array<std::string, SoundCount> names = {
        Hide("SE_Shower").Reveal(),
        Hide("SE_StageClear").Reveal(),
        Hide("SE_Bukubuku").Reveal(),
        Hide("SE_PushButton").Reveal(),
        Hide("SE_MoneyGet").Reveal(),
        Hide("SE_GemGet").Reveal(),
        Hide("SE_ItemGet").Reveal(),
        Hide("SE_Upgrade").Reveal(),
        Hide("SE_Moneydrop1").Reveal(),
        Hide("SE_Moneydrop2").Reveal(),
        Hide("SE_SkinGet").Reveal(),
        Hide("SE_ScrapDelete").Reveal(),
        Hide("SE_Bingo").Reveal(),
        Hide("SE_TreasureBoxGet").Reveal(),
        Hide("SE_TreasureBoxOpen").Reveal(),
        Hide("SE_CleanSweep").Reveal(),
        Hide("SE_CollectionGet").Reveal(),
        Hide("SE_SelectReward").Reveal(),
        Hide("SE_SelectTab").Reveal(),
        Hide("SE_SelectYes").Reveal(),
        Hide("SE_SelectNo").Reveal(),
        Hide("SE_Bubble").Reveal(),
        Hide("SE_BubbleJump").Reveal(),
        Hide("SE_BubbleJumpIn").Reveal(),
        Hide("SE_BubbleMove").Reveal(),
        Hide("SE_BubbleTurn").Reveal(),
        Hide("SE_NatureWaterStream").Reveal(),
        Hide("SE_PourSlime").Reveal(),
        Hide("SE_PourSlimeEnd").Reveal(),
        Hide("SE_SizeBoostStart").Reveal(),
        Hide("SE_SizeBoostEnd").Reveal(),
        Hide("SE_EnemyBound").Reveal(),
        Hide("SE_EnemyLevelDown").Reveal(),
        Hide("SE_EnemyVanish").Reveal(),
        Hide("SE_EnemyWeak").Reveal(),
        Hide("SE_BlockPour").Reveal(),
        Hide("SE_STown_BigBubble").Reveal(),
        Hide("SE_STown_BlockFull").Reveal(),
        Hide("SE_STown_BlockGet1").Reveal(),
        Hide("SE_STown_BlockGet2").Reveal(),
        Hide("SE_STown_BuildComplete").Reveal(),
        Hide("SE_STown_SlimeToBlock").Reveal(),
        Hide("JINGLE_STown_BuildComplete").Reveal(),
        Hide("SE_GEM_ROULETTE").Reveal(),
        Hide("SE_UNLOCK_SHOWER").Reveal(),
    };
    return names;
}

// PreloadAsync does not drop repeats, so SE_PushButton, which stands here twice, is requested
// twice. The order does not matter for the result, as the preload waits for the whole list.
const std::vector<SoundId>& GameSound::StagePreloadIds() {
    using enum SoundId;
    static const std::vector<SoundId> ids = {
        SE_Shower,       SE_StageClear,    SE_Bukubuku,       SE_PushButton,     SE_MoneyGet,
        SE_GemGet,       SE_ItemGet,       SE_Upgrade,        SE_Moneydrop1,     SE_Moneydrop2,
        SE_SkinGet,      SE_ScrapDelete,   SE_Bingo,          SE_TreasureBoxGet, SE_TreasureBoxOpen,
        SE_CleanSweep,   SE_CollectionGet, SE_PushButton,     SE_SelectReward,   SE_SelectTab,
        SE_SelectYes,    SE_SelectNo,      SE_PourSlime,      SE_PourSlimeEnd,   SE_SizeBoostStart,
        SE_SizeBoostEnd, SE_EnemyBound,    SE_EnemyLevelDown, SE_EnemyVanish,    SE_EnemyWeak,
        SE_BubbleJump,   SE_GEM_ROULETTE,  SE_UNLOCK_SHOWER,
    };
    return ids;
}

// The list stands alone and is not added to the stage list, so a sound needed in both places, such
// as SE_SkinGet, has to appear in both.
const std::vector<SoundId>& GameSound::STownPreloadIds() {
    using enum SoundId;
    static const std::vector<SoundId> ids = {
        SE_SkinGet,
        SE_SelectTab,
        SE_SelectYes,
        SE_SelectNo,
        SE_BlockPour,
        SE_STown_BigBubble,
        SE_STown_BlockFull,
        SE_STown_BlockGet1,
        SE_STown_BlockGet2,
        SE_STown_BuildComplete,
        SE_STown_SlimeToBlock,
        SE_TreasureBoxGet,
        SE_TreasureBoxOpen,
        JINGLE_STown_BuildComplete,
    };
    return ids;
}

// An id outside the table, such as -1, gives an empty name instead of reading past the array. The
// callers do not check for it and pass the empty name on.
std::string GameSound::GetSoundName(SoundId id) {
    const auto i = static_cast<int32_t>(id);
    if (i < 0 || static_cast<std::size_t>(i) >= SoundNames().size()) return {};
    return SoundNames()[static_cast<std::size_t>(i)];
}

uint32_t GameSound::Play(SoundId id, bool loop, SoundChannel channel) {
    return PlayByName(GetSoundName(id), loop, channel);
}

// Without a sound manager the result is NoHandle, so a caller that keeps the handle must be ready
// for that value.
uint32_t GameSound::PlayByName(const std::string& name, bool loop, SoundChannel channel) {
    SoundManager* m = AppServices::GetSoundManager();
    return m != nullptr ? m->Play(name, loop, channel) : NoHandle;
}

// Stops by name and not by the handle that Play returned, so the call cannot single out one of
// several playing instances.
void GameSound::Stop(SoundId id, float fadeSeconds) {
    StopByName(GetSoundName(id), fadeSeconds);
}

void GameSound::StopByName(const std::string& name, float fadeSeconds) {
    if (SoundManager* m = AppServices::GetSoundManager()) m->Stop(name, fadeSeconds);
}

void GameSound::StopAll(float fadeSeconds) {
    if (SoundManager* m = AppServices::GetSoundManager()) m->StopAll(fadeSeconds);
}

void GameSound::Pause(bool pause) {
    SoundManager* m = AppServices::GetSoundManager();
    if (m == nullptr) return;
    if (pause) {
        m->PauseAll();
    } else {
        m->UnPauseAll();
    }
}

void GameSound::SetMasterVolumeAgain() {
    if (SoundManager* m = AppServices::GetSoundManager()) m->SetMasterVolumeAgain();
}

// 0 is returned without a manager too, so it cannot be told apart from a sound at its very start.
float GameSound::GetSoundTime(uint32_t handle) {
    SoundManager* m = AppServices::GetSoundManager();
    return m != nullptr ? m->GetSoundTime(handle) : 0.0f;
}

void GameSound::SetSoundTime(uint32_t handle, float seconds) {
    if (SoundManager* m = AppServices::GetSoundManager()) m->SetSoundTime(handle, seconds);
}

engine::Task<> GameSound::LoadSoundAsync(SoundId id, engine::CancellationToken ct) {
    engine::Task<> load = LoadByNameAsync(GetSoundName(id), ct);
    co_await load;
}

// The name is taken by value because a coroutine can outlive the caller's string; a reference
// could dangle after the first suspension. Without a manager the task completes at once, so a
// preload still finishes instead of blocking the scene.
engine::Task<> GameSound::LoadByNameAsync(std::string name, engine::CancellationToken ct) {
    SoundManager* m = AppServices::GetSoundManager();
    if (m == nullptr) co_return;
    engine::Task<> load = m->LoadAsync(std::move(name), ct);
    co_await load;
}

engine::Task<> GameSound::PreloadStageSoundsAsync(engine::CancellationToken ct) {
    engine::Task<> preload = PreloadAsync(StagePreloadIds(), ct);
    co_await preload;
}

engine::Task<> GameSound::PreloadSTownSoundsAsync(engine::CancellationToken ct) {
    engine::Task<> preload = PreloadAsync(STownPreloadIds(), ct);
    co_await preload;
}

// The id list is a copy for the same reason, owned by the coroutine. The load tasks are all
// created before the single wait, so they are not awaited one after another, and the token goes to
// each load.
engine::Task<> GameSound::PreloadAsync(std::vector<SoundId> ids, engine::CancellationToken ct) {
    std::vector<engine::Task<>> loads;
    loads.reserve(ids.size());
    for (SoundId id : ids)
        loads.push_back(LoadSoundAsync(id, ct));
    engine::Task<> all = engine::WhenAll(std::move(loads));
    co_await all;
}

} // namespace game
