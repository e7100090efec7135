// A headless run of the real executable ends cleanly on SIGTERM and SIGINT, whether it reads its
// commands from standard input or from a script that is still waiting.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The executable with a pipe to its standard input and one from its standard output and error.
class Child {
public:
    // O_CLOEXEC closes the original pipe ends in the child at exec, but the copies dup2 makes on
    // 0, 1 and 2 do not inherit that flag. The executable therefore starts with just those three,
    // and holds no spare copy of this side's ends.
    explicit Child(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(out[1], 2);
            // execv takes pointers to mutable characters, so argv points into exe and copies. Both
            // must stay alive and unchanged until the call.
            std::vector<char*> argv;
            std::string exe = ZORVA_EXE;
            argv.push_back(exe.data());
            std::vector<std::string> copies = args;
            for (auto& a : copies)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        _stdin = in[1];
        _stdout = out[0];
    }
    // An ASSERT that leaves the test early still ends the process here. Once WaitForExit has
    // reaped it, the pid may belong to another process, so it must not be signalled again.
    ~Child() {
        if (_pid > 0 && !_reaped) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        ::close(_stdin);
        ::close(_stdout);
    }

    void Send(const std::string& line) {
        std::string text = line + "\n";
        ASSERT_EQ(::write(_stdin, text.data(), text.size()), ssize_t(text.size()));
    }

    // Reads output until it holds fragment or the time is up.
    bool WaitForOutput(const std::string& fragment, std::chrono::seconds limit) {
        auto until = Clock::now() + limit;
        // The search covers all output since the start, so a fragment that an earlier read brought
        // in counts at once.
        while (_output.find(fragment) == std::string::npos) {
            // Recomputed each round, so a child that keeps printing other lines cannot stretch the
            // limit.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0 || !ReadSome(int(left)))
                return false;
        }
        return true;
    }

    void Signal(int signal) { ::kill(_pid, signal); }

    // The exit status, or -1 when it did not exit normally within the limit (it is killed then).
    int WaitForExit(std::chrono::seconds limit) {
        auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            int status = 0;
            // WNOHANG keeps the loop free to read output. A child blocked on a full pipe would
            // never reach its exit.
            pid_t done = ::waitpid(_pid, &status, WNOHANG);
            if (done == _pid) {
                _reaped = true;
                // Output written just before the exit may still be in the pipe, and the test looks
                // there for the stopping message.
                while (ReadSome(0)) {
                }
                // Death by the signal itself is not a normal exit and gives -1, which tells it
                // apart from a run that caught the signal and chose its status.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            // Doubles as the pause between two checks: up to 20 ms while nothing arrives.
            ReadSome(20);
        }
        // _reaped is still false here, so the destructor does the killing.
        return -1;
    }

    const std::string& Output() const { return _output; }

private:
    // One poll and at most one read. True means that bytes were added to _output; a timeout, an
    // error and the end of the output all give false.
    bool ReadSome(int timeoutMs) {
        pollfd p{_stdout, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        ssize_t n = ::read(_stdout, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        _output.append(buffer, size_t(n));
        return true;
    }

    pid_t _pid = -1;
    bool _reaped = false;
    int _stdin = -1;
    int _stdout = -1;
    std::string _output;
};

struct SignalCase {
    int Signal;
    const char* Name;
    bool FromScript; // else commands come from standard input, which stays open
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in its
// messages.
void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.Name << (c.FromScript ? " during a script" : " with commands on standard input");
}

class HeadlessRunSignals : public ::testing::TestWithParam<SignalCase> {};

TEST_P(HeadlessRunSignals, EndTheRunCleanly) {
    const SignalCase& c = GetParam();
    fs::path dir = fs::temp_directory_path() / ("zorva-signal-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> args = {"--headless", "--scene", "Showcase", "--data-dir",
                                     (dir / "data").string()};
    if (c.FromScript) {
        // The temporary stream is closed at the end of the statement, so the script is complete on
        // disk before the child starts.
        std::ofstream(dir / "long.zs") << "wait-active HelloButton\nlog \"Script is waiting\"\nwait 600\n";
        args.push_back("--script");
        args.push_back((dir / "long.zs").string());
    }
    {
        Child zorva(args);
        if (!c.FromScript) {
            zorva.Send("wait-active HelloButton");
            zorva.Send("log \"Script is waiting\"");
        }
        // The signal must not go out before this line shows up: it proves that the scene is active
        // and that commands are being carried out.
        ASSERT_TRUE(zorva.WaitForOutput("Script is waiting", std::chrono::seconds(20))) << zorva.Output();

        auto sent = Clock::now();
        zorva.Signal(c.Signal);
        int status = zorva.WaitForExit(std::chrono::seconds(10));
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
        // The shell's convention for a signal: 128 + 15 = 143 for SIGTERM, 128 + 2 = 130 for
        // SIGINT.
        EXPECT_EQ(status, 128 + c.Signal) << zorva.Output();
        EXPECT_NE(zorva.Output().find(std::string("Stopping: ") + c.Name + " received"), std::string::npos)
            << zorva.Output();
        // Tighter than the 10 seconds WaitForExit allows, so a slow but otherwise proper ending is
        // reported with its duration.
        EXPECT_LT(took.count(), 2000) << "ending took " << took.count() << " ms";
    }
    // The inner block has ended the child by now, so nothing is writing to the directory any more.
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, HeadlessRunSignals,
    ::testing::Values(SignalCase{SIGTERM, "SIGTERM", false}, SignalCase{SIGINT, "SIGINT", false},
                      SignalCase{SIGTERM, "SIGTERM", true}, SignalCase{SIGINT, "SIGINT", true}),
    [](const auto& info) {
        // Gives names such as SIGTERM_Script. They must be unique and hold just letters, digits
        // and underscores.
        return std::string(info.param.Name) + (info.param.FromScript ? "_Script" : "_Stdin");
    });

} // namespace
