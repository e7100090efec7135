/*
 * Runs an automation script one line at a time, in step with the frame loop. Lines come from
 * loaded text first and then from a queue that a reader thread fills from standard input;
 * BeforeFrame takes them, runs the matching command and keeps the wait it returns. While that wait
 * holds, no further line runs, and WaitIsOver is asked once in each BeforeFrame call. A failing
 * line or a wait that times out puts the runner in the Failed state, which ends the script.
 * NextDueTime tells the frame pacer how long the script can do without a frame.
 */
#include "app/ScriptRunner.h"

#include "app/UiDump.h"
#include "platform/base/Log.h"
#include "platform/desktop/display/Display.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptNumber.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace Zorva {

// Keeps every log line, so wait-log can look at what came since its last match.
class ScriptRunner::LogLines : public ILogSink {
public:
    void Write(const LogEntry& entry) override {
        // The lock covers Lines and Cursor together, so lines can be written on one thread while
        // Consume searches on another.
        std::lock_guard lock(Mutex);
        Lines.push_back(entry.Text);
    }
    // Finds a line containing fragment at or after the cursor; moves the cursor past it.
    bool Consume(const std::string& fragment) {
        std::lock_guard lock(Mutex);
        // With lines A, B, C and the cursor at 0, a match in B moves it to 2: A was passed over
        // and can no longer match, C still can. Without a match the cursor stays, so the next
        // check looks at the same lines again.
        for (size_t i = Cursor; i < Lines.size(); ++i) {
            if (Lines[i].find(fragment) != std::string::npos) {
                Cursor = i + 1;
                return true;
            }
        }
        return false;
    }
    std::mutex Mutex;
    std::vector<std::string> Lines;
    size_t Cursor = 0;
};

ScriptRunner::ScriptRunner(Runtime& runtime, EventSystem& events, Display* display, std::string outputDir)
    : _runtime(runtime), _events(events), _display(display), _outputDir(std::move(outputDir)),
      _log(std::make_shared<LogLines>()) {
    // The sink goes in before any command can run, so wait-log also sees lines logged before the
    // wait began. The destructor takes it out again.
    Log::AddSink(_log);
    RegisterBuiltIns();
}

ScriptRunner::~ScriptRunner() {
    Log::RemoveSink(_log);
    if (_stdinThread.joinable())
        _stdinThread.detach(); // blocked in a read; the process is ending
}

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, error);
}

bool ScriptRunner::LoadText(std::string_view text, const std::string& name, std::string& error) {
    // Lines are gathered here first and appended only when the whole text has parsed, so a bad
    // line leaves the queue as it was. Several texts run in the order they were loaded.
    std::deque<ScriptLine> lines;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view lineText = text.substr(0, end);
        // For "a\nb" the first pass finds the break at 1 and drops two characters; the second
        // finds none and drops the rest, which ends the loop. A last line needs no line break.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        std::string why;
        // No line and no reason means there is nothing to run: the line is skipped but still
        // counted, so numbers in messages match the text.
        if (auto line = ScriptLine::Parse(number, lineText, why)) {
            lines.push_back(std::move(*line));
        } else if (!why.empty()) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    for (auto& line : lines)
        _lines.push_back(std::move(line));
    return true;
}

void ScriptRunner::ReadStandardInput() {
    _fromStdin = true;
    // Reading blocks until a line arrives, so it has its own thread; the frame loop only looks
    // into the queue, under the mutex, and keeps drawing meanwhile.
    _stdinThread = std::thread([this] {
        std::string text;
        while (std::getline(std::cin, text)) {
            std::lock_guard lock(_stdinMutex);
            _stdinLines.push_back(text);
        }
        std::lock_guard lock(_stdinMutex);
        // Set under the lock after the last line was queued, so whoever sees it true can also see
        // all the lines.
        _stdinDone = true;
    });
}

void ScriptRunner::Register(const std::string& name, const std::string& usage, Handler handler) {
    // Registering a name again replaces the earlier command.
    _shellCommands[name] = Command{usage, std::move(handler)};
}

