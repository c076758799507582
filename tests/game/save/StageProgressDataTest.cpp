/*
 * Checks how StageProgressData builds the current world, stage and clear counts from stored
 * values, the World table and the remote stage count, and how events then move them on. Load reads
 * SaveStore and needs the master tables first; clear events raise the counts, which are stored as
 * comma-separated texts. Tests plant values by key before loading, and use SaveStore::Save and
 * Restart where a value has to survive a run. The notice test works on an object that was not
 * loaded and watches it through subscriptions.
 */
#include "game/save/StageProgressData.h"

#include "framework/core/SaveStore.h"
#include "game/data/MasterManagerAccess.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/save/StageInterruptionStore.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::LogType;
using framework::SaveStore;
using game::GamePhase;
using game::StageProgressData;
using game::UserDataEvent;

// The shipped World table: world 1 has stages 1-3, world 2 stages 1-5, four worlds in all.
class StageProgressDataTest : public save_test::SaveFixture {
protected:
    // The count lists take their sizes from the masters, so these have to be loaded before any
    // Load; the last test shows the throw without them.
    void SetUp() override { LoadMasters(); }

    struct Remote final : game::IRemoteSaveSettings {
        // In the initialiser the outer name is the member and the inner one the parameter that
        // hides it.
        explicit Remote(int32_t stages) : stages(stages) {}
        int32_t StagesPerWorld() const override { return stages; }
        bool DefaultVibrationEnabled() const override { return true; }
        int32_t stages;
    };
    static void SetRemoteStages(int32_t stages) {
        // The settings are static and are read by the load, so this has to come before Loaded().
        game::RemoteSaveSettings::Set(std::make_shared<Remote>(stages));
    }

    static std::unique_ptr<StageProgressData> Loaded() {
        // Stored values have to be planted before this call; a test that changes them afterwards
        // loads a new object.
        auto progress = std::make_unique<StageProgressData>();
        progress->Load();
        return progress;
    }
};

TEST_F(StageProgressDataTest, AFreshStoreStartsAtWorldOneStageOneWithTheRemoteStageCountCapped) {
    struct Case {
        std::optional<int32_t> remote;
        int32_t stageCount;
    };
    // Without the remote configuration its default (3) applies; world 1 has 3 rows.
    const Case cases[] = {{std::nullopt, 3}, {3, 3}, {2, 2}, {5, 3}, {0, 1}, {-4, 1}, {INT32_MAX, 3}};
    // The count is the remote value held between 1 and the three rows of world 1: 2 stays 2, 5 and
    // INT32_MAX become 3, and 0 and -4 become 1.
    for (const Case& c : cases) {
        // -999 marks the case without remote settings in a failure message; no case uses it as a
        // value.
        SCOPED_TRACE(c.remote.value_or(-999));
        // Without this the setting of the case before would still apply.
        game::RemoteSaveSettings::ResetForTests();
        if (c.remote) SetRemoteStages(*c.remote);
        const auto progress = Loaded();
        EXPECT_EQ(progress->WorldId(), 1);
        EXPECT_EQ(progress->StageNo(), 1);
        EXPECT_EQ(progress->WorldStageCount(), c.stageCount);
        EXPECT_EQ(progress->HighestClearedWorld(), 0);
        EXPECT_FALSE(progress->TutorialDone());
        // The stage counts have one entry for each row of the World table, the world counts one
        // for each of the four worlds.
        EXPECT_EQ(progress->StageClearCounts(),
                  std::vector<int32_t>(static_cast<std::size_t>(masters->World()->Count()), 0));
        EXPECT_EQ(progress->WorldClearCounts(), std::vector<int32_t>(4, 0));
        EXPECT_FALSE(SaveStore::HasKey("user.stage.world_id")) << "nothing is written back";
    }
}

TEST_F(StageProgressDataTest, AStoredWorldWithoutAStageCountTakesTheLargerOfStageAndRemoteValue) {
    SetRemoteStages(4);
    // The position is stored but the stage count is not, so the load derives it: max(6, 4) = 6
    // first, then max(2, 4) = 4.
    SaveStore::SetInt("user.stage.world_id", 2);
    SaveStore::SetInt("user.stage.stage_no", 6);
    EXPECT_EQ(Loaded()->WorldStageCount(), 6);
    SaveStore::SetInt("user.stage.stage_no", 2);
    EXPECT_EQ(Loaded()->WorldStageCount(), 4) << "not capped: only a fresh install is";
}

