#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva {

// One automation command: its words, with "double quoted" words kept whole (inside quotes \" is
// a quote, \\ a backslash, \n a line break and \t a tab). Blank lines and lines starting with '#' hold no
// command.
struct ScriptLine {
    int Number = 0;
    std::string Text;
    std::vector<std::string> Words;

    // Nothing for a blank or comment line; error is set when the quotes do not close.
    static std::optional<ScriptLine> Parse(int number, std::string_view text, std::string& error);
};

} // namespace Zorva
