#pragma once

namespace Zorva {

class GameObject;

// The calls tab: phone and mail to guest services, in a general and a members' variant, and the
// sign-in help page.
void BuildCallsTab(GameObject& place);

} // namespace Zorva
