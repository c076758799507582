/*
 * Records analytics events in memory and, when enabled, as one JSON object per line in a file, and
 * reads such lines back. Record builds the event, trims the history, stores it and passes it to
 * Append, which serialises it with ToJsonLine and writes it. ReadFile goes the other way through
 * ParseJsonLine, so those two line functions must agree on member names and value tags. A failed
 * write costs the file a line but leaves the event in memory.
 */
#include "engine/platform/EventLog.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/serial/Json.h"
#include "engine/serial/JsonSerializer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace engine::platform {

// These names are stored in the file, so changing one makes existing lines unreadable. A value
// outside the enum becomes "unknown", which the parser rejects.
std::string_view ToString(EventBackend backend) {
    switch (backend) {
    case EventBackend::CloudAnalytics:
        return "cloud";
    case EventBackend::DesignAnalytics:
        return "design";
    case EventBackend::Attribution:
        return "attribution";
    }
    return "unknown";
}

// Compares against ToString, so names have a single source, but a new back end must also be added
// to this list to be parsed. The match is case-sensitive, and out is left untouched on failure.
bool TryParseEventBackend(std::string_view text, EventBackend& out) {
    for (EventBackend b :
         {EventBackend::CloudAnalytics, EventBackend::DesignAnalytics, EventBackend::Attribution}) {
        if (text == ToString(b)) {
            out = b;
            return true;
        }
    }
    return false;
}

// Naming the alternative in the three factories fixes the stored type outright, with no conversion
// choosing it. That type later decides the value's tag in the file.
EventParameter EventParameter::Text(std::string name, std::string value) {
    return EventParameter{std::move(name), EventValue(std::in_place_type<std::string>, std::move(value))};
}

EventParameter EventParameter::Double(std::string name, double value) {
    return EventParameter{std::move(name), EventValue(std::in_place_type<double>, value)};
}

EventParameter EventParameter::Long(std::string name, int64_t value) {
    return EventParameter{std::move(name), EventValue(std::in_place_type<int64_t>, value)};
}

// Returns the first parameter of that name if there are duplicates, or null if there is none. The
// pointer refers into this event and must not outlive it.
const EventParameter* RecordedEvent::Find(std::string_view name) const {
    for (const auto& p : Parameters) {
        if (p.Name == name) return &p;
    }
    return nullptr;
}

// The returned reference is to the stored record. A later call may trim or move records, so copy
// what has to be kept.
const RecordedEvent& EventLog::Record(EventBackend backend, std::string name,
                                      std::vector<EventParameter> parameters, uint32_t targets) {
    RecordedEvent event;
    event.Backend = backend;
    event.Name = std::move(name);
    event.Parameters = std::move(parameters);
    // Zero targets means the event is for its own back end alone, given by that back end's numeric
    // value.
    event.Targets = targets != 0 ? targets : static_cast<uint32_t>(backend);
    event.UnixSeconds = UtcNowUnixSeconds();
    // Trimming in blocks avoids shifting the history on every event. With a limit of 100, the
    // event arriving at 200 records first drops the oldest 100, leaving 101 once it is added, so
    // the latest 100 are always kept.
    if (_records.size() >= 2 * MemoryRecords)
        _records.erase(_records.begin(), _records.begin() + static_cast<std::ptrdiff_t>(MemoryRecords));
    _records.push_back(std::move(event));
    if (_fileEnabled) Append(_records.back());
    return _records.back();
}

std::vector<RecordedEvent> EventLog::RecordsOf(EventBackend backend) const {
    std::vector<RecordedEvent> out;
    for (const auto& r : _records) {
        if (r.Backend == backend) out.push_back(r);
    }
    return out;
}

std::filesystem::path EventLog::Folder() const {
    return _folder ? *_folder : Application::PersistentDataPath();
}

// Each parameter's value goes under a key that tells its type: s for text, d for double, l for
// integer. A double 3 and an integer 3 therefore come back as different types.
std::string EventLog::ToJsonLine(const RecordedEvent& event) {
    Json line = Json::object();
    line["time"] = event.UnixSeconds;
    line["backend"] = std::string(ToString(event.Backend));
    line["targets"] = event.Targets;
    line["name"] = event.Name;
    Json params = Json::array();
    for (const auto& p : event.Parameters) {
        Json item = Json::object();
        item["name"] = p.Name;
        if (const auto* s = std::get_if<std::string>(&p.Value)) {
            item["s"] = *s;
        } else if (const auto* d = std::get_if<double>(&p.Value)) {
            item["d"] = JsonSerializer::ToJsonValue(*d); // NaN and infinities as their texts
        } else {
            item["l"] = std::get<int64_t>(p.Value);
        }
        params.push_back(std::move(item));
    }
    line["params"] = std::move(params);
    return DumpJson(line);
}

