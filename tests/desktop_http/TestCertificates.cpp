/*
 * Creates a CA and a server certificate signed by it, using three openssl commands in a fresh
 * temporary folder, and deletes the folder on destruction. If the folder or a command fails, the
 * object stays invalid, which callers have to check before using the paths.
 */
#include "tests/desktop_http/TestCertificates.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace Zorva::Testing {

namespace {

bool Run(const std::filesystem::path& folder, const std::string& command) {
    // The folder is quoted for the shell and the output is dropped, so the exit status is all that
    // tells success.
    std::string line = "cd '" + folder.string() + "' && " + command + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

} // namespace

TestCertificates::TestCertificates() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorva-http-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern holds the real folder name
    // afterwards. On failure _folder stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    _folder = pattern;
    {
        // The enclosing block closes the stream, so the file is complete before the third command
        // reads it.
        std::ofstream ext(_folder / "server.ext");
        ext << "subjectAltName=DNS:localhost,IP:127.0.0.1\n"
               "basicConstraints=CA:FALSE\n"
               "extendedKeyUsage=serverAuth\n";
    }
    const std::string key = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // The order matters: signing needs the CA files of the first command and the request of the
    // second. The first failure skips the rest.
    _isValid =
        Run(_folder, "openssl req -x509 " + key +
                         " -keyout ca.key -out ca.pem -days 2 -subj '/CN=Zorva Test CA'"
                         " -addext 'basicConstraints=critical,CA:TRUE'"
                         " -addext 'keyUsage=critical,keyCertSign,cRLSign'") &&
        Run(_folder, "openssl req " + key + " -keyout server.key -out server.csr -subj '/CN=localhost'") &&
        Run(_folder, "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial"
                     " -out server.pem -days 2 -extfile server.ext");
}

TestCertificates::~TestCertificates() {
    if (!_folder.empty()) {
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::filesystem::remove_all(_folder, ignored);
    }
}

} // namespace Zorva::Testing
