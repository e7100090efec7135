#pragma once

namespace Zorva {

class GameObject;

// The My Card tab: the member card with its barcode or the guest card with its join button, the
// membership panel with the people named on it, and the links to the benefits page and the store.
void BuildMyCardTab(GameObject& place);
// The cards alone, added to a column: the member card or the guest card, and the membership panel.
void BuildMembershipCards(GameObject& column);

} // namespace Zorva
