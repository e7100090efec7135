#include "core/LogRedaction.h"

#include "core/TextCase.h"
#include "platform/json/JsonValue.h"

namespace Zorva {

std::string RedactUrl(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    size_t i = 0;
    while (i < url.size()) {
        char c = url[i];
        out += c;
        ++i;
        if ((c == '?' || c == '&') && url.substr(i, 5) == "code=") {
            out += "code=";
            i += 5;
            while (i < url.size() && url[i] != '&' && url[i] != '#')
                ++i;
        }
    }
    return out;
}

bool IsSecretMemberName(std::string_view name) {
    // Records read member names in any letter case, so the names match in any case too.
    constexpr std::string_view suffix = "Token";
    return EqualsIgnoreCase(name, "AzureServiceKey") || EqualsIgnoreCase(name, "code") ||
           EqualsIgnoreCase(name, "ValidationCode") ||
           (name.size() >= suffix.size() &&
            EqualsIgnoreCase(name.substr(name.size() - suffix.size()), suffix));
}

namespace {

bool Redact(JsonValue& value) {
    bool changed = false;
    if (value.IsObject()) {
        for (auto& [name, member] : value.AsObject()) {
            if (IsSecretMemberName(name) && !member.IsNull()) {
                member = JsonValue("[hidden]");
                changed = true;
            } else {
                changed |= Redact(member);
            }
        }
    } else if (value.IsArray()) {
        for (auto& element : value.AsArray())
            changed |= Redact(element);
    }
    return changed;
}

} // namespace

std::string RedactJsonText(std::string_view json) {
    // As deep as the JSON layer reads at all, so no nesting hides a secret.
    auto parsed = JsonValue::Parse(json, JsonValue::MaxDepthLimit);
    if (!parsed)
        return std::string(json);
    // Unchanged texts are logged exactly as received.
    return Redact(parsed.Value) ? parsed.Value.ToString() : std::string(json);
}

} // namespace Zorva
