/*
 * Runs three listeners on the loopback address: a TLS server with the test routes, a plain HTTP
 * server as a redirect target, and a raw socket that is never accepted from. The constructor
 * registers the routes, binds the ports, starts one thread per HTTP server and waits until both
 * run; a failure shows in IsRunning(), not as an exception. Handlers run on the library's threads
 * while the test reads the recorded requests and sets canned answers, so both collections sit
 * behind one mutex. A stop flag ends the slow handlers early, so that destruction need not sit out
 * their waits.
 */
#include "tests/desktop_http/TestHttpsServer.h"

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Zorva::Testing {

namespace {

using namespace std::chrono_literals;

constexpr std::size_t MiB = 1024 * 1024;
constexpr std::size_t Piece = 64 * 1024;

} // namespace

struct TestHttpsServer::Impl {
    httplib::SSLServer Https;
    httplib::Server Plain;
    // The ports stay at -1 until the constructor has bound the sockets. SilentPort remains
    // negative if its setup fails, and IsRunning() depends on that.
    int HttpsPort = -1;
    int PlainPort = -1;
    std::thread HttpsThread;
    std::thread PlainThread;
    // Written by the thread that destroys the server and read by handler threads, hence atomic.
    std::atomic<bool> Stopping{false};
    int SilentSocket = -1;
    int SilentPort = -1;
    // Guards Requests and Canned. It is not recursive, so Record() must not be called while it is
    // held.
    mutable std::mutex Mutex;
    std::vector<ReceivedRequest> Requests;
    std::map<std::string, std::pair<std::string, std::string>> Canned; // name: body, content type

    Impl(const TestCertificates& certificates)
        : Https(certificates.ServerCertificatePath().c_str(), certificates.ServerKeyPath().c_str()) {}

    // Sleeps in short steps; false once the server is stopping.
    bool Wait(std::chrono::milliseconds duration) {
        // Steps of 2 ms mean that even the ten second wait of /stall ends almost at once when the
        // server stops.
        auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) {
            if (Stopping) {
                return false;
            }
            std::this_thread::sleep_for(2ms);
        }
        return !Stopping;
    }

    void Record(const httplib::Request& request) {
        // The copy is made before the lock is taken, so handlers hold the mutex just for the push.
        // The path comes without its query, while the target keeps it.
        ReceivedRequest received{request.method, request.path, request.body, {}, request.target};
        for (const auto& [name, value] : request.headers) {
            received.Headers.emplace_back(name, value);
        }
        std::lock_guard lock(Mutex);
        Requests.push_back(std::move(received));
    }

    void AddRoutes() {
        // An idle kept-alive connection is dropped after a second, so it does not occupy a worker
        // thread for long.
        Https.set_keep_alive_timeout(1);
        Plain.set_keep_alive_timeout(1);
        // The body is read after this point, so POST handlers record themselves.
        Https.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            // Other methods are recorded before a route is looked up, so a GET answered with 404
            // counts as well. A POST to a path without a handler leaves no record.
            if (request.method != "POST") {
                Record(request);
            }
            // Tells the library to go on to the matching route; the hook just looks on.
            return httplib::Server::HandlerResponse::Unhandled;
        });

        Https.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_header("X-Echo", "yes");
            response.set_content(request.body, "application/json");
        });
        Https.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        Https.Get("/big", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                MiB, "application/octet-stream",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // The length is what remains of the body, so 1 MiB goes out as 16 pieces.
                    std::string piece(std::min(length, Piece), 'b');
                    // The first piece leaves at once and each later one after 4 ms, which spreads
                    // the body over at least 60 ms. Returning false breaks the transfer off when
                    // the server stops.
                    if (offset > 0 && !Wait(4ms)) {
                        return false;
                    }
                    return sink.write(piece.data(), piece.size());
                });
        });
        Https.Get(R"(/sized/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            std::size_t total = std::stoul(request.matches[1].str());
            response.set_content_provider(total, "application/octet-stream",
                                          [](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                              // The last piece is cut to what remains:
                                              // /sized/100000 sends 65536 bytes and then 34464.
                                              std::string piece(std::min(length, Piece), 's');
                                              return sink.write(piece.data(), piece.size());
                                          });
        });
        Https.Get(R"(/chunked/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            std::size_t total = std::stoul(request.matches[1].str());
            response.set_chunked_content_provider("application/octet-stream",
                                                  [total](std::size_t offset, httplib::DataSink& sink) {
                                                      // Without a length the provider is called until it
                                                      // reports the end itself. For /chunked/0 that
                                                      // happens in the first call, which gives an empty
                                                      // body.
                                                      if (offset >= total) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      std::string piece(std::min(total - offset, Piece), 'c');
                                                      return sink.write(piece.data(), piece.size());
                                                  });
        });
        Https.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // Promises 1000 bytes and writes none, so a client gets the headers and then waits for
            // a body that does not come.
            response.set_content_provider(1000, "text/plain",
                                          [this](std::size_t, std::size_t, httplib::DataSink&) {
                                              Wait(10s);
                                              return false;
                                          });
        });
        Https.Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
            // 100000 bytes at 10 per write are 10000 writes, about 200 s with the 20 ms waits.
            // Unlike /stall, data keeps arriving, so a client that looks for silence alone would
            // not give up.
            response.set_content_provider(100000, "text/plain",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset > 0 && !Wait(20ms)) {
                                                  return false;
                                              }
                                              // Ignores the remaining length, which works because
                                              // the total is a multiple of ten.
                                              return sink.write("0123456789", 10);
                                          });
        });
        Https.Get("/redirect-https", [this](const httplib::Request&, httplib::Response& response) {
            // The port is read when a request arrives. A copy taken while the routes are being
            // added would hold -1, since the ports are bound later.
            response.set_redirect("https://127.0.0.1:" + std::to_string(HttpsPort) + "/hello");
        });
        Https.Get("/redirect-http", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("http://127.0.0.1:" + std::to_string(PlainPort) + "/hello");
        });
        Https.Get("/redirect-loop", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/redirect-loop");
        });

        auto canned = [this](const httplib::Request& request, httplib::Response& response) {
            if (request.method == "POST") {
                // Done before the lock below, because Record() takes the same mutex. A POST is
                // therefore recorded even when the name is unknown and the answer is 404.
                Record(request);
            }
            std::lock_guard lock(Mutex);
            auto found = Canned.find(request.matches[1].str());
            if (found == Canned.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second.first, found->second.second);
        };
        Https.Post(R"(/canned/(.+))", canned);
        Https.Get(R"(/canned/(.+))", canned);

        // The body differs from the one the TLS server gives for the same path, so a test can tell
        // which server answered.
        Plain.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("plain hello", "text/plain");
        });
    }
};

