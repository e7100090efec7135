/*
 * Ties a picture server, a libcurl client and a cache folder to one lifetime. The runtime must
 * outlive this object, because the destructor takes its frame hook out again.
 */
#include "tests/desktop_image/PictureServing.h"

#include "platform/engine/Runtime.h"
#include "tests/desktop_http/TestCertificates.h"

#include <unistd.h>

namespace Zorva::Testing {

using namespace std::chrono_literals;

PictureServing::PictureServing(Runtime& runtime, const TestCertificates& certificates,
                               const std::string& folderName)
    : _runtime(runtime), _server(std::make_unique<PictureServer>(certificates)) {
    CurlHttpService::Settings http;
    http.CaBundlePath = certificates.CaPath().string();
    http.ConnectTimeout = 2s;
    http.TotalTimeout = 5s;
    _http = std::make_unique<CurlHttpService>(http);
    _pollHook = runtime.AddFrameHook(FramePhase::Input, [this] { _http->Poll(); });
    _folder = std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(_folder);
}

PictureServing::~PictureServing() {
    // The hook calls Poll() through _http, so it has to go before the client does.
    _runtime.RemoveFrameHook(_pollHook);
    _http.reset();
    _server.reset();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

} // namespace Zorva::Testing
