#pragma once

#include <string>

namespace Zorva {

class Localisation;

// Sets the language the app starts in: the one asked for with --language (a name or a code), else
// the desktop locale's. False with a reason when the asked-for language has no texts.
bool ChooseStartLanguage(Localisation& texts, const std::string& requested, std::string& error);

} // namespace Zorva