std::string TestHttpsServer::ReceivedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        // Lengths are compared first because a string_view need not end in a zero byte. Case is
        // ignored, the first match wins, and an absent header looks the same as an empty one.
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
            return value;
        }
    }
    return {};
}

TestHttpsServer::TestHttpsServer(const TestCertificates& certificates)
    : _impl(std::make_unique<Impl>(certificates)) {
    Impl& impl = *_impl;
    // Without a usable certificate no thread is started, and the ports keep their -1.
    if (!impl.Https.is_valid()) {
        return;
    }
    // The routes must be complete before the threads start, because the handlers are looked up
    // there without this mutex.
    impl.AddRoutes();
    impl.HttpsPort = impl.Https.bind_to_any_port("127.0.0.1");
    impl.PlainPort = impl.Plain.bind_to_any_port("127.0.0.1");
    // The reference stays good because Impl lives on the heap and the destructor joins both
    // threads before freeing it.
    impl.HttpsThread = std::thread([&impl] { impl.Https.listen_after_bind(); });
    impl.PlainThread = std::thread([&impl] { impl.Plain.listen_after_bind(); });
    impl.SilentSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    // Port 0 lets the kernel choose and getsockname reads the choice back. After listen the kernel
    // completes connections by itself, and as accept is not called, a client connects and then
    // waits for a handshake answer.
    if (bind(impl.SilentSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        listen(impl.SilentSocket, 8) == 0 &&
        getsockname(impl.SilentSocket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        impl.SilentPort = ntohs(address.sin_port);
    }
    auto end = std::chrono::steady_clock::now() + 5s;
    // The threads need a moment to enter their loops. The wait ends after five seconds in any
    // case, and the fixtures then see the failure through IsRunning().
    while ((!impl.Https.is_running() || !impl.Plain.is_running()) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(1ms);
    }
}

TestHttpsServer::~TestHttpsServer() {
    Impl& impl = *_impl;
    // Set before the servers are stopped, so that handlers inside Wait() return and the joins
    // below do not hang on them.
    impl.Stopping = true;
    impl.Https.stop();
    impl.Plain.stop();
    // The threads do not exist when the constructor left early, and joining such a thread object
    // would throw.
    if (impl.HttpsThread.joinable()) {
        impl.HttpsThread.join();
    }
    if (impl.PlainThread.joinable()) {
        impl.PlainThread.join();
    }
    if (impl.SilentSocket >= 0) {
        close(impl.SilentSocket);
    }
}

bool TestHttpsServer::IsRunning() const {
    return _impl->Https.is_running() && _impl->Plain.is_running() && _impl->SilentPort > 0;
}

std::string TestHttpsServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(_impl->HttpsPort) + std::string(path);
}

std::string TestHttpsServer::PlainUrl(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_impl->PlainPort) + std::string(path);
}

std::string TestHttpsServer::SilentUrl() const {
    return "https://127.0.0.1:" + std::to_string(_impl->SilentPort) + "/";
}

std::vector<TestHttpsServer::ReceivedRequest> TestHttpsServer::Received() const {
    std::lock_guard lock(_impl->Mutex);
    // Returns a copy taken under the lock, so the caller can walk through it while requests keep
    // coming in.
    return _impl->Requests;
}

std::size_t TestHttpsServer::CountReceived(std::string_view method, std::string_view path) const {
    std::lock_guard lock(_impl->Mutex);
    std::size_t count = 0;
    for (const ReceivedRequest& request : _impl->Requests) {
        // Both must match exactly, including case. A query does not matter, since the stored path
        // has none.
        count += request.Method == method && request.Path == path ? 1 : 0;
    }
    return count;
}

void TestHttpsServer::SetCannedAnswer(const std::string& name, std::string body, std::string contentType) {
    std::lock_guard lock(_impl->Mutex);
    _impl->Canned[name] = {std::move(body), std::move(contentType)};
}

int TestHttpsServer::RefusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    int port = -1;
    // The port is bound but not put into listening state, so connections to it are refused. If a
    // call fails, the result is -1.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    // Nothing listens there once it is closed; the kernel hands ports out in turn, so it stays free.
    close(fd);
    return port;
}

} // namespace Zorva::Testing
