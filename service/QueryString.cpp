/*
 * Splits the query of a request target into a map of decoded names and values. Parse takes the
 * part after the first "?" up to a "#" and separates it into pairs; only then does it decode each
 * name and value, so an escaped "&" or "=" stays part of its text. Malformed escapes are kept as
 * text rather than refused.
 */
#include "service/QueryString.h"

namespace Zorva::Service {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string QueryString::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both hex digits must lie inside the text. Decoded output is not scanned again: "%2541"
        // gives "%41".
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::map<std::string, std::string> QueryString::Parse(std::string_view target) {
    std::map<std::string, std::string> out;
    const std::size_t start = target.find('?');
    if (start == std::string_view::npos) {
        return out;
    }
    std::string_view rest = target.substr(start + 1);
    if (const std::size_t fragment = rest.find('#'); fragment != std::string_view::npos) {
        rest = rest.substr(0, fragment);
    }
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("&?");
        const std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        // Only the first "=" separates: the value may hold more of them.
        const std::size_t equals = pair.find('=');
        std::string name = Decode(pair.substr(0, equals));
        // A name without "=" gets an empty value, the same as one with nothing after it.
        std::string value =
            equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
        out.emplace(std::move(name), std::move(value));
    }
    return out;
}

} // namespace Zorva::Service
