#pragma once

#include "platform/desktop/http/CurlHttpService.h"
#include "tests/desktop_image/PictureServer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Zorva {
class Runtime;
}

namespace Zorva::Testing {

class TestCertificates;

// What picture tests share: a picture server on loopback, an HTTP service trusting it and polled
// by the runtime every frame, and a fresh folder for a cache, removed again at the end.
class PictureServing {
public:
    PictureServing(Runtime& runtime, const TestCertificates& certificates, const std::string& folderName);
    ~PictureServing();
    PictureServing(const PictureServing&) = delete;
    PictureServing& operator=(const PictureServing&) = delete;

    PictureServer& Server() { return *_server; }
    CurlHttpService& Http() { return *_http; }
    const std::filesystem::path& Folder() const { return _folder; }

private:
    Runtime& _runtime;
    std::unique_ptr<PictureServer> _server;
    std::unique_ptr<CurlHttpService> _http;
    std::filesystem::path _folder;
    uint64_t _pollHook = 0;
};

} // namespace Zorva::Testing
