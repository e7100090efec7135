#pragma once

#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class Localisation;
class ScriptCommands;

// The automation's "language NAME|CODE", registered by whoever owns the texts: switches the
// language; the texts on screen follow at once.
void RegisterLanguageCommand(ScriptCommands& commands, Localisation& texts, LifeTokenPtr owner);

// Why a language asked for by name or code cannot be used, naming those there are.
std::string NoTextsInLanguage(const Localisation& texts, const std::string& requested);

} // namespace Zorva