std::string ScriptRunner::ResolveOutputPath(const std::string& path) const {
    std::filesystem::path p(path);
    // With the output folder "out", "a.png" becomes "out/a.png"; an absolute path, or any path
    // when no folder is set, is used as given.
    if (p.is_absolute() || _outputDir.empty())
        return path;
    return (std::filesystem::path(_outputDir) / p).string();
}

GameObject* ScriptRunner::Resolve(const std::string& pathOrName, std::string& error) const {
    GameObject* o = _runtime.Scenes().Find(pathOrName);
    if (!o)
        error = "no object '" + pathOrName + "' in the loaded scenes";
    return o;
}

bool ScriptRunner::NextLine(ScriptLine& line) {
    // Loaded lines go first; standard input is looked at only when they have run out. False means
    // either that no line is there yet or that a bad one failed the run, and the caller tells the
    // two apart by _state.
    if (!_lines.empty()) {
        line = std::move(_lines.front());
        _lines.pop_front();
        return true;
    }
    if (!_fromStdin)
        return false;
    std::lock_guard lock(_stdinMutex);
    while (!_stdinLines.empty()) {
        std::string text = std::move(_stdinLines.front());
        _stdinLines.pop_front();
        std::string why;
        // Parsed only when its turn comes, so the good lines before a bad one have already run.
        // LoadText, by contrast, refuses the whole text.
        auto parsed = ScriptLine::Parse(++_stdinLineNumber, text, why);
        if (parsed) {
            line = std::move(*parsed);
            return true;
        }
        if (!why.empty()) {
            line = ScriptLine{_stdinLineNumber, text, {}};
            _failure = "line " + std::to_string(_stdinLineNumber) + ": " + why;
            _state = State::Failed;
            return false;
        }
    }
    return false;
}

void ScriptRunner::Fail(const ScriptLine& line, const std::string& why) {
    _state = State::Failed;
    _failure = "line " + std::to_string(line.Number) + " (" + line.Text + "): " + why;
}

bool ScriptRunner::WaitIsOver() {
    // The parts of a wait are checked in a fixed order: fast-forward, frames, end time, condition.
    // Each must be over before the next is looked at.
    if (_wait.FastForwardSeconds > 0 || _fastForwardUntil > 0) {
        // The first check turns the length into an end time: 5 s asked for at 12.0 gives 17.0. The
        // length is then cleared, or a later check of the same wait would start it anew.
        if (_fastForwardUntil == 0)
            _fastForwardUntil = _runtime.Time() + _wait.FastForwardSeconds;
        _wait.FastForwardSeconds = 0;
        // The small margin keeps a rounding error in the summed time from costing another frame.
        if (_runtime.Time() + 1e-9 < _fastForwardUntil)
            return false;
        _fastForwardUntil = 0;
    }
    // BeforeFrame makes the first check in the same call that ran the command. With Frames at 2,
    // that call counts to 1, the next one to 0, and the one after goes on: two frames have run
    // between the commands.
    if (_wait.Frames > 0) {
        --_wait.Frames;
        return false;
    }
    if (_wait.UntilTime > 0 && _runtime.Time() + 1e-9 < _wait.UntilTime)
        return false;
    if (_wait.Until) {
        // The condition is asked before the time-out, so one that comes true on the last check
        // still succeeds.
        if (_wait.Until())
            return true;
        if (_runtime.Time() - _waitStarted > _wait.TimeoutSeconds) {
            Fail(_current, _wait.TimeoutMessage.empty() ? "timed out" : _wait.TimeoutMessage);
            return false;
        }
        return false;
    }
    return true;
}

