#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace Zorva::Service {

// The service's log: whole lines handed to a sink one at a time. Lines never carry access codes,
// keys or bodies; request lines name the path without its query.
class RequestLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    // An empty sink writes to standard output.
    explicit RequestLog(Sink sink);

    void Write(const std::string& line);
    // "2025-01-31T09:30:00Z POST /api/InitialZorvaData 200 1.8 ms"
    void Request(std::string_view method, std::string_view path, int status, double milliseconds);

    static std::string FormatRequest(std::string_view timestamp, std::string_view method,
                                     std::string_view path, int status, double milliseconds);
    // Control characters become "?" and long paths are cut, so a request cannot forge log lines.
    static std::string Printable(std::string_view text, std::size_t limit = 200);

private:
    Sink _sink;
    std::mutex _lock;
};

} // namespace Zorva::Service
