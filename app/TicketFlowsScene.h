#pragma once

namespace Zorva {

class SceneManager;

// "TicketFlows": the reservation container, the share screen and the history panel over a signed-in
// main scene (load-scene TicketFlows additive), each opened from a menu row for the account's first
// entry that fits, with the main view controller behind them.
void RegisterTicketFlowsScene(SceneManager& scenes);

} // namespace Zorva
