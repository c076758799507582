#pragma once
// The reminders to come back: at each start the manager cancels every notification the game
// scheduled before and schedules a fresh series, one per push-notification row, that row's
// number of days after the start, each with a title and message from one text row picked at
// random. NotificationChannelHelper wraps the platform's local-notification service.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace game {

// The platform's importance levels.
enum class NotificationImportance : int32_t { None = 0, Low = 2, Default = 3, High = 4 };

class NotificationChannelHelper {
public:
    static void RegisterChannel(const std::string& id, const std::string& name,
                                const std::string& description, NotificationImportance importance);
    // Registers the group first and puts the channel into it.
    static void RegisterChannel(const std::string& id, const std::string& name,
                                const std::string& description, NotificationImportance importance,
                                const std::string& groupId, const std::string& groupName);
    // Completes once the request is no longer pending, granted or denied alike.
    static engine::Task<> RequestPermissionAsync(engine::CancellationToken ct);
    static void SetIcons(std::string smallIcon, std::string largeIcon);
    // Fires at now + delay on the channel with the kept icons; answers the platform's id as text.
    static std::string Schedule(std::string title, std::string text, double delaySeconds,
                                std::string channelId);
    // Every scheduled notification of the game, then every shown one.
    static void CancelAll();
    // A text that is not a 32-bit integer cancels nothing.
    static void Cancel(const std::string& id);
};

class LocalPushNotificationManager final : public engine::Behaviour {
public:
    static constexpr double SecondsPerDay = 86400.0;
    static std::string ChannelId();

protected:
    void Start() override;

private:
    engine::Task<> RunAsync();
};

} // namespace game
