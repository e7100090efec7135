#pragma once

#include <string>

namespace Zorva {

class GameObject;
class Text;

// What the membership tabs build alike.
namespace TabPieces {

// Makes the object a column that fills its place, with the tabs' margins.
void FillPlace(GameObject& column);
// A row with a muted label on the left (a term) and a value on the right; gives the value's text.
Text& MakeFactRow(GameObject& parent, const std::string& name, const std::string& labelTerm);

} // namespace TabPieces
} // namespace Zorva
