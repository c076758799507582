#pragma once
// The few device services the framework and the game use directly: the OS API level (read
// once), the store's in-app review flow, the app's store page, the mediation manager's
// start-up request step, and the shared vibrator. State lives for the run; tests reset it.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "framework/core/AndroidVibrator.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace framework {

class PlatformServices {
public:
    // Read once, then served from the cache. An unreadable level raises to the caller and
    // leaves the cache empty.
    static int32_t GetOsApiLevel();
    static AndroidVibrator& Vibrator();
    // Runs the review flow. A request error ends it quietly; a cancellation or a platform
    // failure fails the task.
    static engine::Task<> RequestReviewAsync(engine::CancellationToken ct);
    // Opens the installed app's own store page; the text is ignored.
    static void OpenStorePage(std::string_view ignored);
    // Calls the callback at once with the empty text and false.
    static void RunStartupRequest(const std::function<void(std::string, bool)>& callback);

    static void ResetForTests();
};

} // namespace framework
