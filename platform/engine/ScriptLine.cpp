/*
 * Splits a script line into words separated by whitespace or wrapped in double quotes. Blank
 * lines, comment lines and broken lines all return no value; only a broken one leaves text in
 * error.
 */
#include "platform/engine/ScriptLine.h"

#include <cctype>

namespace Zorva {

std::optional<ScriptLine> ScriptLine::Parse(int number, std::string_view text, std::string& error) {
    error.clear();
    ScriptLine line;
    line.Number = number;
    line.Text = std::string(text);
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i >= text.size())
            break;
        // Only a line's first word can open a comment: in "tap #3" the # belongs to the second
        // word.
        if (line.Words.empty() && text[i] == '#')
            break;
        std::string word;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '\\' && i < text.size()) {
                    char escaped = text[i++];
                    // Any other escaped character stands for itself, so \" adds a quote without
                    // closing the word.
                    word += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "a quoted word is not closed";
                return std::nullopt;
            }
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
                word += text[i++];
        }
        // An empty pair of quotes still counts as a word.
        line.Words.push_back(std::move(word));
    }
    if (line.Words.empty())
        return std::nullopt;
    return line;
}

} // namespace Zorva
