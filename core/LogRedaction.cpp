/*
 * Prepares URLs and JSON bodies for the log by leaving out codes, tokens and contact data and
 * cutting long texts. JSON goes through Redactor, which reads the input once and writes a compact
 * copy as it goes, asking the name tests at the end of the file what to do with each member.
 * Strings that hold JSON themselves get a nested Redactor, and other strings go through
 * StripCodes. RedactJsonText gives a bounded line with personal data masked, while
 * RedactJsonSecrets gives the whole text or nothing.
 */
#include "core/LogRedaction.h"

#include "platform/base/TextCase.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

namespace Zorva {

namespace {

constexpr std::string_view Hidden = "\"[hidden]\"";
// JSON texts inside strings are redacted this many levels deep; deeper ones are plain text.
constexpr int MaxNestedTexts = 2;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text with the value of every `code` query parameter removed.
std::string StripCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        out += c;
        ++i;
        // The character before the name must be '?' or '&', so "barcode=" is left alone. For
        // example "/a?code=xyz&b=1" becomes "/a?code=&b=1". At the end of the text substr(i, 5) is
        // empty and does not throw, since i equals the size at most.
        if ((c == '?' || c == '&') && EqualsIgnoreCase(text.substr(i, 5), "code=")) {
            out.append(text.substr(i, 5));
            i += 5;
            // A code ends where its parameter does, or at a blank (in a text that holds a URL).
            while (i < text.size() && text[i] != '&' && text[i] != '#' && !IsBlank(text[i]))
                ++i;
        }
    }
    return out;
}

