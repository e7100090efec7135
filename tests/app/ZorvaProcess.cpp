#include "tests/app/ZorvaProcess.h"

#include "tests/service/TestService.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace Zorva::Testing {

std::filesystem::path WriteServiceConfig(const TestService& service, const std::string& institute,
                                         const std::filesystem::path& file) {
    std::ofstream(file) << R"({"Environment":{"AzureInstitute":")" << institute
                        << R"(","AzureInstituteToken":")" << service.Demo().InitialAccessCode
                        << R"(","AppBuildVersion":"1","SupportSecretDrawer":"false"},"InitialZorvaDataUrl":")"
                        << service.BaseUrl() << R"(/api/InitialZorvaData","FallbackEncodedServiceKey":"x",)"
                        << R"("ScramblingShift":)" << service.Demo().KeyShift << R"(,"SiteBaseUrl":")"
                        << service.BaseUrl() << R"(/site/","CaBundle":")" << service.CaFile().string()
                        << "\"}";
    return file;
}

std::string ScriptWord(const std::string& text) {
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

std::string EnglishTerm(const std::string& name) {
    static const nlohmann::json terms = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(ZORVA_SOURCE_DIR) / "assets/localisation/English.json"));
    return terms.value(name, "(no term " + name + ")");
}

ZorvaRun RunZorva(const std::string& arguments, int timeoutSeconds) {
    const std::string command = "timeout " + std::to_string(timeoutSeconds) + " " + std::string(ZORVA_EXE) +
                                " " + arguments + " 2>&1";
    ZorvaRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.Output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace Zorva::Testing