TEST_F(StageProgressDataTest, ClearingAWorldsStagesEndsTheWorldAndRaisesTheHighestCleared) {
    auto progress = Loaded();
    EXPECT_EQ(progress->WorldStageCount(), 3);
    // The clears move the stage number from 1 to 4. It is past the last stage only at 4, one above
    // the count of 3, while the capped number stays at 3 for callers that need an existing stage.
    for (int stage = 1; stage <= 3; ++stage) {
        EXPECT_FALSE(progress->IsPastLastStage()) << stage;
        EXPECT_LE(progress->GetStageNoCapped(), progress->WorldStageCount());
        progress->OnEvent(UserDataEvent::StageClear);
    }
    EXPECT_TRUE(progress->IsPastLastStage());
    EXPECT_EQ(progress->StageNo(), 4);
    EXPECT_EQ(progress->GetStageNoCapped(), 3);
    progress->OnEvent(UserDataEvent::WorldClear);
    EXPECT_EQ(progress->HighestClearedWorld(), 1);
    EXPECT_EQ(progress->TotalWorldClears(), 1);
    EXPECT_EQ(progress->GetCurrentWorldClearCount(), 1);

    progress->Save();
    ASSERT_TRUE(SaveStore::Save());
    Restart();
    const auto next = Loaded();
    // WorldClear counted the world without moving on, so the stored stage number is still one past
    // the last.
    EXPECT_EQ(next->StageNo(), 4);
    EXPECT_EQ(next->TotalStageClears(), 3);
    EXPECT_EQ(next->HighestClearedWorld(), 1);
    EXPECT_TRUE(next->TutorialDone());
    EXPECT_TRUE(next->IsClearCountAbove2());
    EXPECT_EQ(SaveStore::GetString("user.stage.world_clear_counts"), std::optional<std::string>("1,0,0,0"));
}

TEST_F(StageProgressDataTest, AClearCountsPerStageNumberAndTheReaderReadsTheSameIndex) {
    auto progress = Loaded();
    progress->SelectWorld(2);
    EXPECT_EQ(progress->WorldStageCount(), 5);
    progress->SetWorldAndStage(2, 3);
    progress->StagePlayTime().Add(12.5f);
    progress->StageMoveTime().Add(3);
    EXPECT_EQ(progress->GetCurrentStageClearCount(), 0);

    progress->OnEvent(UserDataEvent::StageClear);
    // Stage 3 is counted at index 2. The world is not part of the index, which is why the same
    // clear is read back further down for stage 3 of world 1.
    EXPECT_EQ(progress->StageClearCounts()[2], 1);
    EXPECT_EQ(progress->StageNo(), 4);
    EXPECT_EQ(progress->StagePlayTime().Value(), 0.0f);
    EXPECT_EQ(progress->StageMoveTime().Value(), 0.0f);
    EXPECT_EQ(progress->GetCurrentStageClearCount(), 0) << "stage 4 not cleared yet";
    progress->SetWorldAndStage(2, 3);
    EXPECT_EQ(progress->GetCurrentStageClearCount(), 1);
    progress->SetWorldAndStage(1, 3);
    EXPECT_EQ(progress->GetCurrentStageClearCount(), 1) << "counted per stage number";

    // Save was not called on progress, so the counts reached SaveStore through the calls above.
    const auto stored = SaveStore::GetString("user.stage.stage_clear_counts");
    ASSERT_TRUE(stored.has_value());
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test. The rest of the text depends on the number of World rows.
    EXPECT_EQ(stored->rfind("0,0,1,0", 0), 0u) << *stored;
}

TEST_F(StageProgressDataTest, AClearOutsideTheCountsIsSkippedWithAnErrorAndReadsZero) {
    auto progress = Loaded();
    // Stage 99 would be counted at index 98, which lies past the end of the counts. Only that
    // count is skipped; the total and the stage number still go up.
    progress->SetWorldAndStage(1, 99);
    engine::ScopedLogCapture capture;
    progress->OnEvent(UserDataEvent::StageClear);
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_EQ(progress->StageNo(), 100) << "the rest of the step still runs";
    EXPECT_EQ(progress->TotalStageClears(), 1);
    EXPECT_EQ(progress->GetCurrentStageClearCount(), 0);
}

TEST_F(StageProgressDataTest, StoredCountsThatDoNotParseLoadAsZerosWithAnError) {
    // One text has an entry that is not a number, the other an empty entry. Each gives its own
    // error and costs the whole list, so the readable 2 at the start of the second is not kept
    // either.
    SaveStore::SetString("user.stage.world_clear_counts", "1,x");
    SaveStore::SetString("user.stage.stage_clear_counts", "2,,1");
    SaveStore::SetInt("user.stage.world_id", 2);
    SaveStore::SetInt("user.stage.stage_no", 1);
    engine::ScopedLogCapture capture;
    const auto progress = Loaded();
    EXPECT_EQ(capture.Count(LogType::Error), 2);
    EXPECT_EQ(progress->WorldClearCounts(), std::vector<int32_t>(4, 0));
    EXPECT_EQ(progress->StageClearCounts().size(), static_cast<std::size_t>(masters->World()->Count()));
    EXPECT_EQ(progress->StageClearCounts()[0], 0);
    EXPECT_EQ(progress->WorldId(), 2) << "the rest of the progress loads";
}