namespace {

// A member of an object, or a SerializationError naming it (never a library exception).
const Json& Member(const Json& object, const char* name) {
    // Checking first means the const lookup below never meets a missing key or a value that isn't
    // an object.
    if (!object.is_object() || !object.contains(name)) {
        throw SerializationError(std::string("event line: missing \"") + name + "\"");
    }
    return object[name];
}

} // namespace

// Inverse of ToJsonLine. Every member that function writes is required, unknown extra ones are
// ignored, and any mismatch throws, so a partly filled event is never returned.
RecordedEvent EventLog::ParseJsonLine(std::string_view text) {
    const Json line = ParseJson(text);
    RecordedEvent event;
    JsonSerializer::FromJsonValue(Member(line, "time"), event.UnixSeconds);
    std::string backend;
    JsonSerializer::FromJsonValue(Member(line, "backend"), backend);
    if (!TryParseEventBackend(backend, event.Backend))
        throw SerializationError("event line: unknown back end");
    JsonSerializer::FromJsonValue(Member(line, "targets"), event.Targets);
    JsonSerializer::FromJsonValue(Member(line, "name"), event.Name);
    const Json& params = Member(line, "params");
    if (!params.is_array()) throw SerializationError("event line: params is not an array");
    for (const Json& item : params) {
        if (!item.is_object()) throw SerializationError("event line: a parameter is not an object");
        EventParameter p;
        JsonSerializer::FromJsonValue(Member(item, "name"), p.Name);
        // The tags are tried in the order s, d, l, and the first one present decides the type even
        // if another follows.
        if (item.contains("s")) {
            std::string s;
            JsonSerializer::FromJsonValue(Member(item, "s"), s);
            p.Value = std::move(s);
        } else if (item.contains("d")) {
            double d = 0;
            JsonSerializer::FromJsonValue(Member(item, "d"), d);
            p.Value = d;
        } else if (item.contains("l")) {
            int64_t l = 0;
            JsonSerializer::FromJsonValue(Member(item, "l"), l);
            p.Value = l;
        } else {
            throw SerializationError("event line: a parameter has no value");
        }
        event.Parameters.push_back(std::move(p));
    }
    return event;
}

// Blank lines are skipped, and a file that can't be opened gives an empty list. A single malformed
// line throws out of the whole read, so the events before it are lost to the caller too.
std::vector<RecordedEvent> EventLog::ReadFile(const std::filesystem::path& file) {
    std::vector<RecordedEvent> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) out.push_back(ParseJsonLine(line));
    }
    return out;
}

void EventLog::Append(const RecordedEvent& event) {
    std::string line;
    try {
        // An event that can't be serialised is given up before the file is touched, and doesn't
        // count as a write failure for the flag below.
        line = ToJsonLine(event);
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Event log: an event could not be written: ") + e.what());
        return;
    }
    line.push_back('\n');
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    // The error code only keeps this from throwing. If the folder is really unusable, the open
    // below fails and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    // One write per line on an O_APPEND descriptor: a line is never split by another writer.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    // errno is saved at once, because later calls such as close may overwrite it before the
    // warning is made.
    int error = ok ? 0 : errno;
    std::size_t done = 0;
    while (ok && done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything, so the same bytes are tried
            // again from the same offset.
            if (errno == EINTR) continue;
            error = errno;
            ok = false;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (fd >= 0) ::close(fd);
    if (ok) {
        // A success re-arms the warning: three failures, a success and another failure log two
        // warnings.
        _writeFailureLogged = false;
    } else if (!_writeFailureLogged) {
        // Once per run of failures: a full disk would otherwise log on every event.
        _writeFailureLogged = true;
        Debug::LogWarning(std::string("Event log: cannot append to ") + std::string(FileName) + ": " +
                          std::strerror(error));
    }
}

} // namespace engine::platform
