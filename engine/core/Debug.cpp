/*
 * Joins each message with an optional context name, counts it, prints it to stderr through spdlog
 * and passes it on to the installed sinks. The public log calls all end in Emit, which works on
 * one process-wide LogState. ScopedLogCapture is itself a sink: it joins the list for its own
 * lifetime, keeps the entries it is given and answers questions about them.
 */
#include "engine/core/Debug.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    int errors = 0;
    int warnings = 0;
    std::shared_ptr<spdlog::logger> console;

    LogState() {
        // spdlog registers this logger by name and throws if the name is taken, so the constructor
        // may run only once per process; the static in State() sees to that.
        console = spdlog::stderr_color_mt("slime");
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
    }
};

// Built on the first call, so logging works even from another file's static initializers.
LogState& State() {
    static LogState state;
    return state;
}

// A null context or an empty name leaves the message as it is. Otherwise "Missing clip" on an
// object named "Door" becomes "Missing clip (Door)".
std::string WithContext(std::string_view message, const Object* context) {
    std::string text(message);
    if (context != nullptr && !context->Name().empty()) {
        text += " (";
        text += context->Name();
        text += ")";
    }
    return text;
}

void Emit(LogType type, std::string text) {
    auto& s = State();
    switch (type) {
    case LogType::Log:
        s.console->info(text);
        break;
    case LogType::Warning:
        ++s.warnings;
        s.console->warn(text);
        break;
    case LogType::Error:
    case LogType::Exception:
        ++s.errors;
        s.console->error(text);
        break;
    }
    // The text is moved only here, after the console calls above have read it.
    LogEntry entry{type, std::move(text)};
    // Copy: a sink may remove itself while writing.
    auto sinks = s.sinks;
    // A sink added during a Write is not in the copy and first sees the next entry.
    for (auto* sink : sinks)
        sink->Write(entry);
}

} // namespace

void Debug::Log(std::string_view m, const Object* c) {
    Emit(LogType::Log, WithContext(m, c));
}
void Debug::LogWarning(std::string_view m, const Object* c) {
    Emit(LogType::Warning, WithContext(m, c));
}
void Debug::LogError(std::string_view m, const Object* c) {
    Emit(LogType::Error, WithContext(m, c));
}

void Debug::LogException(const std::exception& e, const Object* c) {
    Emit(LogType::Exception, WithContext(e.what(), c));
}

void Debug::LogException(std::exception_ptr e, const Object* c) {
    try {
        // Rethrowing is the standard way to look inside an exception_ptr. The null test comes
        // first because rethrow_exception requires a pointer that holds something.
        if (e) std::rethrow_exception(e);
        Emit(LogType::Exception, WithContext("unknown failure (empty exception)", c));
    } catch (const std::exception& ex) {
        LogException(ex, c);
    } catch (...) {
        Emit(LogType::Exception, WithContext("unknown failure (not a std::exception)", c));
    }
}

// The list keeps a raw pointer and takes no ownership, so a sink must be removed before it is
// destroyed. Adding it twice makes it receive each entry twice.
void Debug::AddSink(LogSink* sink) {
    State().sinks.push_back(sink);
}

void Debug::RemoveSink(LogSink* sink) {
    auto& v = State().sinks;
    // Takes out every occurrence, so one call undoes repeated adds; an unknown pointer changes
    // nothing.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Debug::SetConsoleLevel(LogLevel level) {
    // Indexed by the LogLevel value, so the order must match the enum: Warning is 3 and picks
    // warn.
    static constexpr spdlog::level::level_enum map[] = {spdlog::level::trace, spdlog::level::debug,
                                                        spdlog::level::info,  spdlog::level::warn,
                                                        spdlog::level::err,   spdlog::level::off};
    State().console->set_level(map[static_cast<int>(level)]);
}

// The match is exact and case-sensitive, so "Info" fails. On failure out keeps its value, which
// lets a caller preset a default.
bool Debug::TryParseLevel(std::string_view text, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> names[] = {
        {"trace", LogLevel::Trace},     {"debug", LogLevel::Debug},  {"info", LogLevel::Info},
        {"warning", LogLevel::Warning}, {"warn", LogLevel::Warning}, {"error", LogLevel::Error},
        {"off", LogLevel::Off}};
    for (const auto& [name, level] : names) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

int Debug::ErrorCount() {
    return State().errors;
}
int Debug::WarningCount() {
    return State().warnings;
}
void Debug::ResetCounts() {
    State().errors = 0;
    State().warnings = 0;
}

ScopedLogCapture::ScopedLogCapture() {
    Debug::AddSink(this);
}
ScopedLogCapture::~ScopedLogCapture() {
    // Has to happen before _entries is destroyed, or Emit would write into a dead object.
    Debug::RemoveSink(this);
}
void ScopedLogCapture::Write(const LogEntry& entry) {
    _entries.push_back(entry);
}

// Not symmetric: with one Error and one Exception captured, Count(Error) gives 2 and
// Count(Exception) gives 1.
static bool Matches(LogType want, LogType got) {
    if (want == LogType::Error) return got == LogType::Error || got == LogType::Exception;
    return want == got;
}

int ScopedLogCapture::Count(LogType type) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const LogEntry& e) { return Matches(type, e.Type); }));
}

int ScopedLogCapture::CountWithPrefix(LogType type, std::string_view prefix) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return Matches(type, e.Type) && std::string_view(e.Message).starts_with(prefix);
    }));
}

// Case-sensitive, over entries of every type. An empty fragment is found in each message, so it
// only tells whether something was captured.
bool ScopedLogCapture::Contains(std::string_view fragment) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.Message.find(fragment) != std::string::npos; });
}

} // namespace engine