void ScriptRunner::BeforeFrame() {
    // Commands that ask for no wait run one after another within a single frame; the loop leaves
    // when a wait holds, a line fails or no line is ready.
    while (_state == State::Running) {
        if (_waiting) {
            if (!WaitIsOver())
                return;
            _waiting = false;
            if (_state != State::Running)
                return;
        }
        ScriptLine line;
        if (!NextLine(line)) {
            if (_state != State::Running)
                return;
            bool stdinOpen = false;
            if (_fromStdin) {
                std::lock_guard lock(_stdinMutex);
                // The reader may have queued a line and finished since NextLine looked, so the
                // queue is checked too; otherwise that line would be lost and the script would end
                // early.
                stdinOpen = !_stdinDone || !_stdinLines.empty();
            }
            if (!stdinOpen)
                _state = State::Finished;
            return;
        }
        _current = line;
        auto shell = _shellCommands.find(line.Words[0]);
        // The runner's own commands win over runtime commands of the same name.
        const Command* found =
            shell != _shellCommands.end() ? &shell->second : _runtime.Commands().Find(line.Words[0]);
        if (!found) {
            Fail(line, "unknown command '" + line.Words[0] + "'");
            return;
        }
        // A copy: the command may change the table it came from.
        Command command = *found;
        Result result;
        try {
            // An exception from a command fails its line like any other error and does not leave
            // the frame loop.
            result = command.Run(line);
        } catch (const std::exception& e) {
            result = Result::Fail(e.what());
        }
        if (!result.Error.empty()) {
            // The bare word "usage" is a signal from the handler and is replaced by the command's
            // registered usage text.
            Fail(line, result.Error == "usage" ? "usage: " + command.Usage : result.Error);
            return;
        }
        _wait = std::move(result.Then);
        _waitStarted = _runtime.Time();
        // A result with none of these set, as from "frames 0", lets the next line run in the same
        // call.
        _waiting = _wait.Frames > 0 || _wait.Until || _wait.FastForwardSeconds > 0 || _wait.UntilTime > 0;
    }
}

double ScriptRunner::NextDueTime() const {
    if (_state != State::Running)
        return Runtime::Never;
    // Only a plain "wait" has an end known in advance: asked for 5 s at 10.0 it gives 15.0, and
    // the pacer can sleep until then. Counted frames, conditions, fast-forwarding and looking for
    // the next line need a check in every frame, so the current time is returned. A script that
    // has ended asks for nothing.
    bool onlyTime = _waiting && _wait.Frames == 0 && !_wait.Until && _wait.FastForwardSeconds == 0 &&
                    _fastForwardUntil == 0 && _wait.UntilTime > 0;
    return onlyTime ? _wait.UntilTime : _runtime.Time();
}

ScriptRunner::Result ScriptRunner::Tap(const ScriptLine& line) {
    if (line.Words.size() != 2)
        return Result::Fail("usage");
    std::string error;
    GameObject* target = Resolve(line.Words[1], error);
    if (!target)
        return Result::Fail(error);
    if (!target->ActiveInHierarchy())
        return Result::Fail("'" + line.Words[1] + "' is not active");
    Vector2 point;
    if (!_events.FindTapPoint(*target, point)) {
        // From here on the tap has failed; the rest only finds out what to blame. A control at the
        // centre is named first, else the topmost graphic there, unless it is the target itself,
        // its child or its ancestor.
        Vector2 centre = target->Transform().WorldRect().Center();
        GameObject* other = _events.TapTargetAt(centre);
        if (!other) {
            if (Graphic* top = _events.Raycast(centre);
                top && &top->Owner() != target && !top->Owner().IsChildOf(*target) &&
                !target->IsChildOf(top->Owner())) // not its own background
                other = &top->Owner();
        }
        if (other)
            return Result::Fail("'" + line.Words[1] + "' is covered by '" + other->Path() + "'");
        return Result::Fail("'" + line.Words[1] + "' takes no tap (not interactable or not a control)");
    }
    _runtime.GetInput().PointerDown(0, point);
    _runtime.GetInput().PointerUp(0, point);
    Result r;
    r.Then.Frames = 2; // the press, then the release
    return r;
}

