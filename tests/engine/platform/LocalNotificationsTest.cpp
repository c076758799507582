/*
 * Checks the notification recorder, which keeps scheduled notifications in memory and mirrors them
 * to notifications.json in the data folder. A test registers a channel, schedules with a delay in
 * seconds and reads back Recorded() or the file. The fixture's recorder runs on a fixed clock, so
 * fire times compare exactly. Only the permission request needs a frame to resolve; scheduling and
 * cancelling show their effect at once.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/serial/Json.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

using namespace engine;
using namespace engine::platform;

namespace {

// Unix seconds. Being constant, it allows exact comparison: a delay of 86400 must give a fire time
// of 1'700'086'400.
constexpr int64_t kNow = 1'700'000'000;

class LocalNotificationsTest : public platform_testing::PlatformFixture {
protected:
    LocalNotificationsRecorder push;
    NotificationChannel channel{"reminders", "Reminders", "Come back", NotificationImportance::Default, ""};

    // The base constructor runs first, so the data folder already points at temp and one frame is
    // over before push is built. Tests that need the default clock or untouched permission state
    // make a recorder of their own.
    LocalNotificationsTest() {
        push.SetClock([] { return kNow; });
    }

    // Parses the file anew on each call. The returned Json is a snapshot, so a test has to call
    // this again after changing the record.
    Json ReadFile() const {
        std::ifstream in(temp / "notifications.json");
        std::stringstream text;
        text << in.rdbuf();
        return ParseJson(text.str());
    }
};

TEST_F(LocalNotificationsTest, PermissionResolvesAtTheNextFrameWithTheScriptedAnswer) {
    for (bool granted : {true, false}) {
        // A new recorder for each answer, because Permission() has to start at NotRequested and
        // would otherwise carry the outcome of the previous pass.
        LocalNotificationsRecorder n;
        n.SetPermissionAnswer(granted);
        EXPECT_EQ(n.Permission(), NotificationPermission::NotRequested);
        auto request = n.RequestPermissionAsync({});
        EXPECT_FALSE(request.IsCompleted());
        EXPECT_EQ(n.Permission(), NotificationPermission::Pending);
        Step();
        ASSERT_TRUE(request.IsCompleted());
        EXPECT_EQ(request.Status(), TaskStatus::Succeeded); // denied is no failure
        EXPECT_EQ(n.Permission(), granted ? NotificationPermission::Granted : NotificationPermission::Denied);
    }
}

TEST_F(LocalNotificationsTest, CancellingAbandonsTheWaitButNotTheRequest) {
    CancellationTokenSource before;
    before.Cancel();
    auto refused = push.RequestPermissionAsync(before.Token());
    EXPECT_EQ(refused.Status(), TaskStatus::Canceled);
    EXPECT_EQ(push.Permission(), NotificationPermission::NotRequested);

    CancellationTokenSource during;
    auto request = push.RequestPermissionAsync(during.Token());
    during.Cancel();
    EXPECT_EQ(request.Status(), TaskStatus::Canceled);
    // The cancel ended only the caller's task. The request itself is still pending and takes its
    // answer on this frame, which is a grant since no other answer was scripted.
    Step();
    EXPECT_EQ(push.Permission(), NotificationPermission::Granted);
}

TEST_F(LocalNotificationsTest, ScheduleRecordsAFireTimeOfNowPlusTheDelay) {
    push.RegisterChannel(channel);
    push.SetIcons("icon_small", "icon_large");
    const int32_t id = push.Schedule("t", "m", 86400, "reminders");
    ASSERT_EQ(push.Recorded().size(), 1u);
    const auto& n = push.Recorded()[0];
    EXPECT_EQ(n.Id, id);
    EXPECT_EQ(n.Title, "t");
    EXPECT_EQ(n.Text, "m");
    EXPECT_EQ(n.FireTimeUnixSeconds, kNow + 86400);
    EXPECT_EQ(n.ChannelId, "reminders");
    EXPECT_EQ(n.SmallIcon, "icon_small");
    EXPECT_EQ(n.LargeIcon, "icon_large");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(LocalNotificationsTest, TheDefaultClockIsTheEnginesUtcTime) {
    LocalNotificationsRecorder n;
    n.RegisterChannel(channel);
    // The clock may tick between two calls, so the fire time is held between a reading taken
    // before the call and one taken after it instead of being compared with a single value.
    const int64_t before = UtcNowUnixSeconds();
    n.Schedule("t", "m", 86400, "reminders");
    const int64_t after = UtcNowUnixSeconds();
    EXPECT_GE(n.Recorded()[0].FireTimeUnixSeconds, before + 86400);
    EXPECT_LE(n.Recorded()[0].FireTimeUnixSeconds, after + 86400);
}

TEST_F(LocalNotificationsTest, DelaysRoundToWholeSecondsAndBadDelaysAreRefused) {
    push.RegisterChannel(channel);
    struct Case {
        double delay;
        int64_t offset;
    };
    // 1.6 must become 2, which truncation would turn into 1, and 0.4 must become 0. A negative
    // delay is not refused: -5 counts as 0 and fires at kNow, never in the past.
    for (Case c : {Case{0.4, 0}, Case{1.6, 2}, Case{-5, 0}, Case{3 * 86400.0, 3 * 86400}}) {
        // Clears the entry of the previous pass, so that index 0 is the one scheduled here.
        push.CancelAll();
        push.Schedule("t", "m", c.delay, "reminders");
        ASSERT_EQ(push.Recorded().size(), 1u);
        EXPECT_EQ(push.Recorded()[0].FireTimeUnixSeconds, kNow + c.offset) << c.delay;
    }
    push.CancelAll();
    // NaN and infinity have no whole-second value, and 1e300 is far beyond the int64_t maximum of
    // about 9.2e18. The check comes before recording, so a refused call leaves no entry behind.
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        EXPECT_THROW(push.Schedule("t", "m", bad, "reminders"), ArgumentOutOfRangeError) << bad;
    }
    EXPECT_TRUE(push.Recorded().empty());
}

TEST_F(LocalNotificationsTest, CancelRemovesOneAndCancelAllEmptiesTheRecord) {
    push.RegisterChannel(channel);
    const int32_t a = push.Schedule("a", "1", 86400, "reminders");
    const int32_t b = push.Schedule("b", "2", 3 * 86400, "reminders");
    const int32_t c = push.Schedule("c", "3", 7 * 86400, "reminders");
    EXPECT_TRUE(a != b && b != c && a != c);
    push.Cancel(b);
    push.Cancel(12345); // unknown: nothing
    ASSERT_EQ(push.Recorded().size(), 2u);
    // The survivors keep their scheduling order: removing b from a, b, c leaves a at index 0 and c
    // at index 1.
    EXPECT_EQ(push.Recorded()[0].Id, a);
    EXPECT_EQ(push.Recorded()[1].Id, c);
    push.CancelAll();
    EXPECT_TRUE(push.Recorded().empty());
    // Ids are never reused after a cancel.
    const int32_t d = push.Schedule("d", "4", 60, "reminders");
    EXPECT_NE(d, a);
    EXPECT_NE(d, c);
}

TEST_F(LocalNotificationsTest, AnUnknownChannelWarnsAndTheNotificationIsStillKept) {
    push.Schedule("t", "m", 10, "nowhere");
    EXPECT_EQ(push.Recorded().size(), 1u);
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "Notifications: scheduled on a channel"), 1);
    // Registration is stricter than scheduling: a default-constructed channel throws, while an
    // unknown channel name only warns.
    EXPECT_THROW(push.RegisterChannel(NotificationChannel{}), ArgumentError);
}

TEST_F(LocalNotificationsTest, TheFileInTheDataFolderMirrorsTheRecord) {
    push.RegisterChannel(channel);
    push.Schedule("t", "m", 86400, "reminders");
    Json file = ReadFile();
    ASSERT_EQ(file["notifications"].size(), 1u);
    EXPECT_EQ(file["notifications"][0]["title"], "t");
    EXPECT_EQ(file["notifications"][0]["fireTime"], kNow + 86400);
    EXPECT_EQ(file["channels"][0]["id"], "reminders");
    // The file stores the importance as a number, and the channel's
    // NotificationImportance::Default appears as 3. Changing that number changes the file format.
    EXPECT_EQ(file["channels"][0]["importance"], 3);

    push.CancelAll();
    file = ReadFile();
    EXPECT_TRUE(file["notifications"].empty());

    // The list in the file was emptied just before this, so a write made despite the switch would
    // show up as one entry.
    push.SetFileEnabled(false);
    push.Schedule("t", "m", 60, "reminders");
    EXPECT_TRUE(ReadFile()["notifications"].empty()); // the file stays as last written
}

} // namespace
