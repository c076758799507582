#pragma once
// The device's local notifications: channels, the permission request, and notifications
// scheduled for a later time. LocalNotificationsRecorder is the stand-in: it shows nothing
// and keeps the scheduled notifications with their fire times, in memory and in
// notifications.json in the data folder.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/platform/Deferred.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    std::string Group; // empty: no channel group
};

struct ScheduledNotification {
    int32_t Id = 0;
    std::string Title;
    std::string Text;
    int64_t FireTimeUnixSeconds = 0;
    std::string ChannelId;
    std::string SmallIcon;
    std::string LargeIcon;
};

enum class NotificationPermission { NotRequested, Pending, Granted, Denied };

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Completes once the request is no longer pending, at the next frame at the earliest;
    // the answer is not returned. ct abandons the wait, not the request.
    virtual Task<> RequestPermissionAsync(CancellationToken ct) = 0;
    virtual NotificationPermission Permission() const = 0;
    virtual void SetIcons(std::string smallIcon, std::string largeIcon) = 0;
    // Returns the notification's id; it fires delaySeconds from now (a negative delay fires now).
    virtual int32_t Schedule(std::string title, std::string text, double delaySeconds,
                             std::string channelId) = 0;
    virtual void Cancel(int32_t id) = 0;
    // Cancels every scheduled notification and removes every shown one.
    virtual void CancelAll() = 0;
    virtual const std::vector<ScheduledNotification>& Recorded() const = 0;
};

class LocalNotificationsRecorder final : public LocalNotifications {
public:
    static constexpr std::string_view FileName = "notifications.json";

    LocalNotificationsRecorder();

    void RegisterChannel(const NotificationChannel& channel) override;
    Task<> RequestPermissionAsync(CancellationToken ct) override;
    NotificationPermission Permission() const override { return _permission; }
    void SetIcons(std::string smallIcon, std::string largeIcon) override;
    // A delay that is not a finite number of seconds (or beyond a century) throws
    // ArgumentOutOfRangeError. An unknown channel logs a warning; the notification is kept.
    int32_t Schedule(std::string title, std::string text, double delaySeconds,
                     std::string channelId) override;
    void Cancel(int32_t id) override;
    void CancelAll() override;
    const std::vector<ScheduledNotification>& Recorded() const override { return _scheduled; }

    // Scripting.
    void SetPermissionAnswer(bool granted) { _answerGranted = granted; }
    // The clock of fire times, in Unix seconds (default: UtcNowUnixSeconds).
    void SetClock(std::function<int64_t()> now);
    const std::vector<NotificationChannel>& Channels() const { return _channels; }
    const std::string& SmallIcon() const { return _smallIcon; }
    const std::string& LargeIcon() const { return _largeIcon; }

    // The file: on by default, written after every change to Folder()/notifications.json.
    void SetFileEnabled(bool enabled) { _fileEnabled = enabled; }
    bool FileEnabled() const { return _fileEnabled; }
    // By default (none) the data folder at the time of each write.
    void SetFolder(std::optional<std::filesystem::path> folder) { _folder = std::move(folder); }
    std::filesystem::path FilePath() const;
    // The file's text for the current record.
    std::string ToJson() const;

private:
    void WriteFile();

    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _scheduled;
    std::string _smallIcon;
    std::string _largeIcon;
    NotificationPermission _permission = NotificationPermission::NotRequested;
    bool _answerGranted = true;
    int32_t _nextId = 1;
    std::function<int64_t()> _now;
    bool _fileEnabled = true;
    std::optional<std::filesystem::path> _folder;
    LifetimeGuard _guard;
};

} // namespace engine::platform
