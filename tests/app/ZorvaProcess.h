#pragma once

#include <filesystem>
#include <string>

namespace Zorva::Testing {

class TestService;

// The build settings of the demo institution, pointed at a local test service, written to `file`.
std::filesystem::path WriteServiceConfig(const TestService& service, const std::string& institute,
                                         const std::filesystem::path& file);

struct ZorvaRun {
    int Status = -1; // the exit status; -1 when it did not exit (124 when the time-out ended it)
    std::string Output;
};

// Runs the zorva executable with the arguments, ended after `timeoutSeconds`, with everything it printed.
ZorvaRun RunZorva(const std::string& arguments, int timeoutSeconds = 60);

// Every barcode zbarimg (a scanner that is not the app's library) reads in the picture, each on a line.
std::string ScanBarcodes(const std::filesystem::path& png);

// Script lines that sign the member in by a code sent to their e-mail, from the start-up to the home menu.
std::string EmailSignInScript(const std::string& email);

} // namespace Zorva::Testing
