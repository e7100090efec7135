#pragma once

#include <filesystem>
#include <string>

namespace Zorva::Service {

// The local CA and the server certificate of the service, kept in its state directory:
// ca.pem / ca.key and server.pem / server.key (keys readable by the owner only).
class ServiceCertificates {
public:
    std::filesystem::path CaCertificate;
    std::filesystem::path CaKey;
    std::filesystem::path ServerCertificate;
    std::filesystem::path ServerKey;

    // Reuses the files found in `directory`; makes a new CA when it is missing, unreadable or about to
    // expire, and a new server certificate when there is none that is valid, issued by that CA, for
    // localhost and 127.0.0.1. Returns false with `error` set when the files cannot be written.
    static bool Ensure(const std::filesystem::path& directory, ServiceCertificates& out, std::string& error);
};

} // namespace Zorva::Service
