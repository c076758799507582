// ScopeExit: the callable runs once on every way out of the scope unless released, and a
// callable that throws is logged instead of ending the program.

#include "engine/core/ScopeExit.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

using namespace engine;

namespace {

TEST(ScopeExitTest, RunsOnceOnEveryWayOutUnlessReleased) {
    int holds = 0;
    auto leave = [&](bool early, bool fail, bool release) {
        ++holds;
        ScopeExit give([&] { --holds; });
        if (release) {
            give.Release();
            --holds; // handed back by hand
        }
        if (fail) throw InvalidOperationError("failed midway");
        if (early) return;
    };
    struct Case {
        const char* name;
        bool early, fail, release;
    };
    for (const Case& c :
         {Case{"falls off the end", false, false, false}, Case{"returns early", true, false, false},
          Case{"throws", false, true, false}, Case{"released", false, false, true},
          Case{"released, then throws", false, true, true}}) {
        SCOPED_TRACE(c.name);
        try {
            leave(c.early, c.fail, c.release);
        } catch (const InvalidOperationError&) {
        }
        EXPECT_EQ(holds, 0);
    }
}

TEST(ScopeExitTest, AMovedGuardRunsOnceAtTheEndOfItsNewOwner) {
    int runs = 0;
    std::optional<ScopeExit<std::function<void()>>> kept;
    {
        ScopeExit<std::function<void()>> local([&] { ++runs; });
        kept.emplace(std::move(local));
    }
    EXPECT_EQ(runs, 0);
    kept.reset();
    EXPECT_EQ(runs, 1);
}

TEST(ScopeExitTest, ACallableThatThrowsIsLoggedAndTheScopeEndsNormally) {
    ScopedLogCapture log;
    bool after = false;
    {
        ScopeExit boom([] { throw InvalidOperationError("release failed"); });
    }
    after = true;
    EXPECT_TRUE(after);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("release failed"));
    // Also while the scope is left because of another error: that error still arrives.
    try {
        ScopeExit boom([] { throw std::runtime_error("second"); });
        throw ArgumentError("first");
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_TRUE(log.Contains("second"));
}

} // namespace
