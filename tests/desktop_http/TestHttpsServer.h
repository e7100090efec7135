#pragma once

#include "platform/services/HttpRequest.h"
#include "tests/desktop_http/TestCertificates.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Testing {

// An HTTPS server on 127.0.0.1 (any free port) with the routes the tests need, and a plain HTTP server
// beside it. Both run on their own threads until destroyed.
//   POST /echo             answers the request body, header "X-Echo: yes"
//   GET  /hello            "hello" (HEAD too)
//   GET  /big              1 MiB with a length, sent in 64 KiB pieces a few milliseconds apart
//   GET  /sized/N          N bytes with a length
//   GET  /chunked/N        N bytes chunked, no length
//   GET  /stall            headers with a length, then nothing (HEAD answers at once)
//   GET  /trickle          10 bytes every 20 ms, never finishing in time
//   GET  /redirect-https   302 to /hello
//   GET  /redirect-http    302 to the plain server's /hello
//   GET  /redirect-loop    302 to itself
//   POST, GET /canned/NAME the body set with SetCannedAnswer (404 until then)
//   anything else          404
class TestHttpsServer {
public:
    struct ReceivedRequest {
        std::string Method;
        std::string Path;
        std::string Body;
        HttpHeaders Headers;
        std::string Target; // the path with its query, as sent

        std::string Header(std::string_view name) const;
    };

    explicit TestHttpsServer(const TestCertificates& certificates);
    ~TestHttpsServer();

    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    bool IsRunning() const;
    std::string Url(std::string_view path) const;
    std::string PlainUrl(std::string_view path) const;
    // An https URL whose port accepts connections but never answers.
    std::string SilentUrl() const;
    std::vector<ReceivedRequest> Received() const;
    std::size_t CountReceived(std::string_view method, std::string_view path) const;
    // What /canned/NAME answers from now on.
    void SetCannedAnswer(const std::string& name, std::string body,
                         std::string contentType = "application/json");

    // A port on 127.0.0.1 where nothing listens.
    static int RefusedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva::Testing
