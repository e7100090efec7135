#pragma once

#include "platform/engine/ScriptCommands.h"
#include "platform/engine/ScriptLine.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Zorva {

class Runtime;
class EventSystem;
class Display;
class GameObject;
class ILogSink;

// Drives the app as a tester would, one command at a time, between frames. A command either
// finishes at once or waits (frames, a condition with a time-out, fast-forwarded time). A failing
// command stops the script with the line number and the reason. The runner knows the commands of
// the shell (tap, type, key, frames, wait, dump, screenshot, quit, ...); every other command comes
// from the runtime's table, where the features and platform services that own it put it.
class ScriptRunner {
public:
    enum class State { Running, Finished, Failed };

    using Wait = ScriptWait;
    using Result = ScriptResult;
    using Handler = ScriptHandler;

    ScriptRunner(Runtime& runtime, EventSystem& events, Display* display, std::string outputDir);
    ~ScriptRunner();

    // Commands come from a file, all at once, or from standard input as they are typed.
    bool LoadFile(const std::string& path, std::string& error);
    // The same for a script's text; name stands for the file in errors.
    bool LoadText(std::string_view text, const std::string& name, std::string& error);
    void ReadStandardInput();

    // Adds (or replaces) a command of the shell, which comes before the runtime's table; usage is
    // shown in the error for wrong arguments.
    void Register(const std::string& name, const std::string& usage, Handler handler);

    // Called before every frame: runs commands until one waits.
    void BeforeFrame();
    State GetState() const { return _state; }
    const std::string& FailureMessage() const { return _failure; }
    bool WantsFastForward() const { return _fastForwardUntil > 0; }
    // When the script next needs a frame, in frame time: at once while it runs commands or waits
    // for frames or a condition (looked at in every frame), the end of a plain wait, never once it
    // is over.
    double NextDueTime() const;

    // Resolves a path or name in the loaded scenes; null with a reason when absent.
    GameObject* Resolve(const std::string& pathOrName, std::string& error) const;
    std::string ResolveOutputPath(const std::string& path) const;

private:
    void RegisterBuiltIns();
    Result Tap(const ScriptLine& line);
    Result Drag(const ScriptLine& line);
    Result WaitWithTimeout(const ScriptLine& line, std::function<bool()> done, const std::string& failure);
    bool WaitIsOver();
    void Fail(const ScriptLine& line, const std::string& why);
    bool NextLine(ScriptLine& line);

    using Command = ScriptCommands::Command;

    Runtime& _runtime;
    EventSystem& _events;
    Display* _display;
    std::string _outputDir;
    std::map<std::string, Command> _shellCommands;
    std::deque<ScriptLine> _lines;
    bool _fromStdin = false;
    bool _stdinDone = false;
    std::mutex _stdinMutex;
    std::deque<std::string> _stdinLines;
    std::thread _stdinThread;
    int _stdinLineNumber = 0;

    State _state = State::Running;
    std::string _failure;
    ScriptLine _current;
    Wait _wait;
    bool _waiting = false;
    double _waitStarted = 0;
    double _fastForwardUntil = 0;

    class LogLines;
    std::shared_ptr<LogLines> _log;
};

} // namespace Zorva
