#include "tests/app/ZorvaProcess.h"

#include "tests/service/TestService.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace Zorva::Testing {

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

ZorvaRun RunZorva(const std::string& arguments, int timeoutSeconds, const std::string& launcher) {
    const std::string command = "timeout " + std::to_string(timeoutSeconds) + " " +
                                (launcher.empty() ? "" : launcher + " ") + std::string(ZORVA_EXE) + " " +
                                arguments + " 2>&1";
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
