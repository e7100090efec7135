/*
 * Damages a service answer in eight named ways, so that a test can hand each result to the code
 * that reads it. Garblings returns the list; a caller walks it, applies each function to an intact
 * answer and uses the name in its failure message. The functions keep no changing state between
 * calls and leave their input as it is, so one answer can serve the whole list. The last two
 * ignore the input.
 */
#pragma once

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace Zorva::Testing {

// Ways a service answer can arrive damaged, each with a name for the test's messages.
struct Garbling {
    const char* Name;
    std::function<std::string(const std::string&)> Apply;
};

inline std::vector<Garbling> Garblings() {
    // Member names in other letter cases, by turns all upper and all lower: still JSON, and still read
    // by the records.
    auto otherCase = [](const std::string& text) {
        std::string out = text;
        bool upper = true;
        size_t i = out.find('"');
        // Visits the quoted strings in turn, with i on the opening quote and end on the closing
        // one. {"Email":"a","Qty":1} becomes {"EMAIL":"a","qty":1}.
        while (i != std::string::npos) {
            size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. That step may pass the end of the text, hence the check by >= below.
            while (end < out.size() && out[end] != '"')
                end += out[end] == '\\' ? 2 : 1;
            if (end >= out.size())
                break;
            // A string directly followed by a colon is a name; values keep their case.
            if (end + 1 < out.size() && out[end + 1] == ':') { // a member name
                for (size_t k = i + 1; k < end; ++k) {
                    unsigned char c = static_cast<unsigned char>(out[k]);
                    out[k] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
                }
                upper = !upper;
            }
            i = out.find('"', end + 1);
        }
        return out;
    };
    return {
        {"member names in other cases", otherCase},
        {"cut short", [](const std::string& text) { return text.substr(0, text.size() * 2 / 3); }},
        {"inside a web page",
         [](const std::string& text) { return "<html><body>" + text + "</body></html>"; }},
        {"with something after it", [](const std::string& text) { return text + "\nAccessToken=" + text; }},
        {"every 37th byte a quote",
         [](const std::string& text) {
             std::string out = text;
             // Counting from 0, index 36 is the 37th byte.
             for (size_t i = 36; i < out.size(); i += 37)
                 out[i] = '"';
             return out;
         }},
        {"secrets as objects",
         [](const std::string& text) {
             std::string out;
             for (size_t i = 0; i < text.size(); ++i) {
                 // "…Token":"value" becomes "…Token":{"value":"value"}
                 static const std::string marker = "Token\":\"";
                 if (text.compare(i, marker.size(), marker) == 0) {
                     size_t end = text.find('"', i + marker.size());
                     if (end != std::string::npos) {
                         std::string value = text.substr(i + marker.size(), end - i - marker.size());
                         out += "Token\":{\"value\":\"" + value + "\"}";
                         // Leaves i on the value's closing quote; the loop's own increment then
                         // steps past it. A marker without a closing quote falls through and is
                         // copied as it stands.
                         i = end;
                         continue;
                     }
                 }
                 out += text[i];
             }
             return out;
         }},
        {"plain text", [](const std::string&) { return std::string("Service Unavailable"); }},
        {"empty", [](const std::string&) { return std::string(); }},
    };
}

} // namespace Zorva::Testing
