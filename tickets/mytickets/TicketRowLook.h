#pragma once

#include <string>

namespace Zorva {

class Button;
class GameObject;
class Text;

// The pieces both row kinds are built from.
namespace TicketRowLook {

struct RowParts {
    GameObject& Card; // the row's face, with a column of texts at the left
    Text& Title;
    Text& Date;
    GameObject& ScannedLabel;
};
// A row of the given height: its card, the title, the date line and the scanned label.
RowParts MakeRow(GameObject& row, float height);
// A small button at the right of the card, its centre `y` above the card's middle.
Button& MakeSideButton(GameObject& card, std::string name, std::string term, float y, bool primary);

} // namespace TicketRowLook
} // namespace Zorva
