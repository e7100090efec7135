/*
 * Runs an HTTPS server on a background thread, answering from a map of bodies and logging each
 * GET. The map and the log are shared between the test and the server's request handling, so both
 * are touched only under one mutex. The constructor binds, starts the thread and waits for the
 * server to run; the destructor stops it before joining.
 */
#include "tests/desktop_image/PictureServer.h"

#include <chrono>
#include <httplib.h>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace Zorva::Testing {

struct PictureServer::Impl {
    httplib::SSLServer Https;
    // Stays -1 when the certificate or key cannot be used, as the constructor then returns before
    // binding.
    int Port = -1;
    std::thread Thread;
    mutable std::mutex Mutex;
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> Bodies;
    std::vector<std::string> Requests;

    explicit Impl(const TestCertificates& certificates)
        : Https(certificates.ServerCertificatePath().c_str(), certificates.ServerKeyPath().c_str()) {}
};

PictureServer::PictureServer(const TestCertificates& certificates)
    : _impl(std::make_unique<Impl>(certificates)) {
    Impl& impl = *_impl;
    if (!impl.Https.is_valid())
        return;
    impl.Https.set_keep_alive_timeout(1);
    impl.Https.Get(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(impl.Mutex);
        // Logged before the lookup, so requests that end in 404 are counted too.
        impl.Requests.push_back(request.path);
        auto found = impl.Bodies.find(request.path);
        if (found == impl.Bodies.end()) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        response.set_content(found->second.first, found->second.second.c_str());
    });
    // Binding here rather than on the thread means the port is known before Url() can be called.
    impl.Port = impl.Https.bind_to_any_port("127.0.0.1");
    impl.Thread = std::thread([&impl] { impl.Https.listen_after_bind(); });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // After five seconds the constructor returns all the same, so tests ask IsRunning() for the
    // outcome.
    while (!impl.Https.is_running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PictureServer::~PictureServer() {
    _impl->Https.stop();
    // No thread exists if the constructor returned early.
    if (_impl->Thread.joinable())
        _impl->Thread.join();
}

bool PictureServer::IsRunning() const {
    return _impl->Https.is_running();
}

void PictureServer::Serve(std::string path, std::string bytes, std::string contentType) {
    std::lock_guard lock(_impl->Mutex);
    _impl->Bodies[std::move(path)] = {std::move(bytes), std::move(contentType)};
}

std::string PictureServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(_impl->Port) + std::string(path);
}

std::size_t PictureServer::CountRequests(std::string_view path) const {
    std::lock_guard lock(_impl->Mutex);
    std::size_t count = 0;
    for (const std::string& p : _impl->Requests)
        count += p == path ? 1 : 0;
    return count;
}

std::size_t PictureServer::CountAllRequests() const {
    std::lock_guard lock(_impl->Mutex);
    return _impl->Requests.size();
}

} // namespace Zorva::Testing
