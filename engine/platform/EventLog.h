#pragma once
// The record of every event the local analytics, attribution and cloud analytics SDKs
// took. The latest ones are kept in memory in arrival order for tests, and every one is
// appended as one JSON line to events.jsonl in the data folder (beside the save file).
// Nothing is sent anywhere. Main thread only.
//
// A line: {"time":1700000000,"backend":"cloud","targets":2,"name":"ad_impression",
//          "params":[{"name":"ad_source","s":"net"},{"name":"value","d":0.0125}]}
// Each parameter carries its type in its value's member name ("s" text, "d" double,
// "l" 64-bit integer), so a double such as 2.0, which JSON writes as 2, reads back as a
// double.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::platform {

// The back end that took an event, numbered as the framework's analytics target flags.
enum class EventBackend : uint32_t { CloudAnalytics = 2, DesignAnalytics = 4, Attribution = 8 };

std::string_view ToString(EventBackend backend); // "cloud", "design", "attribution"
bool TryParseEventBackend(std::string_view text, EventBackend& out);

using EventValue = std::variant<std::string, double, int64_t>;

struct EventParameter {
    std::string Name;
    EventValue Value;

    static EventParameter Text(std::string name, std::string value);
    static EventParameter Double(std::string name, double value);
    static EventParameter Long(std::string name, int64_t value);

    bool operator==(const EventParameter&) const = default;
};

struct RecordedEvent {
    EventBackend Backend = EventBackend::DesignAnalytics;
    std::string Name;
    std::vector<EventParameter> Parameters; // in the order the caller gave them
    uint32_t Targets = 0;                   // the target flags this record answers to
    int64_t UnixSeconds = 0;

    // The first parameter of that name, or null.
    const EventParameter* Find(std::string_view name) const;
};

class EventLog {
public:
    static constexpr std::string_view FileName = "events.jsonl";
    // A run may last for hours of game time (a periodic log every few seconds), so memory keeps
    // only the latest events: at least this many, at most twice as many.
    static constexpr std::size_t MemoryRecords = 1024;

    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Records the event and appends its line to the file when the file sink is on.
    // targets 0 means the back end's own flag.
    const RecordedEvent& Record(EventBackend backend, std::string name,
                                std::vector<EventParameter> parameters, uint32_t targets = 0);

    // The latest events (see MemoryRecords), oldest first.
    const std::vector<RecordedEvent>& Records() const { return _records; }
    std::vector<RecordedEvent> RecordsOf(EventBackend backend) const;
    void Clear() { _records.clear(); }

    // The file sink: on by default, writing to Folder()/events.jsonl.
    bool FileEnabled() const { return _fileEnabled; }
    void SetFileEnabled(bool enabled) { _fileEnabled = enabled; }
    // The folder of the file; by default (none) the data folder at the time of each write.
    std::filesystem::path Folder() const;
    void SetFolder(std::optional<std::filesystem::path> folder) { _folder = std::move(folder); }
    std::filesystem::path FilePath() const { return Folder() / FileName; }

    // The text of one line, without the line break.
    static std::string ToJsonLine(const RecordedEvent& event);
    // Reads a line back; throws SerializationError when it is not a line of this log.
    static RecordedEvent ParseJsonLine(std::string_view line);
    // Every line of a file written by this log; a missing file gives none.
    static std::vector<RecordedEvent> ReadFile(const std::filesystem::path& file);

private:
    void Append(const RecordedEvent& event);

    std::vector<RecordedEvent> _records;
    bool _fileEnabled = true;
    std::optional<std::filesystem::path> _folder;
    bool _writeFailureLogged = false;
};

} // namespace engine::platform
