#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptLine.h"

#include <functional>
#include <map>
#include <string>

namespace Zorva {

// What an automation command asks of the frames that follow it.
struct ScriptWait {
    int Frames = 0;              // run this many frames first
    std::function<bool()> Until; // then until this holds (looked at in every frame)...
    double TimeoutSeconds = 0;   // ...for at most this long
    std::string TimeoutMessage;
    double FastForwardSeconds = 0; // run frames without pacing until this much time passed
    double UntilTime = 0;          // or until this frame time, the app asleep while nothing is due
};

// What a command did: an error ends the script with its line (the error "usage" shows the
// command's usage); otherwise the wait that follows.
struct ScriptResult {
    std::string Error; // empty: success
    ScriptWait Then;
    static ScriptResult Ok() { return {}; }
    static ScriptResult Fail(std::string why) { return {std::move(why), {}}; }
};

using ScriptHandler = std::function<ScriptResult(const ScriptLine&)>;

// The automation commands of one runtime, beyond the script runner's own (tap, type, frames, ...).
// Each is registered by the part of the app that owns what it drives, where that part is made:
// the reachability checker's owner adds "network", the texts' owner "language", and so on. The
// script runner looks here for every command it does not know itself.
class ScriptCommands {
public:
    struct Command {
        std::string Usage;
        ScriptHandler Run;
    };

    // Adds a command; usage is shown when its arguments are wrong. A name belongs to one command:
    // a second one is a wiring fault and throws std::logic_error. With an owner the command goes
    // when the owner's token dies.
    void Register(const std::string& name, std::string usage, ScriptHandler handler,
                  LifeTokenPtr owner = nullptr);
    void Unregister(const std::string& name);
    // The command of that name, or null.
    const Command* Find(const std::string& name) const;

private:
    struct Entry {
        Command Definition;
        LifeTokenPtr Owner;
    };
    bool IsLive(const Entry& entry) const { return !entry.Owner || entry.Owner->Alive; }

    std::map<std::string, Entry, std::less<>> _commands;
};

} // namespace Zorva
