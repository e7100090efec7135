#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace Zorva::Service {

// String members of a JSON request body.
class RequestFields {
public:
    // Fills each named string from the body: an absent or null member gives an empty string. False
    // when the body is not a JSON object or a named member is not a string.
    static bool Read(const std::string& body,
                     std::initializer_list<std::pair<const char*, std::string*>> fields);

    // Blanks at both ends removed.
    static std::string Trim(const std::string& text);
    // ASCII letters in lower case.
    static std::string Lower(std::string text);
    // Equal but for ASCII letter case.
    static bool EqualsIgnoringCase(const std::string& a, const std::string& b);
};

} // namespace Zorva::Service
