/*
 * Keeps automation commands by name and treats one whose owner token has died as absent, though
 * its entry stays in the map until it is replaced or unregistered.
 */
#include "platform/engine/ScriptCommands.h"

#include <stdexcept>

namespace Zorva {

void ScriptCommands::Register(const std::string& name, std::string usage, ScriptHandler handler,
                              LifeTokenPtr owner) {
    auto found = _commands.find(name);
    if (found != _commands.end() && IsLive(found->second))
        throw std::logic_error("the automation command '" + name + "' is registered twice");
    // A dead owner's entry may still hold the name; a plain insert would keep it and drop the new
    // command.
    _commands.insert_or_assign(name, Entry{Command{std::move(usage), std::move(handler)}, std::move(owner)});
}

void ScriptCommands::Unregister(const std::string& name) {
    _commands.erase(name);
}

const ScriptCommands::Command* ScriptCommands::Find(const std::string& name) const {
    auto found = _commands.find(name);
    return found != _commands.end() && IsLive(found->second) ? &found->second.Definition : nullptr;
}

} // namespace Zorva