ScriptRunner::Result ScriptRunner::Drag(const ScriptLine& line) {
    double dx = 0, dy = 0, seconds = 0.3;
    if (line.Words.size() < 4 || line.Words.size() > 5)
        return Result::Fail("usage");
    std::string error;
    if (!ScriptNumber::ReadCoordinate(line.Words[2], "DX", dx, error) ||
        !ScriptNumber::ReadCoordinate(line.Words[3], "DY", dy, error) ||
        (line.Words.size() == 5 && !ScriptNumber::ReadSeconds(line.Words[4], "SECONDS", seconds, error)))
        return Result::Fail(error);
    GameObject* target = Resolve(line.Words[1], error);
    if (!target)
        return Result::Fail(error);
    if (!target->ActiveInHierarchy())
        return Result::Fail("'" + line.Words[1] + "' is not active");
    Vector2 from = target->Transform().WorldRect().Center();
    // Sixty steps a second and at least two: 0.3 s gives 18, 0 s gives 2. Steps are counted in
    // checks, not measured in time, so slow frames make the drag longer.
    int steps = std::max(2, int(seconds * 60));
    auto& input = _runtime.GetInput();
    input.PointerDown(0, from);
    auto step = std::make_shared<int>(0);
    Result r;
    r.Then.Until = [this, from, dx, dy, steps, step] {
        // Each check makes one step; the counter is shared so that copies of the closure go on
        // with the same count. With 18 steps, checks 1 to 18 move, 19 releases at the end point,
        // 20 lets a frame pass and 21 ends the wait.
        int i = ++*step;
        Vector2 p = from + Vector2(float(dx), float(dy)) * (float(std::min(i, steps)) / float(steps));
        if (i <= steps)
            _runtime.GetInput().PointerMove(0, p);
        else if (i == steps + 1)
            _runtime.GetInput().PointerUp(0, p);
        return i > steps + 2;
    };
    // Leaves ten seconds beyond the asked length for frames that come slower than 60 a second.
    r.Then.TimeoutSeconds = seconds + 10;
    return r;
}

// "COMMAND SUBJECT [TIMEOUT-SECONDS]": waits until done() holds, for 10 s unless told otherwise.
ScriptRunner::Result ScriptRunner::WaitWithTimeout(const ScriptLine& line, std::function<bool()> done,
                                                   const std::string& failure) {
    double timeout = 10;
    if (line.Words.size() < 2 || line.Words.size() > 3)
        return Result::Fail("usage");
    if (std::string why;
        line.Words.size() == 3 && !ScriptNumber::ReadSeconds(line.Words[2], "TIMEOUT-SECONDS", timeout, why))
        return Result::Fail(why);
    Result r;
    r.Then.Until = std::move(done);
    r.Then.TimeoutSeconds = timeout;
    // Quotes the time-out as the script wrote it, so "2.50" is not reformatted.
    r.Then.TimeoutMessage =
        failure + " within " + (line.Words.size() == 3 ? line.Words[2] : std::string("10")) + " s";
    return r;
}

