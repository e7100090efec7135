#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel Level = LogLevel::Info;
    std::string Text;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The app's one log. Lines are plain English; callers never pass access codes or tokens.
// Thread-safe: platform services may log from their worker threads.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Lines below this level reach no sink. Info unless set: debug lines (whole service answers,
    // personal data included) are written only when asked for.
    static void SetMinimumLevel(LogLevel level);
    // Whether a line of this level would be written (to skip building one that would not).
    static bool IsEnabled(LogLevel level);
    // Whether the default standard-error sink is attached (on by default).
    static void SetConsoleEnabled(bool enabled);
    // Called with every line, after the sinks; used by the automation to wait for a line.
    static void SetObserver(std::function<void(const LogEntry&)> observer);
};

// Collects every line written while it exists; tests read Entries().
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

} // namespace Zorva
