#pragma once

#include <filesystem>
#include <string>

namespace Zorva::Testing {

class TestService;

// The build settings of the demo institution, pointed at a local test service, written to `file`. Problem
// reports go to the service's report project unless another project or address is given.
std::filesystem::path WriteServiceConfig(const TestService& service, const std::string& institute,
                                         const std::filesystem::path& file,
                                         const std::string& reportProject = "zorva-demo",
                                         const std::string& reportUrl = "");

struct ZorvaRun {
    int Status = -1; // the exit status; -1 when it did not exit (124 when the time-out ended it)
    std::string Output;
};

// The English text of a localisation term, as the screens show it.
std::string EnglishTerm(const std::string& name);
// How many times `part` occurs in `text`, without overlaps.
size_t CountOf(const std::string& text, const std::string& part);
// A word of an automation script: quoted, with its escapes.
std::string ScriptQuoted(const std::string& text);

// Runs the zorva executable with the arguments, ended after `timeoutSeconds`, with everything it printed.
// launcher, when given, is a command line that runs it (e.g. under a virtual X server).
ZorvaRun RunZorva(const std::string& arguments, int timeoutSeconds = 60, const std::string& launcher = "");

// Every barcode zbarimg (a scanner that is not the app's library) reads in the picture, each on a line.
std::string ScanBarcodes(const std::filesystem::path& png);

// Script lines that sign the member in by a code sent to their e-mail, from the start-up to the home menu.
// beforeCode runs after the code is typed, before it is sent.
std::string EmailSignInScript(const std::string& email, const std::string& beforeCode = "");

} // namespace Zorva::Testing