TEST_F(StageProgressDataTest, StoredCountsOutsideThe32BitRangeLoadAsZerosWithAWarningAndAreRewritten) {
    // -2147483649 is one below the smallest 32-bit value and 2147483648 one above the largest.
    // Such texts are numbers, so they give a warning each where unparsable ones give an error.
    SaveStore::SetString("user.stage.world_clear_counts", "-2147483649,1");
    SaveStore::SetString("user.stage.stage_clear_counts", "3,2147483648,1");
    SaveStore::SetInt("user.stage.world_id", 1);
    SaveStore::SetInt("user.stage.stage_no", 1);
    engine::ScopedLogCapture capture;
    // Declared outside the macro, which runs its statement in a block of its own.
    std::unique_ptr<StageProgressData> progress;
    ASSERT_NO_THROW(progress = Loaded());
    EXPECT_EQ(capture.Count(LogType::Warning), 2);
    EXPECT_EQ(capture.Count(LogType::Error), 0);
    EXPECT_FALSE(capture.Contains("2147483648")) << "the log never quotes the stored text";
    EXPECT_EQ(progress->WorldClearCounts(), std::vector<int32_t>(4, 0));
    EXPECT_EQ(progress->StageClearCounts(),
              std::vector<int32_t>(static_cast<std::size_t>(masters->World()->Count()), 0));

    progress->OnEvent(UserDataEvent::StageClear);
    progress->OnEvent(UserDataEvent::WorldClear);
    const auto stages = SaveStore::GetString("user.stage.stage_clear_counts");
    ASSERT_TRUE(stages.has_value());
    // The clear counts up from zero: the stored 3 was dropped with the rest of its list, so the
    // first entry is 1 and not 4.
    EXPECT_EQ(stages->rfind("1,0,0,", 0), 0u) << *stages;
    EXPECT_EQ(SaveStore::GetString("user.stage.world_clear_counts"), std::optional<std::string>("1,0,0,0"));

    ASSERT_TRUE(SaveStore::Save());
    Restart();
    capture.Clear();
    const auto next = Loaded();
    EXPECT_EQ(capture.Count(LogType::Warning), 0) << "the mended texts load clean";
    EXPECT_EQ(next->StageClearCounts()[0], 1);
    EXPECT_EQ(next->WorldClearCounts()[0], 1);
}

TEST_F(StageProgressDataTest, SelectingAWorldWithoutAFirstStageLogsAndStartsTheFirstRowsWorld) {
    auto progress = Loaded();
    engine::ScopedLogCapture capture;
    // The table has no world 42, so the selection falls back to world 1, stage 1, with the three
    // stages of that world.
    progress->SelectWorld(42);
    EXPECT_EQ(capture.Count(LogType::Error), 1);
    EXPECT_EQ(progress->WorldId(), 1);
    EXPECT_EQ(progress->StageNo(), 1);
    EXPECT_EQ(progress->WorldStageCount(), 3);
    // The corrected selection is stored at once, without a Save on progress.
    EXPECT_EQ(SaveStore::GetInt("user.stage.world_stage_count"), 3);
}

TEST_F(StageProgressDataTest, TheHighestClearedWorldIsFoundFromCountsOrTheWorldAndNeverLowered) {
    SaveStore::SetInt("user.stage.world_id", 3);
    SaveStore::SetInt("user.stage.stage_no", 1);
    auto progress = Loaded();
    // No clear counts are stored, so the answer comes from the position: being in world 3 means
    // that world 2 was cleared.
    EXPECT_EQ(progress->FindHighestClearedWorld(), 2);
    EXPECT_EQ(progress->HighestClearedWorld(), 2) << "found, in memory only";
    EXPECT_FALSE(SaveStore::HasKey("user.stage.highest_cleared_world"));

    progress->RaiseHighestClearedWorld(3);
    progress->SetWorldAndStage(1, 1);
    // Clearing world 1 offers 1 as the highest, which is below the 3 raised before, so 3 stays.
    // The event also stores the value, whose key was still missing above.
    progress->OnEvent(UserDataEvent::WorldClear);
    EXPECT_EQ(progress->HighestClearedWorld(), 3);
    EXPECT_EQ(SaveStore::GetInt("user.stage.highest_cleared_world"), 3);
    // Looks at the counts again and does not use the raised value: only world 1 has a clear, so it
    // finds 1.
    EXPECT_EQ(progress->FindHighestClearedWorld(), 1) << "world 1's count";
}

