#pragma once

#include "tests/desktop_http/TestCertificates.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Zorva::Testing {

// An HTTPS server on 127.0.0.1 that answers GET of the paths given to Serve with their bytes, and
// 404 for anything else. It counts the requests per path.
class PictureServer {
public:
    explicit PictureServer(const TestCertificates& certificates);
    ~PictureServer();
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    bool IsRunning() const;
    void Serve(std::string path, std::string bytes, std::string contentType = "image/png");
    std::string Url(std::string_view path) const;
    std::size_t CountRequests(std::string_view path) const;
    std::size_t CountAllRequests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva::Testing
