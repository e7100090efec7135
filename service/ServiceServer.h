#pragma once

#include "service/ServiceOptions.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Zorva::Service {

// The local stand-in for the institution's cloud: HTTPS on 127.0.0.1 only.
//   POST /api/<Operation>?code=…   the cloud operations (see OperationTable)
//   GET  /api/GetTourData/?appId=N the e-content reads
//   GET  /media/floor1.png …       floor maps it draws itself
//   GET  /site/<page>              the institution's web pages the app links to
class ServiceServer {
public:
    explicit ServiceServer(ServiceOptions options);
    ~ServiceServer();
    ServiceServer(const ServiceServer&) = delete;
    ServiceServer& operator=(const ServiceServer&) = delete;

    // Prepares the state directory (certificates, database, seed) and starts listening on its own
    // threads. Returns false with `error` set when it cannot.
    bool Start(std::string& error);
    // Stops listening and waits for the request threads. Safe to call more than once.
    void Stop();

    bool IsRunning() const;
    int Port() const;
    // "https://127.0.0.1:PORT"
    std::string BaseUrl() const;
    std::filesystem::path CaCertificatePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva::Service
