// Process start to "ZorvaMainScene" loaded against the local service, against process start to
// a first scene that needs no service (the showcase). Each iteration is one whole run of the app.
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;
namespace fs = std::filesystem;

namespace {

int Spawn(const std::vector<std::string>& args, const std::string& output) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct LocalService {
    fs::path Dir;
    pid_t Pid = 0;
    std::string Port;
    LocalService() {
        std::random_device r;
        Dir = fs::temp_directory_path() / ("zorva-startbench-" + std::to_string(r()));
        fs::create_directories(Dir);
        Pid = Spawn({ZORVA_SERVICE_EXE, "--port", "0", "--state-dir", (Dir / "state").string(), "--seed",
                     std::string(ZORVA_SOURCE_DIR) + "/service/seed/demo.json", "--ready-file",
                     (Dir / "port").string()},
                    (Dir / "service.log").string());
        for (int i = 0; i < 200 && Port.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            std::ifstream(Dir / "port") >> Port;
        }
    }
    ~LocalService() {
        kill(Pid, SIGTERM);
        WaitFor(Pid);
        fs::remove_all(Dir);
    }
};

void RunApp(benchmark::State& state, bool startUp) {
    static LocalService service;
    if (service.Port.empty()) {
        state.SkipWithError("zorva-service did not start");
        return;
    }
    fs::path config = service.Dir / "demo.json";
    {
        // The demo build's settings, pointed at this service.
        std::ifstream in(std::string(ZORVA_SOURCE_DIR) + "/config/demo.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        auto replace = [&](const std::string& from, const std::string& to) {
            for (size_t at; (at = text.find(from)) != std::string::npos;)
                text.replace(at, from.size(), to);
        };
        replace("localhost:47443", "127.0.0.1:" + service.Port);
        replace("../build/demo-service/ca.pem", (service.Dir / "state" / "ca.pem").string());
        std::ofstream(config) << text;
    }
    fs::path script = service.Dir / (startUp ? "start.zs" : "showcase.zs");
    std::ofstream(script) << (startUp ? "wait-log \"Starting Scene Loaded\" 30\nquit\n"
                                      : "wait-active HelloButton 30\nquit\n");
    std::vector<std::string> args = {ZORVA_EXE,       "--headless",   "--config",
                                     config.string(), "--data-dir",   (service.Dir / "data").string(),
                                     "--script",      script.string()};
    if (!startUp) {
        args.push_back("--scene");
        args.push_back("Showcase");
    }
    for (auto _ : state) {
        if (WaitFor(Spawn(args, (service.Dir / "app.log").string())) != 0)
            state.SkipWithError("the app run failed (see app.log)");
    }
}

void StartUpToMainScene(benchmark::State& state) {
    RunApp(state, true);
}
void StartUpToMainScene_Baseline(benchmark::State& state) {
    RunApp(state, false);
}

BENCHMARK(StartUpToMainScene)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(StartUpToMainScene_Baseline)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
