#pragma once

#include <filesystem>

namespace Zorva::Testing {

// A throw-away CA and a server certificate for 127.0.0.1 and localhost, made with the openssl command in a
// fresh temporary folder that is removed again.
class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();

    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    bool IsValid() const { return _isValid; }
    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path CaPath() const { return _folder / "ca.pem"; }
    std::filesystem::path ServerCertificatePath() const { return _folder / "server.pem"; }
    std::filesystem::path ServerKeyPath() const { return _folder / "server.key"; }

private:
    std::filesystem::path _folder;
    bool _isValid = false;
};

} // namespace Zorva::Testing
