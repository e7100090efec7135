/*
 * Lets tests drive the zorva executable from outside: it writes the configuration, builds script
 * text, starts the process through a shell and collects its output and exit status. A test writes
 * its configuration and script to disk first and names both in the arguments of RunZorva, which
 * blocks until the process has ended. The remaining helpers supply expected texts, count matches
 * in the output and read barcodes from pictures.
 */
#include "tests/app/ZorvaProcess.h"

#include "tests/service/TestService.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace Zorva::Testing {

// The JSON is put together as plain text without escaping, so no argument may contain a quote or a
// backslash. The file is closed when the statement ends, so it is complete when its path is
// returned.
std::filesystem::path WriteServiceConfig(const TestService& service, const std::string& institute,
                                         const std::filesystem::path& file, const std::string& reportProject,
                                         const std::string& reportUrl) {
    std::ofstream(file) << R"({"Environment":{"AzureInstitute":")" << institute
                        << R"(","AzureInstituteToken":")" << service.Demo().InitialAccessCode
                        << R"(","AppBuildVersion":"1","SupportSecretDrawer":"false"},"InitialZorvaDataUrl":")"
                        << service.BaseUrl() << R"(/api/InitialZorvaData","FallbackEncodedServiceKey":"x",)"
                        << R"("ScramblingShift":)" << service.Demo().KeyShift << R"(,"SiteBaseUrl":")"
                        << service.BaseUrl() << R"(/site/","UserReportProject":")" << reportProject
                        << R"(","UserReportUrl":")" << (reportUrl.empty() ? service.BaseUrl() : reportUrl)
                        << R"(","CaBundle":")" << service.CaFile().string() << "\"}";
    return file;
}

// The file is parsed once, on the first call. An unknown term gives a text that names it, so a
// comparison fails with the reason in view.
std::string EnglishTerm(const std::string& name) {
    static const nlohmann::json terms = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(ZORVA_SOURCE_DIR) / "assets/localisation/English.json"));
    return terms.value(name, "(no term " + name + ")");
}

// The search resumes after the whole match, so "aa" occurs twice in "aaaa", not three times.
// `part` must not be empty, since its length is the step.
size_t CountOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// A line break becomes a backslash and an n, which keeps the word on one script line; a"b becomes
// "a\"b".
std::string ScriptQuoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// The shell splits `arguments`, so quoting inside it is up to the caller. timeout stands before
// the launcher and so limits both, and 2>&1 puts errors into the same output.
ZorvaRun RunZorva(const std::string& arguments, int timeoutSeconds, const std::string& launcher) {
    const std::string command = "timeout " + std::to_string(timeoutSeconds) + " " +
                                (launcher.empty() ? "" : launcher + " ") + std::string(ZORVA_EXE) + " " +
                                arguments + " 2>&1";
    ZorvaRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    // The output is read to its end before pclose waits; a process facing a full pipe would
    // otherwise never finish.
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.Output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace Zorva::Testing

namespace Zorva::Testing {

// The scanner's exit status is ignored: no barcode, or a scanner that could not start, gives an
// empty string.
std::string ScanBarcodes(const std::filesystem::path& png) {
    std::string command = "zbarimg -q --raw '" + png.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()))
        out += buffer;
    return out;
}

// `beforeCode` must end in a newline unless it is empty, because "key Return" follows it directly.
std::string EmailSignInScript(const std::string& email, const std::string& beforeCode) {
    return "wait-active EmailField 30\n"
           "wait-inactive LoadingPanel 10\n"
           "advance 1\n" // the opening transition uncovers the screen
           "tap EmailField\n"
           "type " +
           ScriptQuoted(email) +
           "\n"
           "tap SubmitEmailButton\n"
           "wait-active DestinationsPanel 20\n"
           "wait-inactive LoadingPanel 20\n"
           "tap EmailDestinationButton\n"
           "wait-active CodePanel 20\n"
           "wait-inactive LoadingPanel 20\n"
           "tap CodeField\n"
           "type-outbox-code " +
           email + " 20\n" + beforeCode +
           "key Return\n"
           "wait-active LoggedInHomeMenu 20\n"
           "wait-inactive LoginCanvas 20\n"
           "advance 1\n";
}

} // namespace Zorva::Testing
