// What the local stand-ins keep in memory stays bounded over a long run, while the event file
// keeps every line: the event log keeps its latest events, the pinger its latest addresses.

#include "engine/platform/EventLog.h"
#include "engine/platform/Pinger.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace engine;
using namespace engine::platform;

namespace {

class LongRunRecordsTest : public platform_testing::PlatformFixture {};

TEST_F(LongRunRecordsTest, TheEventLogKeepsItsLatestEventsInMemoryAndEveryLineInItsFile) {
    EventLog events;
    // Five times the limit plus 3, so old entries must be dropped repeatedly and the run does not
    // end on a multiple of the limit.
    constexpr std::size_t kEvents = 5 * EventLog::MemoryRecords + 3;
    for (std::size_t i = 0; i < kEvents; ++i) {
        // The returned reference is read straight away, so it must still name the new event even
        // when this same call drops old ones.
        const RecordedEvent& recorded = events.Record(EventBackend::DesignAnalytics, "tick",
                                                      {EventParameter::Long("i", static_cast<int64_t>(i))});
        ASSERT_EQ(std::get<int64_t>(recorded.Parameters[0].Value), static_cast<int64_t>(i));
        // The bound is twice MemoryRecords, which leaves room to drop old events in batches
        // instead of one on each call.
        ASSERT_LE(events.Records().size(), 2 * EventLog::MemoryRecords);
    }
    // With n events kept, the oldest must carry i = kEvents - n and the last kEvents - 1.
    const std::vector<RecordedEvent>& kept = events.Records();
    ASSERT_GE(kept.size(), EventLog::MemoryRecords);
    // The newest ones, in arrival order, without a gap.
    for (std::size_t k = 0; k < kept.size(); ++k)
        EXPECT_EQ(std::get<int64_t>(kept[k].Parameters[0].Value),
                  static_cast<int64_t>(kEvents - kept.size() + k));

    // The log is still alive here, so its lines must have reached the file without help from its
    // destructor.
    std::ifstream in(events.FilePath());
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    EXPECT_EQ(lines, kEvents);
}

TEST_F(LongRunRecordsTest, ThePingerKeepsItsLatestAddressesAndCountsEveryProbe) {
    ScriptedPinger pinger;
    constexpr int kProbes = 7 * static_cast<int>(ScriptedPinger::kStartedKept) + 5;
    for (int i = 0; i < kProbes; ++i) {
        pinger.Start("192.0.2." + std::to_string(i % 250));
        ASSERT_LE(pinger.Started().size(), 2 * ScriptedPinger::kStartedKept);
    }
    EXPECT_EQ(pinger.StartedCount(), kProbes);
    ASSERT_GE(pinger.Started().size(), ScriptedPinger::kStartedKept);
    EXPECT_EQ(pinger.Started().back(), "192.0.2." + std::to_string((kProbes - 1) % 250));
    // Index of the oldest probe still kept: if 30 of 100 were left, it would be 70.
    const std::size_t first = static_cast<std::size_t>(kProbes) - pinger.Started().size();
    EXPECT_EQ(pinger.Started().front(), "192.0.2." + std::to_string(first % 250));
}

} // namespace
