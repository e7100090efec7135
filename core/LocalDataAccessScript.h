#pragma once

#include "platform/engine/Component.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/NullableString.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Zorva {

class IKeyValueStore;
class IKeyStore;

// The typed preference layer over the platform's key-value store. Strings are stored as they
// are, numbers as decimal text, bools as "1"/"0", everything else as JSON through its JsonCodec
// (records instantiate theirs; see JsonCodec.h). Entries that hold access codes or tokens are
// sealed by the key store; callers never see the difference.
class LocalDataAccessScript : public Component {
public:
    template <typename T>
    T GetPreference(std::string_view key) const {
        return GetPreference<T>(key, T{});
    }

    // The stored value decoded as T, or the default when the key is absent. Text that does not
    // decode as T also gives the default (with one log line).
    template <typename T>
    T GetPreference(std::string_view key, T defaultValue) const {
        std::optional<std::string> text = ReadText(key);
        if (!text)
            return defaultValue;
        return Decode<T>(key, *text, std::move(defaultValue));
    }

    template <typename T>
    void SetPreference(std::string_view key, const T& value) {
        WriteText(key, Encode(value));
    }
    void SetPreference(std::string_view key, const char* value) { WriteText(key, value ? value : ""); }

    void DeletePreference(std::string_view key);
    // Every key written in this run that the store still has, with its stored text, as a JSON
    // object in the order of first write; the sealed entries are left out.
    std::string GetAllPreferences() const;

    // The five entries kept sealed: "AccessToken", "AzureServiceKey", "AzureInstituteToken",
    // "TempAccountCode", "Account".
    static bool IsSealedKey(std::string_view key);

    // The stored text (opened when sealed), or nothing.
    std::optional<std::string> ReadText(std::string_view key) const;
    void WriteText(std::string_view key, std::string_view text);

private:
    template <typename T>
    static std::string Encode(const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, NullableString>) {
            return value.Text(); // a text entry: null is stored as ""
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "1" : "0";
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        } else {
            return EncodeJson(value);
        }
    }

    template <typename T>
    T Decode(std::string_view key, const std::string& text, T fallback) const {
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, NullableString>) {
            return T(text);
        } else if constexpr (std::is_same_v<T, bool>) {
            // A 32-bit integer above 0 is true; anything that is not an integer is false.
            int64_t number = 0;
            return ReadInteger(text, number) && std::in_range<int32_t>(number) && number > 0;
        } else if constexpr (std::is_integral_v<T>) {
            // Blanks around the number and a sign are allowed (" 1", "+1", "1 ").
            int64_t number = 0;
            if (ReadInteger(text, number) && std::in_range<T>(number))
                return static_cast<T>(number);
            ReportUndecodable(key, "a number");
            return fallback;
        } else if constexpr (std::is_floating_point_v<T>) {
            T number{};
            auto result = std::from_chars(text.data(), text.data() + text.size(), number);
            if (result.ec == std::errc() && result.ptr == text.data() + text.size())
                return number;
            ReportUndecodable(key, "a number");
            return fallback;
        } else {
            T value{};
            if (DecodeJson(text, value))
                return value;
            ReportUndecodable(key, "the expected record");
            return fallback;
        }
    }

    // An integer in the JSON layer's text form (blanks around it, one sign).
    static bool ReadInteger(std::string_view text, int64_t& out);
    void ReportUndecodable(std::string_view key, std::string_view expected) const;
    IKeyValueStore& Store() const;
    IKeyStore& Keys() const;

    // Hashes a key given as any kind of text, so a lookup makes no string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    // Keys written through SetPreference in this run, each once: a write among many keys costs one
    // hash lookup. _preferenceKeyOrder lists them in the order of first write (set nodes never move).
    std::unordered_set<std::string, KeyHash, std::equal_to<>> _preferenceKeys;
    std::vector<const std::string*> _preferenceKeyOrder;
    mutable std::set<std::string, std::less<>> _reported;
};

} // namespace Zorva
