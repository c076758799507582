/*
 * Checks an event log that keeps its records in memory and also appends them as JSON lines to a
 * file. Events enter through three local SDKs sharing one log, or directly through Record, and
 * come out as records, as raw lines or through the parser. The tests cover order, exact round
 * trips, switching and redirecting the file, folders that can't be written, and the move to an
 * older file at a size bound. The file goes to the fixture's temporary folder unless a test picks
 * another.
 */
#include "engine/platform/EventLog.h"

#include "engine/core/Errors.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AttributionSdk.h"
#include "engine/platform/CloudPlatform.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;
using namespace engine::platform;

namespace {

class EventLogTest : public platform_testing::PlatformFixture {
protected:
    // Shared because each of the SDK objects is handed the same log; every test builds its own
    // fixture and so starts with an empty one.
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();

    // Returns the lines without their terminators. A file that can't be opened gives an empty
    // list, not an error, so callers check the size first.
    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(EventLogTest, ThreeBackEndsRecordNameOrderedParametersAndTargetsInArrivalOrder) {
    LocalAnalyticsSdk analytics(events);
    LocalAttributionSdk attribution(events);
    LocalCloudPlatform cloud(events);
    // Only the analytics SDK is initialised; the other two record their events without it.
    analytics.Initialize();

    OrderedMap<std::string, std::string> fields;
    // "stage" goes in before "money", against alphabetical order, so a sorting container would
    // fail the comparison below. "world" and "area" do the same for attribution.
    fields.Add("stage", "3");
    fields.Add("money", "120"); // insertion order, not sorted
    analytics.NewDesignEvent("StageClear", fields);
    AttributionEvent event("tok123");
    event.AddCallbackParameter("world", "2");
    event.AddCallbackParameter("area", "1");
    attribution.TrackEvent(event);
    cloud.LogEvent("login", {Parameter::Text("label", "A"), Parameter::Long("count", 7),
                             Parameter::Double("ratio", 0.5)});

    const auto& r = events->Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].Backend, EventBackend::DesignAnalytics);
    EXPECT_EQ(r[0].Name, "StageClear");
    EXPECT_EQ(r[0].Parameters, (std::vector<EventParameter>{EventParameter::Text("stage", "3"),
                                                            EventParameter::Text("money", "120")}));
    // No caller passes the targets; they follow from the back end: 4 for design analytics, 8 for
    // attribution and 2 for cloud.
    EXPECT_EQ(r[0].Targets, 4u);
    EXPECT_EQ(r[1].Backend, EventBackend::Attribution);
    EXPECT_EQ(r[1].Name, "tok123");
    EXPECT_EQ(r[1].Parameters, (std::vector<EventParameter>{EventParameter::Text("world", "2"),
                                                            EventParameter::Text("area", "1")}));
    EXPECT_EQ(r[1].Targets, 8u);
    EXPECT_EQ(r[2].Backend, EventBackend::CloudAnalytics);
    EXPECT_EQ(r[2].Name, "login");
    EXPECT_EQ(r[2].Parameters,
              (std::vector<EventParameter>{Parameter::Text("label", "A"), Parameter::Long("count", 7),
                                           Parameter::Double("ratio", 0.5)}));
    EXPECT_EQ(r[2].Targets, 2u);
    EXPECT_EQ(events->RecordsOf(EventBackend::Attribution).size(), 1u);
}

TEST_F(EventLogTest, FileSinkAppendsOneJsonLinePerEventToTheDataFolder) {
    const auto file = temp.Path() / "events.jsonl";
    { // a line from an earlier run stays
        // The inner block closes the stream, so the line is on disk before the log appends to the
        // same file.
        std::ofstream out(file);
        out << EventLog::ToJsonLine(RecordedEvent{EventBackend::CloudAnalytics, "earlier", {}, 2, 5}) << "\n";
    }
    // The line break and the quotes have to be escaped; a raw break would split this event over
    // two lines and spoil the count of four.
    events->Record(EventBackend::DesignAnalytics, "a", {EventParameter::Text("k", "line\nbreak \"quoted\"")});
    events->Record(EventBackend::Attribution, "b", {});
    events->Record(EventBackend::CloudAnalytics, "c", {EventParameter::Long("n", -3)});

    EXPECT_EQ(events->FilePath(), file);
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    const auto read = EventLog::ReadFile(file);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].Name, "earlier");
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& want = events->Records()[i];
        // Offset by one, because the line from the earlier run comes first in the file.
        EXPECT_EQ(read[i + 1].Backend, want.Backend);
        EXPECT_EQ(read[i + 1].Name, want.Name);
        EXPECT_EQ(read[i + 1].Parameters, want.Parameters);
        EXPECT_EQ(read[i + 1].Targets, want.Targets);
        EXPECT_EQ(read[i + 1].UnixSeconds, want.UnixSeconds);
    }
}

