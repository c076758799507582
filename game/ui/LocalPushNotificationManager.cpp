/*
 * Replaces the game's reminder notifications when the manager starts. Start launches RunAsync,
 * which asks for permission, clears the old series, sets up the channel and icons, waits for the
 * two master tables and then schedules one notification per row. NotificationChannelHelper keeps
 * no state of its own: its static methods convert their arguments and forward them to the platform
 * service. The channel is registered before the first Schedule call, and that order has to stay,
 * since each notification names the channel.
 */
#include "game/ui/LocalPushNotificationManager.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/services/LocalizedText.h"

#include <charconv>

namespace game {

namespace {

// The same id goes to RegisterChannel, to Schedule and out through ChannelId. The three have to
// agree, or a reminder would name a channel that was not registered here.
constexpr auto kChannelId = game::Hide("slime_reminders");
constexpr auto kChannelName = game::Hide("Reminders");
constexpr auto kChannelDescription = game::Hide("Reminders to come back and clean");
constexpr auto kScheduled = game::Hide("LocalPushNotificationManager: reminders scheduled: ");
constexpr auto kSmallIcon = game::Hide("icon_small");
constexpr auto kLargeIcon = game::Hide("icon_large");

engine::platform::LocalNotifications& Service() {
    return engine::platform::Platform::Notifications();
}

// The condition RunAsync waits on. It looks the manager up again at each call, so one that appears
// late is still found. A table that exists but has no rows counts as loaded.
bool TablesLoaded() {
    const MasterManager* masters = MasterManagerAccess::Get();
    return masters != nullptr && masters->PushNotification() != nullptr &&
           masters->PushNotificationText() != nullptr;
}

} // namespace

void NotificationChannelHelper::RegisterChannel(const std::string& id, const std::string& name,
                                                const std::string& description,
                                                NotificationImportance importance) {
    engine::platform::NotificationChannel channel;
    channel.Id = id;
    channel.Name = name;
    channel.Description = description;
    // The cast carries the number over unchanged, so the values of the two enums have to stay
    // equal.
    channel.Importance = static_cast<engine::platform::NotificationImportance>(importance);
    Service().RegisterChannel(channel);
}

void NotificationChannelHelper::RegisterChannel(const std::string& id, const std::string& name,
                                                const std::string& description,
                                                NotificationImportance importance, const std::string& groupId,
                                                const std::string& groupName) {
    // The stand-in keeps no groups apart from the channel's group id.
    (void)groupName;
    engine::platform::NotificationChannel channel;
    channel.Id = id;
    channel.Name = name;
    channel.Description = description;
    channel.Importance = static_cast<engine::platform::NotificationImportance>(importance);
    channel.Group = groupId;
    Service().RegisterChannel(channel);
}

engine::Task<> NotificationChannelHelper::RequestPermissionAsync(engine::CancellationToken ct) {
    return Service().RequestPermissionAsync(ct);
}

void NotificationChannelHelper::SetIcons(std::string smallIcon, std::string largeIcon) {
    Service().SetIcons(std::move(smallIcon), std::move(largeIcon));
}

std::string NotificationChannelHelper::Schedule(std::string title, std::string text, double delaySeconds,
                                                std::string channelId) {
    // The id is handed out in the decimal form that Cancel parses back, so 42 becomes "42".
    const int32_t id =
        Service().Schedule(std::move(title), std::move(text), delaySeconds, std::move(channelId));
    return std::to_string(id);
}

void NotificationChannelHelper::CancelAll() {
    Service().CancelAll();
}

// The whole text has to be one number. "12" cancels id 12; "12a" stops the parse before the end
// and is ignored; "99999999999" does not fit 32 bits and is ignored too. Leading spaces and a plus
// sign are also refused by from_chars.
void NotificationChannelHelper::Cancel(const std::string& id) {
    if (id.empty()) return;
    int32_t value = 0;
    const char* end = id.data() + id.size();
    const auto [ptr, ec] = std::from_chars(id.data(), end, value);
    if (ec != std::errc() || ptr != end) return;
    Service().Cancel(value);
}

std::string LocalPushNotificationManager::ChannelId() {
    return kChannelId.Reveal();
}

void LocalPushNotificationManager::Start() {
    RunTask(RunAsync());
}

engine::Task<> LocalPushNotificationManager::RunAsync() {
    // Not awaited: the series is scheduled while the permission question is open.
    RunTask(NotificationChannelHelper::RequestPermissionAsync(GetCancellationTokenOnDestroy()));
    // Clearing first keeps a new start from adding a second series to the last one. It comes
    // before the wait, so the old reminders go even when the tables load late.
    NotificationChannelHelper::CancelAll();
    NotificationChannelHelper::RegisterChannel(kChannelId.Reveal(), kChannelName.Reveal(),
                                               kChannelDescription.Reveal(), NotificationImportance::Default);
    NotificationChannelHelper::SetIcons(kSmallIcon.Reveal(), kLargeIcon.Reveal());
    engine::Task<> loaded = engine::WaitUntil(TablesLoaded, GetCancellationTokenOnDestroy());
    co_await loaded;
    const MasterManager& masters = MasterManagerAccess::Require();
    const PushNotificationTextMaster& texts = *masters.PushNotificationText();
    // Without a text row there is nothing to pick from below. The old series is already cancelled
    // by now, so in this case no reminder is left.
    if (texts.Count() == 0) co_return;
    for (const PushNotificationMasterRow& row : masters.PushNotification()->Rows()) {
        // The draw is made anew for each row, so two reminders can carry the same text. Title and
        // message come from one row and so stay matched.
        const PushNotificationTextMasterRow& text =
            texts.Rows()[static_cast<std::size_t>(engine::Random::Range(0, texts.Count()))];
        // The delay is worked out in double: 3 elapsed days give 3 * 86400 = 259200 seconds.
        NotificationChannelHelper::Schedule(
            LocalizedText::GetByKey(text.TitleTextId), LocalizedText::GetByKey(text.MessageTextId),
            static_cast<double>(row.ElapsedDays) * SecondsPerDay, kChannelId.Reveal());
    }
    engine::Debug::Log(kScheduled.Reveal() + std::to_string(masters.PushNotification()->Count()), this);
}

} // namespace game