TEST_F(StageProgressDataTest, ARestartRequestResetsTheStoredProgressOfThisLoad) {
    SaveStore::SetInt("user.stage.world_id", 2);
    SaveStore::SetInt("user.stage.stage_no", 4);
    SaveStore::SetInt("user.stage.world_stage_count", 5);
    SaveStore::SetString("user.stage.world_clear_counts", "1,1,0,0");
    // The request is what makes the next load reset. The values around it are planted away from
    // their reset state, so each reset can be seen.
    SaveStore::SetBool("user.stage.restart_request", true);
    SaveStore::SetInt("user.playmode.mode", 1);
    SaveStore::SetFloat("user.money", 500);
    SaveStore::SetInt("user.talent.walk_speed.level", 7);
    SaveStore::SetBool(game::StageInterruptionStore::FlagKey(), true);

    const auto progress = Loaded();
    EXPECT_EQ(progress->WorldId(), 1);
    EXPECT_EQ(progress->StageNo(), 1);
    EXPECT_EQ(progress->WorldStageCount(), 5) << "keeps its loaded value";
    // Worked out from the counts "1,1,0,0", whose last cleared world is 2, and stored, so this
    // achievement outlives the restart of the progress.
    EXPECT_EQ(progress->HighestClearedWorld(), 2);
    EXPECT_EQ(SaveStore::GetInt("user.stage.highest_cleared_world"), 2);
    // Cleared by the load that obeyed it, so the following load does not reset again.
    EXPECT_FALSE(SaveStore::GetBool("user.stage.restart_request"));
    EXPECT_EQ(SaveStore::GetInt("user.playmode.mode"), 0);
    EXPECT_EQ(SaveStore::GetFloat("user.money"), 0.0f);
    // Goes back to 1 and not to 0, unlike the money and the mode.
    EXPECT_EQ(SaveStore::GetInt("user.talent.walk_speed.level"), 1);
    EXPECT_FALSE(SaveStore::GetBool(game::StageInterruptionStore::FlagKey()));
    EXPECT_EQ(SaveStore::GetInt("user.stage.world_id"), 2) << "the position is reset in memory only";
}

TEST_F(StageProgressDataTest, PhaseAndAreaNotices) {
    engine::CompositeDisposable subs;
    StageProgressData progress;
    std::vector<GamePhase> phases;
    progress.Phase()->Subscribe([&](const GamePhase& p) { phases.push_back(p); }).AddTo(subs);
    progress.SetPhase(GamePhase::Playing);
    progress.SetPhase(GamePhase::Playing);
    // A new subscriber gets the current phase at once, hence Initializing comes first. Setting
    // Playing a second time gives no second notice.
    EXPECT_EQ(phases, (std::vector<GamePhase>{GamePhase::Initializing, GamePhase::Playing}));
    EXPECT_TRUE(progress.IsPlaying());

    std::vector<game::AreaEvent> events;
    int signals = 0;
    progress.AreaEvents()->Subscribe([&](const game::AreaEvent& e) { events.push_back(e); }).AddTo(subs);
    progress.ShowerUnlockedSignal()->Subscribe([&] { ++signals; }).AddTo(subs);
    // No area has been reported yet, so the event carries the defaults, area 0 and kind Shower. It
    // goes out both as an area event and as a plain signal.
    progress.NotifyShowerUnlocked();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, game::AreaEventKind::ShowerUnlocked);
    EXPECT_EQ(events[0].AreaId, 0u);
    EXPECT_EQ(events[0].AreaKind, game::PowerupAreaKind::Shower);
    EXPECT_EQ(signals, 1);

    progress.NotifyOnArea(7, game::PowerupAreaKind::Both);
    // The notice takes no area of its own; it repeats the last one reported, here area 7 of kind
    // Both.
    progress.NotifyShowerUnlocked();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].Kind, game::AreaEventKind::OnTheArea);
    EXPECT_EQ(events[2].AreaId, 7u);
    EXPECT_EQ(events[2].AreaKind, game::PowerupAreaKind::Both);
    // After this Phase() gives null, so subscribing needs a check. The phase value itself is kept,
    // and SetPhase still changes it.
    progress.Dispose();
    EXPECT_EQ(progress.Phase(), nullptr);
    progress.SetPhase(GamePhase::StageClear); // still safe after dispose
    EXPECT_EQ(progress.GetPhase(), GamePhase::StageClear);
}

TEST_F(StageProgressDataTest, WithoutTheMasterManagerTheLoadFails) {
    // Takes back what SetUp loaded, so the throw comes from Load meeting no master manager.
    game::MasterManagerAccess::ResetForTests();
    StageProgressData progress;
    EXPECT_THROW(progress.Load(), engine::NullReferenceError);
}

} // namespace