TEST_F(EventLogTest, AdImpressionValueRoundTripsThroughTheFileAsADouble) {
    LocalCloudPlatform cloud(events);
    // 2.0 and 0.0 could come back as integers if written without a mark of their type, -0.0 could
    // lose its sign, and 0.1 + 0.2 needs 17 significant digits to return as the same double.
    const double values[] = {0.0125, 2.0, 0.0, -0.0, 1e-9, 123456.789, 0.1 + 0.2, 1e300};
    for (double v : values) {
        cloud.LogEvent("ad_impression", {Parameter::Text("ad_source", "net"), Parameter::Double("value", v),
                                         Parameter::Text("currency", "USD")});
    }
    // JSON has no literal for NaN, so the value needs a form of its own. It is kept out of the
    // array because its check below is isnan, not equality of bits.
    cloud.LogEvent("ad_impression", {Parameter::Double("value", std::numeric_limits<double>::quiet_NaN())});

    const auto read = EventLog::ReadFile(events->FilePath());
    ASSERT_EQ(read.size(), std::size(values) + 1);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const EventParameter* p = read[i].Find("value");
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(std::holds_alternative<double>(p->Value)) << values[i];
        const double got = std::get<double>(p->Value);
        // Comparing with == would accept 0.0 for -0.0.
        EXPECT_EQ(std::memcmp(&got, &values[i], sizeof got), 0) << values[i]; // bit for bit, sign of zero too
        EXPECT_EQ(read[i].Parameters.at(2), Parameter::Text("currency", "USD"));
    }
    const EventParameter* nan = read.back().Find("value");
    ASSERT_NE(nan, nullptr);
    ASSERT_TRUE(std::holds_alternative<double>(nan->Value));
    EXPECT_TRUE(std::isnan(std::get<double>(nan->Value)));
}

TEST_F(EventLogTest, SinkCanBeSwitchedOffOrPointedAtAnotherFolder) {
    events->SetFileEnabled(false);
    events->Record(EventBackend::DesignAnalytics, "off", {});
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "events.jsonl"));
    EXPECT_EQ(events->Records().size(), 1u); // memory keeps it

    testing_support::TempDir other("platform-other");
    events->SetFileEnabled(true);
    events->SetFolder(other.Path());
    events->Record(EventBackend::DesignAnalytics, "elsewhere", {});
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "events.jsonl"));
    const auto read = EventLog::ReadFile(other.Path() / "events.jsonl");
    // One record only: the event logged while the file was off is not written later, though memory
    // still holds it.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Name, "elsewhere");
}

TEST_F(EventLogTest, AnUnwritableFolderWarnsOnceAndKeepsTheRecords) {
    const auto blocker = temp.Path() / "not-a-folder";
    // The temporary stream closes at the end of the statement, leaving an ordinary file. No folder
    // can be made beneath a file, so the failure doesn't depend on the user's permissions.
    std::ofstream(blocker) << "x";
    events->SetFolder(blocker / "sub");
    events->Record(EventBackend::DesignAnalytics, "one", {});
    events->Record(EventBackend::DesignAnalytics, "two", {});
    EXPECT_EQ(events->Records().size(), 2u);
    EXPECT_EQ(events->Records()[1].Name, "two");
    // Two failed appends in a row give a single warning.
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "Event log: cannot append"), 1);

    events->SetFolder(temp.Path()); // a success re-arms the warning
    events->Record(EventBackend::DesignAnalytics, "three", {});
    events->SetFolder(blocker / "sub");
    events->Record(EventBackend::DesignAnalytics, "four", {});
    // One warning from the first run of failures and one for "four", which failed after "three"
    // had been written.
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "Event log: cannot append"), 2);
}

