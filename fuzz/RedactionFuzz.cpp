// Log redaction leaves no secret recoverable. A known secret is planted in any JSON text the
// fuzzer makes, under a secret member name in any letter case at any depth, and in the `code`
// query parameter of any URL; the redacted text must no longer contain it. An input is a byte
// choosing the name, four for its letter case, one for the URL separator, a length byte and that
// many bytes of path into the JSON, then the text.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "core/LogRedaction.h"
#include "platform/json/JsonValue.h"

#include <cctype>
#include <string>
#include <vector>

using namespace Zorva;
using Zorva::Fuzz::FuzzInput;
using Zorva::Fuzz::Printable;

namespace {

constexpr std::string_view Secret = "Zs3cr3tVa1ue";
constexpr const char* SecretNames[] = {"AzureServiceKey", "code",        "ValidationCode", "AccountToken",
                                       "AppToken",        "AccessToken", "Token",          "RefreshToken"};

// The name with the letters whose bit is set in upper case, the others in lower case.
std::string InLetterCase(std::string_view name, uint32_t bits) {
    std::string out(name);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        out[i] = static_cast<char>((bits >> (i % 32)) & 1 ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

// Walks down from the root, one input byte a level (bit 0: go on; the rest: which child), and
// plants the secret in the object or array reached.
void Plant(JsonValue& root, FuzzInput& path, const std::string& name) {
    JsonValue secret(std::string{Secret});
    if (!root.IsObject() && !root.IsArray()) {
        JsonValue holder = JsonValue::MakeObject();
        holder.Set(name, secret);
        root = JsonValue(JsonValue::Array{root, holder});
        return;
    }
    JsonValue* node = &root;
    for (uint8_t step = path.Byte(); step & 1; step = path.Byte()) {
        std::vector<JsonValue*> containers;
        if (node->IsObject()) {
            for (auto& member : node->AsObject())
                if (member.second.IsObject() || member.second.IsArray())
                    containers.push_back(&member.second);
        } else {
            for (auto& element : node->AsArray())
                if (element.IsObject() || element.IsArray())
                    containers.push_back(&element);
        }
        if (containers.empty())
            break;
        node = containers[(step >> 1) % containers.size()];
    }
    if (node->IsObject()) {
        node->Set(name, secret);
    } else {
        JsonValue holder = JsonValue::MakeObject();
        holder.Set(name, secret);
        node->PushBack(std::move(holder));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    // One statement each: the order of reads must not depend on the compiler.
    const char* canonical = SecretNames[input.Pick(std::size(SecretNames))];
    uint32_t letterCase = uint32_t(input.Int32());
    std::string name = InLetterCase(canonical, letterCase);
    char separator = input.Bool() ? '?' : '&';
    // The path to the planting place, then the text.
    std::string_view pathBytes = input.Text(input.Byte());
    FuzzInput path(reinterpret_cast<const uint8_t*>(pathBytes.data()), pathBytes.size());
    std::string_view text = input.Rest();
    if (text.find(Secret) != std::string_view::npos)
        return 0; // the text holds the secret of its own accord

    auto parsed = JsonValue::Parse(text);
    JsonValue value = parsed ? parsed.Value : JsonValue::MakeObject();
    Plant(value, path, name);
    std::string json = value.ToString();
    std::string redacted = RedactJsonText(json);
    ZORVA_FUZZ_CHECK(redacted.find(Secret) == std::string::npos,
                     "the secret under \"" + name + "\" survives: " + Printable(redacted));

    // The secret as the value of `code` somewhere in a URL: what follows it up to '&' or '#'
    // belongs to the value.
    size_t cut = text.size() / 2;
    std::string url = std::string(text.substr(0, cut)) + separator + "code=" + std::string(Secret) +
                      std::string(text.substr(cut));
    std::string redactedUrl = RedactUrl(url);
    ZORVA_FUZZ_CHECK(redactedUrl.find(Secret) == std::string::npos,
                     "the code survives in " + Printable(redactedUrl));
    return 0;
}
