// The reminder series: one notification per row, its days after the start at the start's time
// of day, title and message from one text row; each start replaces the whole series.

#include "engine/core/GameObject.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "game/data/MasterManager.h"
#include "game/services/LocalizedText.h"
#include "game/ui/LocalPushNotificationManager.h"
#include "tests/game/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::platform::LocalNotificationsRecorder;

// Replaces the platform's notifications with a recorder whose clock is the now member, so a test
// sets the time of a start by assigning to it.
class LocalPushNotificationTest : public ui_test::UiFixture {
protected:
    LocalPushNotificationTest() {
        auto recorder = std::make_unique<LocalNotificationsRecorder>();
        recorder->SetFileEnabled(false);
        recorder->SetClock([this] { return now; });
        // Taken before the move, since the platform owns the recorder afterwards and this pointer
        // only observes it.
        notifications = recorder.get();
        engine::platform::Platform::SetNotifications(std::move(recorder));
    }
    void Rows(const char* days, const char* texts) {
        // The masters are handed out as const; the test casts that away to load its own rows into
        // them.
        const_cast<game::PushNotificationMaster*>(masters->PushNotification())->ImportJson(days);
        const_cast<game::PushNotificationTextMaster*>(masters->PushNotificationText())->ImportJson(texts);
    }
    // A start of the manager's scene: one frame runs its routine, then the scene goes.
    void StartOnce() {
        auto* object = engine::GameObject::Create("Push");
        object->AddComponent<game::LocalPushNotificationManager>();
        Step(2);
        engine::Object::Destroy(object);
        // A further frame lets the destruction take effect, so the next start begins without the
        // old manager.
        Step();
    }
    // 20:15 of a day, in Unix seconds.
    static int64_t At2015(int day) { return 1767225600 + int64_t{day} * 86400 + 20 * 3600 + 15 * 60; }

    LocalNotificationsRecorder* notifications = nullptr;
    int64_t now = At2015(0);
};

constexpr const char* kDays =
    R"({"Rows":[{"ID":1,"ElapsedDays":1},{"ID":2,"ElapsedDays":3},{"ID":3,"ElapsedDays":7}]})";
constexpr const char* kTexts =
    R"({"Rows":[{"ID":1,"TitleTextId":"Push_Title_01","MessageTextId":"Push_Message_01"},)"
    R"({"ID":2,"TitleTextId":"Push_Title_02","MessageTextId":"Push_Message_02"},)"
    R"({"ID":3,"TitleTextId":"Push_Title_03","MessageTextId":"Push_Message_03"}]})";

// Which text row a notification gets is left open; the map only checks that title and message come
// from the same row. This needs the three titles to differ.
TEST_F(LocalPushNotificationTest, ThreeRowsLeaveThreeNotificationsAtTheStartsTimeOfDay) {
    Rows(kDays, kTexts);
    std::map<std::string, std::string> messageOfTitle;
    for (const char* n : {"01", "02", "03"})
        messageOfTitle[game::LocalizedText::GetByKey(std::string("Push_Title_") + n)] =
            game::LocalizedText::GetByKey(std::string("Push_Message_") + n);
    StartOnce();
    const auto& scheduled = notifications->Recorded();
    ASSERT_EQ(scheduled.size(), 3u);
    const int days[] = {1, 3, 7};
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
        EXPECT_EQ(scheduled[i].FireTimeUnixSeconds, At2015(days[i]));
        EXPECT_EQ(scheduled[i].ChannelId, game::LocalPushNotificationManager::ChannelId());
        // Has to stop the test here, because operator[] on the next line would insert an empty
        // message for an unknown title.
        ASSERT_TRUE(messageOfTitle.contains(scheduled[i].Title)) << scheduled[i].Title;
        EXPECT_EQ(messageOfTitle[scheduled[i].Title], scheduled[i].Text);
    }
    ASSERT_EQ(notifications->Channels().size(), 1u);
    EXPECT_EQ(notifications->Channels()[0].Importance, engine::platform::NotificationImportance::Default);
    EXPECT_FALSE(notifications->SmallIcon().empty());
    EXPECT_NE(notifications->Permission(), engine::platform::NotificationPermission::NotRequested);
}

// The second start is three hours later, at 23:15. An entry left from the first series would fire
// 75600 seconds past a whole day from now and fail the remainder check.
TEST_F(LocalPushNotificationTest, ASecondStartTheSameDayLeavesOnlyTheNewSeries) {
    Rows(kDays, kTexts);
    StartOnce();
    // The highest id of the first series, read before the second start replaces the list; larger
    // ids then prove that the entries are new.
    const int32_t firstId = notifications->Recorded().back().Id;
    now = At2015(0) + 3 * 3600;
    StartOnce();
    const auto& scheduled = notifications->Recorded();
    ASSERT_EQ(scheduled.size(), 3u);
    for (const auto& n : scheduled) {
        EXPECT_GT(n.Id, firstId);
        EXPECT_EQ((n.FireTimeUnixSeconds - now) % 86400, 0);
    }
}

TEST_F(LocalPushNotificationTest, NoRowsOrNoTextsScheduleNothingButTheOldSeriesGoes) {
    // Scheduled directly, so there is an entry that the start must remove even though it has
    // nothing to put in its place.
    notifications->Schedule("old", "old", 60, "x");
    Rows(R"({"Rows":[]})", kTexts);
    StartOnce();
    EXPECT_TRUE(notifications->Recorded().empty());
    Rows(kDays, R"({"Rows":[]})");
    StartOnce();
    EXPECT_TRUE(notifications->Recorded().empty());
}

// Runs without the fixture, so it resets the platform itself at both ends. Ids travel as text, and
// Cancel must ignore text that isn't wholly a number: a lenient parser would read "1x" as 1 and
// might cancel a real entry. 99999999999 is above the 32-bit limit of 2147483647.
TEST(NotificationChannelHelperTest, CancelTakesOnlyA32BitInteger) {
    engine::platform::Platform::ResetForTests();
    auto recorder = std::make_unique<LocalNotificationsRecorder>();
    recorder->SetFileEnabled(false);
    // The move below changes the owner, not the object, so this reference stays valid until the
    // platform lets go of the recorder.
    LocalNotificationsRecorder& r = *recorder;
    engine::platform::Platform::SetNotifications(std::move(recorder));
    const std::string id = game::NotificationChannelHelper::Schedule("t", "m", 10, "c");
    for (const char* bad : {"", "x1", "1x", "99999999999", " "})
        game::NotificationChannelHelper::Cancel(bad);
    EXPECT_EQ(r.Recorded().size(), 1u);
    game::NotificationChannelHelper::Cancel(id);
    EXPECT_TRUE(r.Recorded().empty());
    engine::platform::Platform::ResetForTests();
}

} // namespace
