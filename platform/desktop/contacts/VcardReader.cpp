/*
 * Turns vCard text into contacts in stages, each feeding the next. Read has LogicalLines join
 * folded and soft-broken lines, has ParseLine split each into name, parameters and value, and
 * collects the lines between BEGIN and END. At END, ReadCard makes a contact of them, decoding
 * each value through TextValue before its escapes are undone. The helpers keep no state between
 * calls; Read alone tracks the current card, its number and why it is malformed. A card that fails
 * adds its reason to Skipped, and reading goes on with the next one.
 */
#include "platform/desktop/contacts/VcardReader.h"

#include "platform/base/HexDigit.h"
#include "platform/base/TextBlanks.h"
#include "platform/base/TextCase.h"

#include <optional>

namespace Zorva {

namespace {

// One content line: "group.NAME;PARAM=a,b;FLAG:value", unfolded.
struct ContentLine {
    std::string Name;                                            // upper case, without its group
    std::vector<std::pair<std::string, std::string>> Parameters; // names upper case
    std::string Value;

    // The name must be passed in upper case, because ParseLine stores names that way. A missing
    // parameter and an empty one both give an empty string.
    std::string Parameter(std::string_view name) const {
        for (const auto& [key, value] : Parameters)
            if (key == name)
                return value;
        return {};
    }
    // Finds a flag written bare, which ParseLine stores under an empty name, as well as one
    // written as a parameter's name. "TEL;CELL:" holds the pair ("", "CELL"), so asking for "cell"
    // gives true.
    bool HasFlag(std::string_view flag) const {
        for (const auto& [key, value] : Parameters)
            if ((key.empty() && EqualsIgnoreCase(value, flag)) || EqualsIgnoreCase(key, flag))
                return true;
        return false;
    }
};

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

// Splits the text into physical lines (CRLF, LF or CR).
std::vector<std::string_view> PhysicalLines(std::string_view text) {
    // The views point into text and hold only as long as it does.
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            // CRLF counts as one break; otherwise its LF would add an empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Searches everything before the colon, so "ENCODING=QUOTED-PRINTABLE" and the bare flag both
// match. A line with no colon is searched whole.
bool IsQuotedPrintable(std::string_view line) {
    // The parameters come before the first colon.
    auto colon = line.find(':');
    std::string head = Upper(line.substr(0, colon));
    return head.find("QUOTED-PRINTABLE") != std::string::npos;
}

// Logical lines: a line starting with a blank or a tab continues the one before; a quoted-printable
// value ending in "=" continues on the next line.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines;
    bool softBreak = false;
    for (std::string_view line : PhysicalLines(text)) {
        // The soft break is tested before folding: the next line belongs to the value whole, so a
        // blank at its start stays part of the text.
        if (!lines.empty() && softBreak) {
            lines.back().pop_back(); // the "="
            lines.back().append(line);
        } else if (!lines.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            // Only the one blank that marks the fold is dropped: "FN:Ana" followed by a line of
            // two blanks and "Lima" gives "FN:Ana Lima".
            lines.back().append(line.substr(1));
        } else if (!line.empty()) {
            lines.emplace_back(line);
        } else {
            softBreak = false;
            continue;
        }
        // A longer line makes its card malformed; it is not kept whole.
        if (lines.back().size() > VcardReader::MaxLineBytes)
            lines.back().resize(VcardReader::MaxLineBytes);
        // Judged on the joined line, whose beginning holds the parameters; a continuation alone
        // would not show that the value is quoted-printable. back() needs a non-empty line, which
        // the match on the left ensures.
        softBreak = IsQuotedPrintable(lines.back()) && lines.back().back() == '=';
    }
    return lines;
}

// Splits at the first unquoted colon, then splits what precedes it at unquoted semicolons. The
// line item1.TEL;TYPE="a:b";CELL:123 gives the name TEL, the parameters (TYPE, a:b) and (empty,
// CELL), and the value 123. There is no result without such a colon, as when a quote is never
// closed, or when the name is empty.
std::optional<ContentLine> ParseLine(const std::string& line) {
    // The name and parameters end at the first colon outside double quotes.
    bool quoted = false;
    size_t colon = std::string::npos;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string::npos || colon == 0)
        return std::nullopt;
    ContentLine out;
    out.Value = line.substr(colon + 1);
    std::string_view head(line.data(), colon);
    std::vector<std::string_view> parts;
    size_t start = 0;
    quoted = false;
    // Goes one step past the end so that the last part is added like the others; parts therefore
    // has at least one element for front() below.
    for (size_t i = 0; i <= head.size(); ++i) {
        if (i < head.size() && head[i] == '"')
            quoted = !quoted;
        if (i == head.size() || (head[i] == ';' && !quoted)) {
            parts.push_back(head.substr(start, i - start));
            start = i + 1;
        }
    }
    std::string_view name = parts.front();
    if (auto dot = name.rfind('.'); dot != std::string_view::npos)
        name = name.substr(dot + 1);
    if (name.empty())
        return std::nullopt;
    out.Name = Upper(name);
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        auto equals = part.find('=');
        if (equals == std::string_view::npos) {
            out.Parameters.emplace_back("", std::string(part)); // a 2.1 flag: "TEL;CELL:"
        } else {
            std::string value(part.substr(equals + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            out.Parameters.emplace_back(Upper(part.substr(0, equals)), std::move(value));
        }
    }
    return out;
}

// Turns "=C3=A9" into the two bytes C3 A9. An "=" without two hex digits after it is kept as it
// stands rather than failing the value.
std::string DecodeQuotedPrintable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size()) {
            int high = HexDigitValue(text[i + 1]), low = HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// A Latin-1 byte is the code point of its character, so one from 0x80 up becomes two bytes: 0xE9
// gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // extra is how many bytes must follow the lead byte; 9 marks a byte that cannot lead, such
        // as a stray continuation byte.
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
        // 0xC0 and 0xC1 could only begin overlong forms, and nothing above 0xF4 begins a Unicode
        // character. The last test refuses a sequence cut off by the end of the text: with 0xC3 as
        // the final byte, 1 <= 1 holds.
        if (extra == 9 || c == 0xC0 || c == 0xC1 || c > 0xF4 || text.size() - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// The components of a structured value ("Lima;Ana;;;"), with the escapes undone.
std::vector<std::string> Components(std::string_view value, char separator) {
    // Starts with one empty component, so ReadCard can take parts[0] even from an empty value.
    // "Lima;Ana;;;" gives five components, the last three empty.
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // The escaped character is consumed here, so an escaped separator joins the component
        // instead of ending it. A backslash at the very end has nothing to escape and is kept.
        if (c == '\\' && i + 1 < value.size()) {
            char next = value[++i];
            parts.back().push_back(next == 'n' || next == 'N' ? '\n' : next);
        } else if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    return parts;
}

// With NUL as the separator, semicolons stay in the text; whatever follows a NUL in the value is
// left out.
std::string Unescaped(std::string_view value) {
    return Components(value, '\0').front();
}

// The value of a line as UTF-8 text, or none when it cannot be read.
std::optional<std::string> TextValue(const ContentLine& line) {
    std::string value = line.Value;
    // Decoding comes before the charset conversion because the encoded bytes are in that charset:
    // "=E9" with CHARSET=ISO-8859-1 becomes 0xE9, then 0xC3 0xA9.
    if (EqualsIgnoreCase(line.Parameter("ENCODING"), "QUOTED-PRINTABLE") || line.HasFlag("QUOTED-PRINTABLE"))
        value = DecodeQuotedPrintable(value);
    std::string charset = Upper(line.Parameter("CHARSET"));
    if (charset == "ISO-8859-1" || charset == "LATIN1" || charset == "WINDOWS-1252")
        value = Latin1ToUtf8(value);
    if (!IsUtf8(value))
        return std::nullopt;
    return value;
}

// Everything before the last blank, and the last word.
std::pair<std::string, std::string> SplitFormattedName(const std::string& name) {
    // "Ana Maria Lima" gives "Ana Maria" and "Lima"; a single word becomes the first name, with an
    // empty last name.
    std::string trimmed = TrimBlanks(name);
    auto blank = trimmed.find_last_of(" \t");
    if (blank == std::string::npos)
        return {trimmed, ""};
    return {TrimBlanks(trimmed.substr(0, blank)), trimmed.substr(blank + 1)};
}

// The card of these lines (BEGIN to END, both excluded), or why not.
std::optional<AddressBookContact> ReadCard(const std::vector<ContentLine>& lines, std::string& why) {
    AddressBookContact contact;
    std::optional<std::string> formatted;
    bool hasName = false;
    size_t values = 0;
    for (const ContentLine& line : lines) {
        if (line.Name != "N" && line.Name != "FN" && line.Name != "TEL" && line.Name != "EMAIL")
            continue;
        // Lines with other names were passed over above and do not count. With the limit at 64,
        // the 65th value refuses the whole card.
        if (++values > VcardReader::MaxValuesPerCard) {
            why = "too many values";
            return std::nullopt;
        }
        std::optional<std::string> value = TextValue(line);
        if (!value) {
            why = line.Name + " is not UTF-8";
            return std::nullopt;
        }
        if (line.Name == "N") {
            std::vector<std::string> parts = Components(*value, ';');
            contact.LastName = TrimBlanks(parts[0]);
            contact.FirstName = parts.size() > 1 ? TrimBlanks(parts[1]) : "";
            hasName = true;
        } else if (line.Name == "FN") {
            // Kept aside because FN may come before or after N; whether it is needed is known only
            // after the last line.
            formatted = Unescaped(*value);
        } else if (line.Name == "TEL") {
            std::string number = TrimBlanks(Unescaped(*value));
            if (number.size() > 4 && EqualsIgnoreCase(std::string_view(number).substr(0, 4), "tel:"))
                number = number.substr(4);
            // "tel:+1-555-0100;ext=12" has lost its scheme by now and ends up as "+1-555-0100".
            if (auto semicolon = number.find(";ext="); semicolon != std::string::npos)
                number = number.substr(0, semicolon);
            if (!number.empty())
                contact.PhoneNumbers.push_back(number);
        } else {
            std::string address = TrimBlanks(Unescaped(*value));
            if (address.size() > 7 && EqualsIgnoreCase(std::string_view(address).substr(0, 7), "mailto:"))
                address = address.substr(7);
            if (!address.empty())
                contact.EmailAddresses.push_back(address);
        }
    }
    // An N that is present but blank, such as ";;;;", also falls back to FN.
    if ((!hasName || (contact.FirstName.empty() && contact.LastName.empty())) && formatted) {
        auto [first, last] = SplitFormattedName(*formatted);
        contact.FirstName = first;
        contact.LastName = last;
    }
    if (contact.FirstName.empty() && contact.LastName.empty() && contact.PhoneNumbers.empty() &&
        contact.EmailAddresses.empty()) {
        why = "nothing to show";
        return std::nullopt;
    }
    return contact;
}

} // namespace

VcardReader::Result VcardReader::Read(std::string_view text) {
    Result result;
    std::vector<std::string> lines = LogicalLines(text);
    int cardNumber = 0;
    bool inCard = false;
    bool broken = false;
    std::string why;
    std::vector<ContentLine> card;
    // Uses cardNumber as it stands at the call, so a card left open must be reported before the
    // next BEGIN raises the number.
    auto skip = [&](const std::string& reason) {
        result.Skipped.push_back("card " + std::to_string(cardNumber) + ": " + reason);
    };
    for (const std::string& raw : lines) {
        std::optional<ContentLine> line = ParseLine(raw);
        bool begins = line && line->Name == "BEGIN" && EqualsIgnoreCase(TrimBlanks(line->Value), "VCARD");
        bool ends = line && line->Name == "END" && EqualsIgnoreCase(TrimBlanks(line->Value), "VCARD");
        if (begins) {
            if (inCard)
                skip("no END");
            ++cardNumber;
            inCard = true;
            broken = false;
            why.clear();
            card.clear();
            continue;
        }
        if (!inCard) {
            if (ends) {
                ++cardNumber;
                skip("END without BEGIN");
            }
            continue; // text between cards is ignored
        }
        if (ends) {
            inCard = false;
            if (broken) {
                skip(why);
                continue;
            }
            if (std::optional<AddressBookContact> contact = ReadCard(card, why))
                result.Contacts.push_back(std::move(*contact));
            else
                skip(why);
            continue;
        }
        if (!line) {
            // The first reason is kept. The card stays open until its END, where it is reported.
            if (!broken)
                why = "a line without a value";
            broken = true;
            continue;
        }
        // LogicalLines cuts a longer line to exactly MaxLineBytes, so equality is how a cut line
        // shows; a plain greater-than would never hold.
        if (raw.size() >= MaxLineBytes && !broken) {
            why = "a line too long";
            broken = true;
        }
        card.push_back(std::move(*line));
    }
    // When the text stops inside a card, no later BEGIN or END is left to report it.
    if (inCard)
        skip("no END");
    return result;
}

} // namespace Zorva
