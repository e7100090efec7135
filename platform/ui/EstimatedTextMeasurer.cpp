/*
 * Estimates the size of a text from character counts: it splits the text at newlines, wraps each
 * paragraph at spaces, and keeps the widest line and the number of lines. The font weight plays no
 * part.
 */
#include "platform/ui/EstimatedTextMeasurer.h"

#include <algorithm>
#include <vector>

namespace Zorva {

namespace {

// Counts the bytes that do not continue a UTF-8 sequence, so a two-byte letter counts once.
size_t CountCharacters(std::string_view utf8) {
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

Vector2 EstimatedTextMeasurer::Measure(std::string_view text, FontFamily family, FontWeight, float size,
                                       float maxWidth) const {
    if (text.empty())
        return {0, 0};
    const float advance = size * (family == FontFamily::Icons ? 1.0f : CharacterWidth);
    const float space = advance;
    float widest = 0;
    int lines = 0;
    // Each paragraph on its own lines; words go on a line while they fit.
    size_t start = 0;
    // The equality lets a final newline open one more, empty line: "a\n" measures two lines high.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        float line = 0;
        bool empty = true;
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t gap = paragraph.find(' ', at);
            std::string_view word = paragraph.substr(at, gap == std::string_view::npos ? gap : gap - at);
            float width = float(CountCharacters(word)) * advance;
            // At size 20 a character is 11 wide, so "ab cd" needs 55 and wraps at a maxWidth of
            // 50. A longer word is not split and may exceed maxWidth; zero or less turns wrapping
            // off.
            if (!empty && maxWidth > 0 && line + space + width > maxWidth) {
                widest = std::max(widest, line);
                ++lines;
                line = width;
            } else {
                line += (empty ? 0 : space) + width;
            }
            empty = false;
            if (gap == std::string_view::npos)
                break;
            at = gap + 1;
        }
        widest = std::max(widest, line);
        ++lines;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return {widest, float(lines) * size * LineHeight};
}

} // namespace Zorva