// At most `limit` bytes of the text, not splitting a UTF-8 sequence.
std::string_view Prefix(std::string_view text, size_t limit) {
    if (text.size() <= limit)
        return text;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the cut moves back to the start of a
    // character. With limit 4 and three letters followed by a three-byte character, byte 4 is a
    // continuation byte and the cut becomes 3, leaving just the letters.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

// The text cut at the limit, with the size of the whole noted when it was cut.
std::string Bounded(std::string_view text, size_t wholeSize) {
    if (text.size() <= LoggedBodyLimit)
        return std::string(text);
    // The size comes from the caller because the text may already be shorter than the original
    // after redaction.
    return std::string(Prefix(text, LoggedBodyLimit)) + " [cut: " + std::to_string(wholeSize) +
           " bytes in all]";
}

// A cheap look at the first character that is not blank; whether the text really is JSON shows
// when the nested Redactor runs.
bool LooksLikeJsonText(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

// Re-writes a JSON text compactly with the secrets left out, until the output passes the limit.
class Redactor {
public:
    // Full means the output passed the limit and reading stopped there, so the rest of the input
    // has not been checked as JSON.
    enum class Outcome { Whole, Full, NotJson };

    // `limit`: the most of the output that is written (no limit: npos). `maskPersonal`: the person's
    // own contact data masked, as a log line shows it.
    Redactor(std::string_view text, int nesting, size_t limit = LoggedBodyLimit, bool maskPersonal = true)
        : _reader(text), _nesting(nesting), _limit(limit), _maskPersonal(maskPersonal) {}

    Outcome Run() {
        bool read = Value();
        // Tested before the read result, because running out of room also makes Value return false
        // and would otherwise look like a syntax error.
        if (_full)
            return Outcome::Full;
        return read && _reader.Finish() ? Outcome::Whole : Outcome::NotJson;
    }
    const std::string& Output() const { return _out; }

private:
    bool HasRoom() {
        // The test comes after text has been appended, so the output may exceed the limit by the
        // last piece and the caller has to cut it.
        _full = _limit != std::string_view::npos && _out.size() > _limit;
        return !_full;
    }

    bool Value() {
        if (!HasRoom())
            return false;
        switch (_reader.Peek()) {
        case JsonKind::Null:
            if (!_reader.ReadNull())
                return false;
            _out += "null";
            return true;
        case JsonKind::Bool: {
            bool value = false;
            if (!_reader.ReadBool(value))
                return false;
            _out += value ? "true" : "false";
            return true;
        }
        case JsonKind::Number: {
            JsonNumber number;
            if (!_reader.ReadNumber(number))
                return false;
            _out += number.Text;
            return true;
        }
        case JsonKind::String: {
            std::string_view text;
            if (!_reader.ReadStringView(text))
                return false;
            String(text);
            return HasRoom();
        }
        case JsonKind::Object:
            return Object();
        case JsonKind::Array:
            return Array();
        default:
            return _reader.Fail("not JSON");
        }
    }

    void String(std::string_view text) {
        if (_nesting < MaxNestedTexts && LooksLikeJsonText(text)) {
            // The nested run gets the whole limit, not what is left of it. If it ends as Full, its
            // output alone is longer than the limit, so the outer run stops as well at its next
            // HasRoom test.
            Redactor inner(text, _nesting + 1, _limit, _maskPersonal);
            if (inner.Run() != Outcome::NotJson) {
                JsonWriter::AppendString(_out, inner.Output());
                return;
            }
        }
        // Only what can still be logged is looked at; a `code` cut short loses its value too.
        size_t room = _limit == std::string_view::npos ? text.size() : _limit - _out.size() + 16;
        // Value has just made sure that _out is no longer than the limit, so the subtraction for
        // room cannot wrap. With a limit of 100 and 90 bytes written, at most 26 bytes are looked
        // at.
        JsonWriter::AppendString(_out, StripCodes(Prefix(text, room)));
    }

    bool Object() {
        if (!_reader.BeginObject())
            return false;
        _out += '{';
        bool first = true;
        std::string_view name;
        while (_reader.NextMember(name)) {
            if (!first)
                _out += ',';
            first = false;
            // These values are hidden whatever _maskPersonal says; that flag governs just the
            // personal names below.
            bool secret = IsSecretMemberName(name) || IsContactMemberName(name);
            // Masking applies to string values; an object, array or number under a personal name
            // goes through Value like any other.
            bool personal =
                _maskPersonal && !secret && IsPersonalMemberName(name) && _reader.Peek() == JsonKind::String;
            JsonWriter::AppendString(_out, name);
            _out += ':';
            // A null stays visible as null, so the log shows that the value was absent. Any other
            // kind, even an object, is skipped whole, which also moves the reader on to the next
            // member.
            if (secret && _reader.Peek() != JsonKind::Null) {
                if (!_reader.SkipValue())
                    return false;
                _out += Hidden;
            } else if (personal) {
                std::string text;
                if (!_reader.ReadString(text))
                    return false;
                JsonWriter::AppendString(_out, MaskPersonalText(text));
            } else if (!Value()) {
                return false;
            }
            if (!HasRoom())
                return false;
        }
        // NextMember returns false both at the closing brace and on an error; Failed tells the two
        // apart.
        if (_reader.Failed())
            return false;
        _out += '}';
        return true;
    }

    bool Array() {
        if (!_reader.BeginArray())
            return false;
        _out += '[';
        bool first = true;
        while (_reader.NextElement()) {
            if (!first)
                _out += ',';
            first = false;
            if (!Value())
                return false;
        }
        if (_reader.Failed())
            return false;
        _out += ']';
        return true;
    }

    JsonReader _reader;
    int _nesting;
    size_t _limit;
    bool _maskPersonal;
    std::string _out;
    bool _full = false;
};

} // namespace

std::string LimitLoggedText(std::string_view text) {
    return Bounded(text, text.size());
}

// The code values are removed before the length is tested, yet the size noted is that of the
// original URL. If 120 bytes shrink to 90 under a limit of 100, nothing is cut and no size is
// added.
std::string RedactUrl(std::string_view url) {
    return Bounded(StripCodes(url), url.size());
}

// Any name ending in "Token" counts, in any case, including "Token" itself, but "TokenType" does
// not. The size test comes first because the subtraction would wrap for a shorter name.
bool IsSecretMemberName(std::string_view name) {
    constexpr std::string_view suffix = "Token";
    return EqualsIgnoreCase(name, "AzureServiceKey") || EqualsIgnoreCase(name, "code") ||
           EqualsIgnoreCase(name, "ValidationCode") ||
           (name.size() >= suffix.size() &&
            EqualsIgnoreCase(name.substr(name.size() - suffix.size()), suffix));
}

bool IsContactMemberName(std::string_view name) {
    return EqualsIgnoreCase(name, "SharedDestination") || EqualsIgnoreCase(name, "SentToEmail") ||
           EqualsIgnoreCase(name, "SentToText");
}

// Whole names are compared, ignoring case, so a new personal field has to be added to this list to
// be masked.
bool IsPersonalMemberName(std::string_view name) {
    static constexpr std::string_view Names[] = {
        "Email",     "SenderEmail", "Username", "PhoneNumber", "UnformattedPhoneNumber",
        "FirstName", "MiddleName",  "LastName", "FullName",    "FullNameWithPrefixSuffix",
        "Birthday",  "Street1",     "Street2",  "Street3",     "Postal"};
    for (std::string_view personal : Names) {
        if (EqualsIgnoreCase(name, personal))
            return true;
    }
    return false;
}

std::string MaskPersonalText(std::string_view text) {
    if (text.empty())
        return {};
    // An e-mail address keeps its first letter and its domain, which is enough to tell accounts
    // apart in a log; anything else keeps its first character.
    const size_t at = text.find('@');
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    // The lead byte gives the length of the first UTF-8 character: 0xC3 means 2 bytes, 0xE2 means
    // 3, 0xF0 means 4. The min below keeps a sequence broken off at the end of the text within
    // bounds.
    const size_t first = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; // one character
    std::string masked(text.substr(0, std::min(first, text.size())));
    masked += "***";
    // "ab@c" becomes "a***@c", while a text starting with '@' becomes "@***" and loses the rest.
    if (at != std::string_view::npos && at > 0)
        masked += text.substr(at);
    return masked;
}

std::string RedactJsonText(std::string_view json, UnreadableBody unreadable) {
    if (json.empty())
        return {};
    Redactor redactor(json, 0);
    switch (redactor.Run()) {
    case Redactor::Outcome::Whole:
        return redactor.Output();
    case Redactor::Outcome::Full:
        // A Full output is longer than the limit, so this cuts it and adds the size of the
        // original body.
        return Bounded(redactor.Output(), json.size());
    case Redactor::Outcome::NotJson:
        break;
    }
    std::string line = "[" + std::to_string(json.size()) + " bytes that do not read as JSON]";
    // The start shown is the redactor's own output up to the point where reading failed, not the
    // raw input, so members replaced up to there stay replaced.
    if (unreadable == UnreadableBody::SizeAndReadableStart && !redactor.Output().empty())
        line += " " + std::string(Prefix(redactor.Output(), LoggedBodyLimit)) + "...";
    return line;
}

std::string RedactJsonSecrets(std::string_view json) {
    // Without a limit HasRoom is always true, so Full cannot occur and the result is either the
    // complete text or, for input that is not JSON, an empty string. Personal names keep their
    // values here.
    Redactor redactor(json, 0, std::string_view::npos, false);
    if (redactor.Run() == Redactor::Outcome::Whole)
        return redactor.Output();
    return {};
}

} // namespace Zorva