void ScriptRunner::RegisterBuiltIns() {
    Register("tap", "tap PATH-OR-NAME", [this](const ScriptLine& l) { return Tap(l); });
    Register("tap-at", "tap-at X Y", [this](const ScriptLine& l) {
        double x = 0, y = 0;
        if (l.Words.size() != 3)
            return Result::Fail("usage");
        std::string why;
        if (!ScriptNumber::ReadCoordinate(l.Words[1], "X", x, why) ||
            !ScriptNumber::ReadCoordinate(l.Words[2], "Y", y, why))
            return Result::Fail(why);
        // Unlike tap, this looks for no target: the press goes to whatever is at the point, or to
        // nothing.
        _runtime.GetInput().PointerDown(0, {float(x), float(y)});
        _runtime.GetInput().PointerUp(0, {float(x), float(y)});
        Result r;
        r.Then.Frames = 2;
        return r;
    });
    Register("drag", "drag PATH-OR-NAME DX DY [SECONDS]", [this](const ScriptLine& l) { return Drag(l); });
    Register("type", "type TEXT", [this](const ScriptLine& l) {
        if (l.Words.size() != 2)
            return Result::Fail("usage");
        _runtime.GetInput().TypeText(l.Words[1]);
        Result r;
        r.Then.Frames = 1;
        return r;
    });
    auto keyCommand = [this](const ScriptLine& l, bool down, bool up) {
        if (l.Words.size() != 2)
            return Result::Fail("usage");
        KeyCode key = KeyCodeFromName(l.Words[1]);
        if (key == KeyCode::None)
            return Result::Fail("unknown key '" + l.Words[1] + "'");
        if (down)
            _runtime.GetInput().PressKey(key);
        if (up)
            _runtime.GetInput().ReleaseKey(key);
        Result r;
        // A press and a release take a frame each; one alone takes a single frame.
        r.Then.Frames = down && up ? 2 : 1;
        return r;
    };
    Register("key", "key NAME (Escape, Return, Backspace, Space, LeftArrow, A, Alpha1 ...)",
             [keyCommand](const ScriptLine& l) { return keyCommand(l, true, true); });
    Register("key-down", "key-down NAME",
             [keyCommand](const ScriptLine& l) { return keyCommand(l, true, false); });
    Register("key-up", "key-up NAME",
             [keyCommand](const ScriptLine& l) { return keyCommand(l, false, true); });
    Register("back", "back", [keyCommand](const ScriptLine& l) {
        // keyCommand reads the key from the second word, so a line with Escape in that place is
        // made up for it.
        return keyCommand(ScriptLine{l.Number, l.Text, {"key", "Escape"}}, true, true);
    });
    Register("frames", "frames N", [](const ScriptLine& l) {
        int n = 0;
        if (l.Words.size() != 2)
            return Result::Fail("usage");
        if (std::string why; !ScriptNumber::ReadWhole(l.Words[1], "N", 0, ScriptNumber::MaxFrames, n, why))
            return Result::Fail(why);
        Result r;
        r.Then.Frames = n;
        return r;
    });
    Register("advance", "advance SECONDS", [](const ScriptLine& l) {
        double s = 0;
        if (l.Words.size() != 2)
            return Result::Fail("usage");
        if (std::string why; !ScriptNumber::ReadSeconds(l.Words[1], "SECONDS", s, why))
            return Result::Fail(why);
        Result r;
        r.Then.FastForwardSeconds = s;
        return r;
    });
    Register("wait", "wait SECONDS", [this](const ScriptLine& l) {
        double seconds = 0;
        if (l.Words.size() != 2)
            return Result::Fail("usage");
        if (std::string why; !ScriptNumber::ReadSeconds(l.Words[1], "SECONDS", seconds, why))
            return Result::Fail(why);
        // Real time, so transfers and decoding in the background get it; frames run as they are due.
        Result r;
        // Setting nothing but the end time is what lets NextDueTime report it and the pacer sleep.
        r.Then.UntilTime = _runtime.Time() + seconds;
        return r;
    });
    auto waitActive = [this](const ScriptLine& l, bool active) {
        // A missing name is only guarded against here; WaitWithTimeout counts the words and
        // answers with the usage.
        std::string name = l.Words.size() > 1 ? l.Words[1] : "";
        return WaitWithTimeout(
            l,
            [this, name, active] {
                // Looked up afresh at each check, since scenes may load or unload during the wait.
                // An object that does not exist counts as inactive: wait-inactive ends when it is
                // gone, and wait-active can wait for one that is yet to be loaded.
                GameObject* o = _runtime.Scenes().Find(name);
                return active ? (o && o->ActiveInHierarchy()) : (!o || !o->ActiveInHierarchy());
            },
            "'" + name + "' did not become " + std::string(active ? "active" : "inactive"));
    };
    Register("wait-active", "wait-active PATH-OR-NAME [TIMEOUT-SECONDS]",
             [waitActive](const ScriptLine& l) { return waitActive(l, true); });
    Register("wait-inactive", "wait-inactive PATH-OR-NAME [TIMEOUT-SECONDS]",
             [waitActive](const ScriptLine& l) { return waitActive(l, false); });
    // Pictures that come from elsewhere (a download, the barcode encoder) arrive in their own time.
    Register("wait-picture", "wait-picture PATH-OR-NAME [TIMEOUT-SECONDS]", [this](const ScriptLine& l) {
        std::string name = l.Words.size() > 1 ? l.Words[1] : "";
        return WaitWithTimeout(
            l,
            [this, name] {
                GameObject* o = _runtime.Scenes().Find(name);
                Image* image = o ? o->GetComponent<Image>() : nullptr;
                // A missing object or one without an Image just keeps the wait going until the
                // time-out.
                return image && image->GetSprite() != nullptr;
            },
            "'" + name + "' showed no picture");
    });
    Register("wait-log", "wait-log TEXT [TIMEOUT-SECONDS]", [this](const ScriptLine& l) {
        std::string fragment = l.Words.size() > 1 ? l.Words[1] : "";
        // A match uses up the line, so two equal wait-log lines in a script need two log lines.
        return WaitWithTimeout(
            l, [this, fragment] { return _log->Consume(fragment); }, "no log line with '" + fragment + "'");
    });
    Register("expect-text", "expect-text PATH-OR-NAME TEXT", [this](const ScriptLine& l) {
        if (l.Words.size() != 3)
            return Result::Fail("usage");
        std::string error;
        GameObject* o = Resolve(l.Words[1], error);
        if (!o)
            return Result::Fail(error);
        // The object's own text comes first, then one below it, so a button can be named instead
        // of its label. The comparison is exact, including case and spaces.
        Text* text = o->GetComponent<Text>();
        if (!text)
            text = o->GetComponentInChildren<Text>(true);
        if (!text)
            return Result::Fail("'" + l.Words[1] + "' shows no text");
        if (text->GetText() != l.Words[2])
            return Result::Fail("'" + l.Words[1] + "' shows \"" + text->GetText() + "\", not \"" +
                                l.Words[2] + "\"");
        return Result::Ok();
    });
    Register("load-scene", "load-scene NAME [additive]", [this](const ScriptLine& l) {
        if (l.Words.size() < 2 || l.Words.size() > 3 || (l.Words.size() == 3 && l.Words[2] != "additive"))
            return Result::Fail("usage");
        // Checked up front so that a misspelt name fails at once and not after the 30 s time-out.
        if (!_runtime.Scenes().IsRegistered(l.Words[1]))
            return Result::Fail("no scene '" + l.Words[1] + "'");
        auto op = _runtime.Scenes().LoadSceneAsync(l.Words[1], l.Words.size() == 3 ? LoadSceneMode::Additive
                                                                                   : LoadSceneMode::Single);
        Result r;
        r.Then.Until = [op] { return op->IsDone; };
        r.Then.TimeoutSeconds = 30;
        r.Then.TimeoutMessage = "scene '" + l.Words[1] + "' did not load";
        return r;
    });
    Register("dump", "dump [FILE]", [this](const ScriptLine& l) {
        if (l.Words.size() > 2)
            return Result::Fail("usage");
        std::string json = DumpUiTree(_runtime);
        if (l.Words.size() == 1) {
            std::fwrite(json.data(), 1, json.size(), stdout);
            std::fputc('\n', stdout);
            // Flushed at once, so a program reading the output through a pipe gets the dump while
            // the run goes on.
            std::fflush(stdout);
            return Result::Ok();
        }
        std::string path = ResolveOutputPath(l.Words[1]);
        std::ofstream out(path);
        // Writing to a stream that did not open fails as well, so this test also covers a bad
        // path.
        if (!(out << json << '\n'))
            return Result::Fail("cannot write " + path);
        return Result::Ok();
    });
    Register("screenshot", "screenshot FILE.png", [this](const ScriptLine& l) {
        if (l.Words.size() != 2)
            return Result::Fail("usage");
        if (!_display)
            return Result::Fail("no display to draw with");
        std::string path = ResolveOutputPath(l.Words[1]);
        if (!_display->SaveScreenshot(path))
            return Result::Fail("cannot write " + path);
        Log::Info("Screenshot saved: " + path);
        return Result::Ok();
    });
    Register("frame-stats", "frame-stats", [this](const ScriptLine& l) {
        if (l.Words.size() != 1)
            return Result::Fail("usage");
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // 2 s and 500000 microseconds give 2.5. User and system time are added up below, for the
        // whole process and all its threads.
        auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        char line[160];
        std::snprintf(line, sizeof line, "Frame stats: %llu frames run, %llu presented, %.3f s of CPU",
                      static_cast<unsigned long long>(_runtime.FrameCount()),
                      static_cast<unsigned long long>(_display ? _display->PresentCount() : 0),
                      seconds(usage.ru_utime) + seconds(usage.ru_stime));
        Log::Info(std::string(line) + "; next frame due for " + _runtime.DescribeNextDue());
        return Result::Ok();
    });
    Register("log", "log TEXT", [](const ScriptLine& l) {
        if (l.Words.size() != 2)
            return Result::Fail("usage");
        Log::Info(l.Words[1]);
        return Result::Ok();
    });
    Register("quit", "quit", [this](const ScriptLine&) {
        // Sets no wait and leaves _state alone, so a line after it would still run in this
        // BeforeFrame call.
        _runtime.Quit();
        return Result::Ok();
    });
}

} // namespace Zorva
