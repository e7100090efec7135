/*
 * Turns one script word into a forced reachability result, or into nullopt, which ends the
 * forcing. The handler keeps only a reference, so the reachability object must still exist
 * whenever the command runs.
 */
#include "platform/services/NetworkCommand.h"

#include "platform/engine/ScriptCommands.h"
#include "platform/services/IReachability.h"

namespace Zorva {

void RegisterNetworkCommand(ScriptCommands& commands, IReachability& reachability, LifeTokenPtr owner) {
    commands.Register(
        "network", "network offline|carrier|local|auto",
        [&reachability](const ScriptLine& l) {
            // The command word counts too: "network offline" has two words. Words match in lower
            // case only, and an unknown one fails before anything is forced.
            if (l.Words.size() != 2)
                return ScriptResult::Fail("usage");
            const std::string& mode = l.Words[1];
            if (mode == "offline")
                reachability.Force(ReachabilityKind::NotReachable);
            else if (mode == "carrier")
                reachability.Force(ReachabilityKind::ViaCarrier);
            else if (mode == "local")
                reachability.Force(ReachabilityKind::ViaLocalNetwork);
            else if (mode == "auto")
                reachability.Force(std::nullopt);
            else
                return ScriptResult::Fail("usage");
            ScriptResult r;
            r.Then.Frames = 1;
            return r;
        },
        std::move(owner));
}

} // namespace Zorva
