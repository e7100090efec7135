/*
 * Passes log entries to standard error, to the registered sinks and to one optional observer. The
 * settings and the sink list live in one shared state behind a mutex, which Write and the setters
 * all lock. LogCapture registers a sink for the length of its own life and lets callers search
 * what was logged meanwhile.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Zorva {

namespace {

struct LogState {
    std::mutex Mutex;
    std::vector<std::shared_ptr<ILogSink>> Sinks;
    LogLevel Minimum = LogLevel::Info; // debug lines only when asked for
    bool Console = true;
    std::function<void(const LogEntry&)> Observer;
};

// The state is created on first use, so logging also works from the initialisers of other static
// objects; the language makes that creation thread-safe.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value that matches none of the named levels.
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    std::vector<std::shared_ptr<ILogSink>> sinks;
    std::function<void(const LogEntry&)> observer;
    {
        auto& s = State();
        std::lock_guard lock(s.Mutex);
        // The minimum applies to every output alike: a line below it reaches neither the console,
        // the sinks nor the observer.
        if (level < s.Minimum)
            return;
        if (s.Console)
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.Text.c_str());
        // Copies are taken so that delivery happens after the lock is released; a sink or observer
        // that logs in turn would otherwise deadlock on this mutex. The shared pointers keep the
        // sinks alive meanwhile, so one removed during delivery may still get this entry.
        sinks = s.Sinks;
        observer = s.Observer;
    }
    for (auto& sink : sinks)
        sink->Write(entry);
    if (observer)
        observer(entry);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    s.Sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    std::erase(s.Sinks, sink);
}

void Log::SetMinimumLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    s.Minimum = level;
}

bool Log::IsEnabled(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    return level >= s.Minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    s.Console = enabled;
}

void Log::SetObserver(std::function<void(const LogEntry&)> observer) {
    auto& s = State();
    std::lock_guard lock(s.Mutex);
    // There is one observer at a time: a new one replaces the old, and an empty function turns it
    // off.
    s.Observer = std::move(observer);
}

// Needs a mutex of its own, because Log::Write calls sinks outside the log's lock and possibly
// from several threads at once.
class LogCapture::Sink : public ILogSink {
public:
    void Write(const LogEntry& entry) override {
        std::lock_guard lock(Mutex);
        Entries.push_back(entry);
    }
    mutable std::mutex Mutex;
    std::vector<LogEntry> Entries;
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) {
    Log::AddSink(_sink);
}

LogCapture::~LogCapture() {
    // A write already under way may still hold the sink; shared ownership keeps it valid until
    // that write ends.
    Log::RemoveSink(_sink);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_sink->Mutex);
    // The copy is made under the lock, so later entries or a Clear do not affect the caller's
    // list.
    return _sink->Entries;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts entries, not occurrences: one entry "abab" counts once for "ab". An empty fragment
// matches every entry.
size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(_sink->Mutex);
    return std::count_if(_sink->Entries.begin(), _sink->Entries.end(),
                         [&](const LogEntry& e) { return e.Text.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(_sink->Mutex);
    _sink->Entries.clear();
}

} // namespace Zorva
