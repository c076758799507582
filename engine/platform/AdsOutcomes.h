#pragma once
// Scripted results for the local ads service: how the next load of a format ends,
// and how a show of a full-screen format ends.

#include <cstdint>
#include <string>
#include <utility>

namespace engine::platform {

struct LoadOutcome {
    bool success = true;
    int32_t code = 0; // any code: the caller decides which ones are fatal
    std::string message;

    static LoadOutcome Success() { return {}; }
    static LoadOutcome Fail(int32_t code, std::string message = {}) {
        return {false, code, std::move(message)};
    }
};

struct ShowOutcome {
    enum class Kind {
        Completed,        // RevenuePaid, then (rewarded) ReceivedReward, then Hidden
        ClosedEarly,      // Hidden only: no revenue, no reward
        DisplayFailed,    // DisplayFailed only, the frame after the show
        RewardAfterHidden // rewarded: RevenuePaid, Hidden, then ReceivedReward
    };
    Kind kind = Kind::Completed;
    int32_t code = 0; // DisplayFailed only
    std::string message;

    static ShowOutcome Completed() { return {}; }
    static ShowOutcome ClosedEarly() { return {Kind::ClosedEarly, 0, {}}; }
    static ShowOutcome DisplayFailed(int32_t code, std::string message = {}) {
        return {Kind::DisplayFailed, code, std::move(message)};
    }
    static ShowOutcome RewardAfterHidden() { return {Kind::RewardAfterHidden, 0, {}}; }
};

} // namespace engine::platform
