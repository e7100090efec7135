#pragma once

#include <string>

namespace Zorva {

class Dropdown;
class GameObject;
class PagedView;
class RecyclingScrollList;
class StringListView;
class Switch;

namespace Widgets {

// The app's controls in its theme. Each asks its container for room as said; their parts are named
// as the automation finds them.

// A recycling scroll list that takes the room left in a column (flexible height).
RecyclingScrollList& MakeScrollList(GameObject& parent, std::string name);
// A paged view that takes the room left in a column.
PagedView& MakePagedView(GameObject& parent, std::string name);
// A two-state switch between two labels of terms: "OffLabel", the switch itself ("Toggle"), "OnLabel".
// A tap on a label turns the switch to that label's side.
Switch& MakeSwitch(GameObject& parent, std::string name, std::string offTerm, std::string onTerm);
// A list of texts to pick one from, taking the room left in a column.
StringListView& MakeStringList(GameObject& parent, std::string name);
// A drop-down the height of a control: the choice ("Caption") and an arrow on a field's face.
Dropdown& MakeDropdown(GameObject& parent, std::string name);

} // namespace Widgets
} // namespace Zorva
