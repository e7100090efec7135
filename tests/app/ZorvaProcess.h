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

// A word of an automation script: quoted, with its escapes.
std::string ScriptWord(const std::string& text);
// The English text of a localisation term, as the screens show it.
std::string EnglishTerm(const std::string& name);

// Runs the zorva executable with the arguments, ended after `timeoutSeconds`, with everything it printed.
ZorvaRun RunZorva(const std::string& arguments, int timeoutSeconds = 60);

} // namespace Zorva::Testing
