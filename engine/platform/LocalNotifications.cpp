/*
 * Keeps channels, the permission state and scheduled notifications in memory, and mirrors them to
 * a JSON file. Methods that change this record end in WriteFile, which rewrites the whole file
 * from ToJson rather than appending. The permission answer arrives through a callback one frame
 * after the request, while the other changes take effect at once. Nothing here fires a
 * notification or drops it when its time passes; entries stay until they are cancelled.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/serial/Json.h"
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {
namespace {

// A century: far beyond any reminder, and far inside int64 seconds.
constexpr double kMaxDelaySeconds = 100.0 * 365.25 * 86400.0;

std::string_view PermissionText(NotificationPermission p) {
    switch (p) {
    case NotificationPermission::NotRequested:
        return "not-requested";
    case NotificationPermission::Pending:
        return "pending";
    case NotificationPermission::Granted:
        return "granted";
    case NotificationPermission::Denied:
        return "denied";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "unknown";
}

} // namespace

LocalNotificationsRecorder::LocalNotificationsRecorder() : _now([] { return UtcNowUnixSeconds(); }) {}

// An empty function is refused here because Schedule calls the clock without checking it.
void LocalNotificationsRecorder::SetClock(std::function<int64_t()> now) {
    if (!now) throw ArgumentError("LocalNotificationsRecorder: the clock is null");
    _now = std::move(now);
}

void LocalNotificationsRecorder::RegisterChannel(const NotificationChannel& channel) {
    if (channel.Id.empty()) throw ArgumentError("A notification channel needs an id");
    // A channel registered again under the same id replaces the old one in its place, so ids stay
    // unique and the order in the file does not change.
    auto it = std::find_if(_channels.begin(), _channels.end(),
                           [&](const NotificationChannel& c) { return c.Id == channel.Id; });
    if (it != _channels.end()) {
        *it = channel;
    } else {
        _channels.push_back(channel);
    }
    WriteFile();
}

Task<> LocalNotificationsRecorder::RequestPermissionAsync(CancellationToken ct) {
    if (ct.IsCancellationRequested()) return Task<>::FromCanceled();
    // An earlier answer stands: once granted or denied, a new request neither returns to pending
    // nor asks again.
    if (_permission == NotificationPermission::NotRequested) _permission = NotificationPermission::Pending;
    TaskCompletionSource<> answered;
    RunAfterFrames(1, _guard, [this, answered]() mutable {
        // When two requests overlap, the first callback settles the answer and the second only
        // completes its task.
        if (_permission == NotificationPermission::Pending ||
            _permission == NotificationPermission::NotRequested) {
            // The scripted answer is read now, not at the request, so SetPermissionAnswer still
            // counts during the wait.
            _permission = _answerGranted ? NotificationPermission::Granted : NotificationPermission::Denied;
            WriteFile();
        }
        answered.TrySetResult();
    });
    return answered.GetTask().WithCancellation(ct);
}

// Schedule copies the icons into each notification, so a change affects only later ones. The file
// holds icons only inside notifications, so there is nothing to write here.
void LocalNotificationsRecorder::SetIcons(std::string smallIcon, std::string largeIcon) {
    _smallIcon = std::move(smallIcon);
    _largeIcon = std::move(largeIcon);
}

int32_t LocalNotificationsRecorder::Schedule(std::string title, std::string text, double delaySeconds,
                                             std::string channelId) {
    // NaN and both infinities are refused, but any finite negative delay passes and is treated as
    // zero below. The upper bound also keeps the rounding and the sum with the clock far from
    // overflow.
    if (!std::isfinite(delaySeconds) || delaySeconds > kMaxDelaySeconds) {
        throw ArgumentOutOfRangeError(
            "A notification delay must be a finite number of seconds within a century");
    }
    const bool known = std::any_of(_channels.begin(), _channels.end(),
                                   [&](const NotificationChannel& c) { return c.Id == channelId; });
    if (!known) Debug::LogWarning("Notifications: scheduled on a channel that was not registered");
    ScheduledNotification n;
    // Ids count up from 1 and are not reused, even after CancelAll, so an old id cannot cancel a
    // newer notification.
    n.Id = _nextId++;
    n.Title = std::move(title);
    n.Text = std::move(text);
    // Rounds to whole seconds, halves upwards: with the clock at 1000, a delay of 90.5 gives 1091,
    // 0.4 gives 1000 and -5 gives 1000.
    n.FireTimeUnixSeconds = _now() + (delaySeconds > 0 ? std::llround(delaySeconds) : 0);
    n.ChannelId = std::move(channelId);
    n.SmallIcon = _smallIcon;
    n.LargeIcon = _largeIcon;
    _scheduled.push_back(std::move(n));
    WriteFile();
    return _scheduled.back().Id;
}

void LocalNotificationsRecorder::Cancel(int32_t id) {
    const auto removed =
        std::erase_if(_scheduled, [id](const ScheduledNotification& n) { return n.Id == id; });
    // An unknown id changes nothing and leaves the file alone.
    if (removed > 0) WriteFile();
}

void LocalNotificationsRecorder::CancelAll() {
    _scheduled.clear();
    WriteFile();
}

std::filesystem::path LocalNotificationsRecorder::FilePath() const {
    return (_folder ? *_folder : Application::PersistentDataPath()) / FileName;
}

std::string LocalNotificationsRecorder::ToJson() const {
    Json root = Json::object();
    root["permission"] = std::string(PermissionText(_permission));
    Json channels = Json::array();
    for (const auto& c : _channels) {
        channels.push_back(Json{{"id", c.Id},
                                {"name", c.Name},
                                {"description", c.Description},
                                {"importance", static_cast<int>(c.Importance)},
                                {"group", c.Group}});
    }
    root["channels"] = std::move(channels);
    Json notifications = Json::array();
    for (const auto& n : _scheduled) {
        notifications.push_back(Json{{"id", n.Id},
                                     {"title", n.Title},
                                     {"text", n.Text},
                                     {"fireTime", n.FireTimeUnixSeconds},
                                     {"channel", n.ChannelId},
                                     {"smallIcon", n.SmallIcon},
                                     {"largeIcon", n.LargeIcon}});
    }
    root["notifications"] = std::move(notifications);
    return DumpJson(root);
}

// A failure is only logged and the record in memory stays as it is. Since each write carries the
// full record, the next one that succeeds also brings in what a failed one missed.
void LocalNotificationsRecorder::WriteFile() {
    if (!_fileEnabled) return;
    const std::filesystem::path path = FilePath();
    auto& fs = FileSystem::Default();
    IoStatus status = fs.CreateDirectories(path.parent_path());
    // The write is tried only once the folder exists, so status holds the first failure for the
    // warning below.
    if (status) {
        const std::string text = ToJson();
        status = fs.WriteAtomically(path, std::as_bytes(std::span(text.data(), text.size())));
    }
    if (!status)
        Debug::LogWarning("Notifications: cannot write " + std::string(FileName) + ": " + status.Error);
}

} // namespace engine::platform
