/*
 * Reads several text members of a JSON body in one call, and trims, lowers and compares texts by
 * ASCII rules.
 */
#include "service/RequestFields.h"

#include "service/RequestBody.h"

namespace Zorva::Service {

bool RequestFields::Read(const std::string& body,
                         std::initializer_list<std::pair<const char*, std::string*>> fields) {
    const std::optional<RequestBody> object = RequestBody::Parse(body);
    if (!object) {
        return false;
    }
    // Stops at the first member that is not a text, with the earlier outputs already filled, so
    // callers should use none of them after false.
    for (const auto& [name, out] : fields) {
        if (!object->Text(name, *out)) {
            return false;
        }
    }
    return true;
}

std::string RequestFields::Trim(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    // For "  ab " first is 2 and the last non-blank is 3, so the length is 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string RequestFields::Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool RequestFields::EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && Lower(a) == Lower(b);
}

} // namespace Zorva::Service
