#pragma once
// The engine's log. Everything goes through here: spdlog writes it to the console,
// tests capture it, and headless runs count the errors.

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType Type;
    std::string Message;
};

// Receives every entry after the console. Installed by tests and by the app.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

enum class LogLevel { Trace, Debug, Info, Warning, Error, Off };

class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& e, const Object* context = nullptr);
    // Logs whatever the pointer holds: an exception's message, or a note that it was not one.
    static void LogException(std::exception_ptr e, const Object* context = nullptr);

    // Adds a sink; several may be installed (a capture inside a test under the app's counter).
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Console verbosity only; sinks and counters see every entry.
    static void SetConsoleLevel(LogLevel level);
    static bool TryParseLevel(std::string_view text, LogLevel& out);

    static int ErrorCount(); // errors and exceptions since start (or the last reset)
    static int WarningCount();
    static void ResetCounts();
};

// Captures the log for the lifetime of the object (tests).
class ScopedLogCapture : public LogSink {
public:
    ScopedLogCapture();
    ~ScopedLogCapture() override;
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    void Write(const LogEntry& entry) override;
    const std::vector<LogEntry>& Entries() const { return _entries; }
    // Errors and exceptions both count as Error.
    int Count(LogType type) const;
    int CountWithPrefix(LogType type, std::string_view prefix) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
};

} // namespace engine
