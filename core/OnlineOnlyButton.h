#pragma once

namespace Zorva {

class Button;
class Component;

// From now on, for as long as `subscriber` lives, `button` is usable when the network signal says
// connected and unusable when it says not.
void FollowNetworkStatus(Component& subscriber, Button& button);

} // namespace Zorva
