/*
 * Checks the current play mode and two time totals kept beside it. A changed mode is stored and
 * published at once, while the totals wait in memory for an explicit Save. Load checks the stored
 * number, so one without a matching mode becomes World and is logged as an error.
 */
#include "game/save/PlayModeData.h"

#include "framework/core/SaveStore.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::LogType;
using framework::SaveStore;
using game::PlayMode;
using game::PlayModeData;

class PlayModeDataTest : public save_test::SaveFixture {};

TEST_F(PlayModeDataTest, ModeChangesAreStoredAtOnceAndPublishedOnce) {
    engine::CompositeDisposable subs;
    PlayModeData data;
    data.Load();
    EXPECT_EQ(data.Mode(), PlayMode::World);
    EXPECT_EQ(data.TotalPlayTime().Value(), 0.0f);
    EXPECT_EQ(data.TotalMoveTime().Value(), 0.0f);

    std::vector<PlayMode> seen;
    // Subscribing delivers no current value here, so the list holds changes alone.
    data.ModeChanged()->Subscribe([&](const PlayMode& m) { seen.push_back(m); }).AddTo(subs);
    data.SetPlayMode(PlayMode::World);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(SaveStore::HasKey("user.playmode.mode")) << "the same mode stores nothing";

    data.SetPlayMode(PlayMode::STown);
    // The store holds the enumerator's number, so renumbering the modes would change the meaning
    // of existing saves.
    EXPECT_EQ(SaveStore::GetInt("user.playmode.mode"), 1);
    data.SetPlayMode(PlayMode::World);
    EXPECT_EQ(seen, (std::vector<PlayMode>{PlayMode::STown, PlayMode::World}));
    EXPECT_EQ(SaveStore::GetInt("user.playmode.mode"), 0);
}

TEST_F(PlayModeDataTest, SaveStoresTheTimersAndTheModeAndTheResetStoresWorld) {
    PlayModeData data;
    data.Load();
    data.SetPlayMode(PlayMode::STown);
    data.TotalPlayTime().Add(61.5f);
    data.TotalMoveTime().Add(2.25f);
    for (auto kind :
         {game::UserDataEvent::StageClear, game::UserDataEvent::WorldClear, game::UserDataEvent::WorldStart})
        data.OnEvent(kind);
    // The mode key exists already through SetPlayMode, so a timer key is the one that shows
    // whether an event wrote anything.
    EXPECT_FALSE(SaveStore::HasKey("user.playmode.total_play_seconds")) << "events change nothing";
    data.Save();
    PlayModeData next;
    next.Load();
    EXPECT_EQ(next.Mode(), PlayMode::STown);
    EXPECT_FLOAT_EQ(next.TotalPlayTime().Value(), 61.5f);
    EXPECT_FLOAT_EQ(next.TotalMoveTime().Value(), 2.25f);
    EXPECT_EQ(next.GetPlayModeText(), PlayModeData::SceneNameOf(PlayMode::STown));
    EXPECT_NE(PlayModeData::SceneNameOf(PlayMode::World), PlayModeData::SceneNameOf(PlayMode::STown));

    // STown is still stored at this point, so World in the new object can only come from the
    // reset.
    PlayModeData::ResetStoredMode();
    PlayModeData reset;
    reset.Load();
    EXPECT_EQ(reset.Mode(), PlayMode::World);
}

TEST_F(PlayModeDataTest, AStoredModeOutsideTheEnumerationLoadsAsWorldWithAnError) {
    // The valid numbers are 0 and 1. These are their two nearest neighbours and the ends of
    // int32_t.
    for (const int32_t stored : {2, -1, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(stored);
        SaveStore::SetInt("user.playmode.mode", stored);
        engine::ScopedLogCapture capture;
        PlayModeData data;
        data.Load();
        EXPECT_EQ(data.Mode(), PlayMode::World);
        EXPECT_EQ(capture.Count(LogType::Error), 1);
        EXPECT_EQ(data.GetPlayModeText(), PlayModeData::SceneNameOf(PlayMode::World));
        data.Save();
        EXPECT_EQ(SaveStore::GetInt("user.playmode.mode"), 0) << "the next save mends the stored mode";
    }
    SaveStore::SetInt("user.playmode.mode", 1);
    // The counter-check: the highest valid number has to load without an error.
    engine::ScopedLogCapture capture;
    PlayModeData town;
    town.Load();
    EXPECT_EQ(town.Mode(), PlayMode::STown);
    EXPECT_EQ(capture.Count(LogType::Error), 0);
}

} // namespace
