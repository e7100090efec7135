// Whole runs of the app, headless, against the local service: a cold start (empty data folder) to the
// sign-in screen, and a warm start (a stored sign-in) to the home screen, each beside the same process
// reaching the first frame of a scene that needs no service (the showcase, on an empty data folder
// beside the cold start and on a kept one beside the warm start). Each iteration is one run,
// from the process start until it has quit on seeing the screen; the goals are 150 ms cold and 200 ms
// warm.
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
#include <vector>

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

// The local service on a free port, the demo build's settings pointed at it, and a data folder
// signed in once for the warm starts.
struct LocalService {
    fs::path Dir;
    pid_t Pid = 0;
    std::string Port;
    fs::path Config;
    bool SignedIn = false;

    LocalService() {
        std::random_device r;
        Dir = fs::temp_directory_path() / ("zorva-startbench-" + std::to_string(r()));
        fs::create_directories(Dir);
        // The picture cache, which every start empties, stays out of the user's own.
        setenv("XDG_CACHE_HOME", (Dir / "cache").c_str(), 1);
        Pid = Spawn({ZORVA_SERVICE_EXE, "--port", "0", "--state-dir", (Dir / "state").string(), "--seed",
                     std::string(ZORVA_SOURCE_DIR) + "/service/seed/demo.json", "--ready-file",
                     (Dir / "port").string()},
                    (Dir / "service.log").string());
        for (int i = 0; i < 200 && Port.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            std::ifstream(Dir / "port") >> Port;
        }
        if (Port.empty())
            return;
        std::ifstream in(std::string(ZORVA_SOURCE_DIR) + "/config/demo.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        auto replace = [&](const std::string& from, const std::string& to) {
            for (size_t at; (at = text.find(from)) != std::string::npos;)
                text.replace(at, from.size(), to);
        };
        replace("localhost:47443", "127.0.0.1:" + Port);
        replace("../build/demo-service/ca.pem", (Dir / "state" / "ca.pem").string());
        Config = Dir / "demo.json";
        std::ofstream(Config) << text;
        SignedIn =
            Run(WarmData(), "sign-in.zs",
                "wait-active EmailField 30\nwait-inactive LoadingPanel 10\nadvance 1\ntap EmailField\n"
                "type maya.okafor@mail.example\ntap SubmitEmailButton\nwait-active DestinationsPanel 20\n"
                "wait-inactive LoadingPanel 20\ntap EmailDestinationButton\nwait-active CodePanel 20\n"
                "wait-inactive LoadingPanel 20\ntap CodeField\n"
                "type-outbox-code maya.okafor@mail.example 20\nkey Return\n"
                "wait-active LoggedInHomeMenu 20\nquit\n") == 0;
    }
    ~LocalService() {
        kill(Pid, SIGTERM);
        WaitFor(Pid);
        fs::remove_all(Dir);
    }

    fs::path WarmData() const { return Dir / "warm"; }

    // One whole run of the app with the script; its exit status.
    int Run(const fs::path& data, const std::string& scriptName, const std::string& script,
            const std::string& scene = "") {
        fs::path path = Dir / scriptName;
        if (!fs::exists(path))
            std::ofstream(path) << script;
        std::vector<std::string> args = {ZORVA_EXE,    "--headless",  "--config", Config.string(),
                                         "--data-dir", data.string(), "--script", path.string()};
        if (!scene.empty()) {
            args.push_back("--scene");
            args.push_back(scene);
        }
        return WaitFor(Spawn(args, (Dir / "app.log").string()));
    }
};

LocalService& Service() {
    static LocalService service;
    return service;
}

bool Ready(benchmark::State& state) {
    if (Service().Port.empty()) {
        state.SkipWithError("zorva-service did not start");
        return false;
    }
    if (!Service().SignedIn) {
        state.SkipWithError("the sign-in for the warm starts failed (see app.log)");
        return false;
    }
    return true;
}

void Check(benchmark::State& state, int status) {
    if (status != 0)
        state.SkipWithError("the app run failed (see app.log)");
}

void ColdStartToSignIn(benchmark::State& state) {
    if (!Ready(state))
        return;
    fs::path data = Service().Dir / "cold";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        Check(state, Service().Run(data, "cold.zs", "wait-active EmailField 30\nquit\n"));
    }
}

void WarmStartToHome(benchmark::State& state) {
    if (!Ready(state))
        return;
    for (auto _ : state)
        Check(state,
              Service().Run(Service().WarmData(), "warm.zs", "wait-active LoggedInHomeMenu 30\nquit\n"));
}

// The first frame of the showcase, which needs no service, on a data folder made anew for each run
// (as a cold start's) or kept.
void FirstFrameWithoutService(benchmark::State& state, bool newDataFolder) {
    if (!Ready(state))
        return;
    fs::path data = Service().Dir / (newDataFolder ? "showcase-new" : "showcase");
    for (auto _ : state) {
        if (newDataFolder) {
            state.PauseTiming();
            fs::remove_all(data);
            state.ResumeTiming();
        }
        Check(state, Service().Run(data, "showcase.zs", "wait-active HelloButton 30\nquit\n", "Showcase"));
    }
}

void ColdStartToSignIn_Baseline(benchmark::State& state) {
    FirstFrameWithoutService(state, true);
}
void WarmStartToHome_Baseline(benchmark::State& state) {
    FirstFrameWithoutService(state, false);
}

BENCHMARK(ColdStartToSignIn)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ColdStartToSignIn_Baseline)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WarmStartToHome)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(WarmStartToHome_Baseline)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