TEST_F(EventLogTest, AtItsBoundTheFileMovesAsideWholeAndTheLatestLinesStayInOrder) {
    constexpr std::uintmax_t kBound = 600;
    events->SetMaxFileBytes(kBound);
    std::vector<std::string> written;
    for (int i = 0; i < 200; ++i) {
        // The padding runs from 0 to 6 characters, so line lengths vary and the bound is met at
        // different fill levels.
        events->Record(EventBackend::DesignAnalytics, "event_" + std::to_string(i),
                       {EventParameter::Long("n", i), EventParameter::Text("pad", std::string(i % 7, 'x'))});
        // Built from the stored record, whose time the log set itself, so the text can match the
        // file exactly.
        written.push_back(EventLog::ToJsonLine(events->Records().back()));
    }
    const auto current = Lines(events->FilePath());
    const auto older = Lines(events->OlderFilePath());
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_LE(std::filesystem::file_size(events->FilePath()), kBound);
    EXPECT_LE(std::filesystem::file_size(events->OlderFilePath()), kBound);
    // The older file, then the current one: the latest lines, whole, none missing at the seam.
    std::vector<std::string> both = older;
    both.insert(both.end(), current.begin(), current.end());
    // Guards the iterator arithmetic below, which would otherwise reach before the start of
    // written.
    ASSERT_LE(both.size(), written.size());
    // If the two files hold 12 lines together, these have to be events 188 to 199 in that order.
    EXPECT_EQ(both, std::vector<std::string>(written.end() - static_cast<std::ptrdiff_t>(both.size()),
                                             written.end()));
    // The current file began with the line that did not fit into the older one.
    EXPECT_GT(std::filesystem::file_size(events->OlderFilePath()) + current.front().size() + 1, kBound);
    // Moving the file aside is normal work and must not be reported as a failure.
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(EventLogTest, ALineLongerThanTheBoundGoesWholeIntoAFileOfItsOwn) {
    events->SetMaxFileBytes(100);
    events->Record(EventBackend::DesignAnalytics, "small", {});
    events->Record(EventBackend::DesignAnalytics, "long",
                   {EventParameter::Text("text", std::string(300, 'y'))});
    // The long line is neither cut nor refused: "small" moves aside first, and the line then
    // stands alone in a file larger than the bound.
    ASSERT_EQ(Lines(events->FilePath()).size(), 1u);
    EXPECT_EQ(EventLog::ReadFile(events->FilePath())[0].Name, "long");
    EXPECT_EQ(EventLog::ReadFile(events->OlderFilePath())[0].Name, "small");
    // The current file is already over the bound, so even a short line moves it aside. It replaces
    // the older file, and "small" is then left only in memory.
    events->Record(EventBackend::DesignAnalytics, "after", {});
    EXPECT_EQ(EventLog::ReadFile(events->FilePath())[0].Name, "after");
    EXPECT_EQ(EventLog::ReadFile(events->OlderFilePath())[0].Name, "long");
}

TEST_F(EventLogTest, ForeignLinesAreSerializationErrors) {
    // From top to bottom: text that isn't JSON, a wrong top-level type, missing fields, an unknown
    // back end, params that aren't a list, a parameter with no value, a value or time of the wrong
    // type, and a list entry that isn't an object. Each has to raise the same error type.
    const char* lines[] = {
        "",
        "not json",
        "[]",
        "{}",
        R"({"time":1,"backend":"mars","targets":2,"name":"x","params":[]})",
        R"({"time":1,"backend":"cloud","targets":2,"name":"x","params":{}})",
        R"({"time":1,"backend":"cloud","targets":2,"name":"x","params":[{"name":"v"}]})",
        R"({"time":1,"backend":"cloud","targets":2,"name":"x","params":[{"name":"v","d":"text"}]})",
        R"({"time":"1","backend":"cloud","targets":2,"name":"x","params":[]})",
        R"({"time":1,"backend":"cloud","targets":2,"name":"x","params":[7]})",
    };
    for (const char* line : lines) {
        EXPECT_THROW(EventLog::ParseJsonLine(line), SerializationError) << line;
    }
}

} // namespace
