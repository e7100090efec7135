/*
 * Turns a finished request into one line of text and hands it to the sink, or to standard output
 * when there is none. Request takes the current UTC time, FormatRequest builds the line from its
 * arguments alone, and Write delivers it under the mutex, so lines from several threads do not
 * mix.
 */
#include "service/RequestLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Zorva::Service {

RequestLog::RequestLog(Sink sink) : _sink(std::move(sink)) {}

void RequestLog::Write(const std::string& line) {
    // The lock is held while the sink runs and std::mutex is not recursive, so a sink must not
    // call Write on the same log.
    std::lock_guard guard(_lock);
    if (_sink) {
        _sink(line);
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void RequestLog::Request(std::string_view method, std::string_view path, int status, double milliseconds) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char timestamp[32];
    std::strftime(timestamp, sizeof timestamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    Write(FormatRequest(timestamp, method, path, status, milliseconds));
}

std::string RequestLog::FormatRequest(std::string_view timestamp, std::string_view method,
                                      std::string_view path, int status, double milliseconds) {
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.1f ms", milliseconds);
    return std::string(timestamp) + " " + Printable(method, 16) + " " + Printable(path) + " " +
           std::to_string(status) + " " + duration;
}

std::string RequestLog::Printable(std::string_view text, std::size_t limit) {
    std::string out;
    for (char c : text.substr(0, limit)) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters; this way UTF-8 text passes unchanged.
        const auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7F ? '?' : c);
    }
    if (text.size() > limit) {
        out += "...";
    }
    return out;
}

} // namespace Zorva::Service
