#pragma once

namespace Zorva {

class GameObject;

// The profile tab: who is signed in and their membership, the sound switch, the way to the birthday
// reward, the version of the app and the unregistration of this device with its confirmation.
void BuildProfileTab(GameObject& place);

} // namespace Zorva
