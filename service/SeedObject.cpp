/*
 * Reads typed members out of one JSON object and records the first problem in the SeedCheck that
 * the whole reading shares. Value is the common lookup, which takes null for absent; the readers
 * other than Bool go through it. A problem throws nothing, so a caller can read several members in
 * a row and test Ok afterwards. The JSON object and the check are held by reference and must
 * outlive the reader.
 */
#include "service/SeedObject.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

// A static array lets Array return a reference even when the member is absent or wrong.
const Json& EmptyArray() {
    static const Json empty = Json::array();
    return empty;
}

} // namespace

SeedObject::SeedObject(const Json& object, std::string where, SeedCheck& check)
    : _object(object), _where(std::move(where)), _check(check) {}

const Json* SeedObject::Value(const char* name) const {
    if (!_object.is_object()) {
        return nullptr;
    }
    auto it = _object.find(name);
    // The pointer leads into the JSON document and is valid as long as that is neither changed nor
    // destroyed.
    return it == _object.end() || it->is_null() ? nullptr : &*it;
}

int SeedObject::Int(const char* name) {
    const Json* value = Value(name);
    // The range is tested as long long before narrowing, so 2147483648 is refused instead of
    // wrapping. A number written 1.0 is a float to the parser and is refused too.
    if (!value || !value->is_number_integer() || value->get<long long>() < 0 ||
        value->get<long long>() > 2147483647LL) {
        Fail(name, "must be a whole number from 0");
        return 0;
    }
    return value->get<int>();
}

int SeedObject::Id(const char* name) {
    const int value = Int(name);
    // Int accepts zero, so it is turned down here.
    if (Ok() && value <= 0) {
        Fail(name, "must be positive");
    }
    return value;
}

std::optional<int> SeedObject::OptionalInt(const char* name) {
    if (!Value(name)) {
        return std::nullopt;
    }
    return Int(name);
}

bool SeedObject::Bool(const char* name, bool absent) {
    // The lookup bypasses Value, so an explicit null counts as present and is refused, unlike in
    // the optional readers. A wrong type gives false even when `absent` is true.
    auto it = _object.find(name);
    if (it == _object.end()) {
        return absent;
    }
    if (!it->is_boolean()) {
        Fail(name, "must be true or false");
        return false;
    }
    return it->get<bool>();
}

std::optional<std::string> SeedObject::OptionalString(const char* name) {
    const Json* value = Value(name);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        Fail(name, "must be a string");
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::string SeedObject::String(const char* name) {
    std::optional<std::string> value = OptionalString(name);
    // A missing member and an empty one get the same message. For a wrong type OptionalString has
    // already recorded its own, which stays.
    if (Ok() && (!value || value->empty())) {
        Fail(name, "must be a non-empty string");
    }
    return value.value_or("");
}

std::string SeedObject::Date(const char* name) {
    std::string value = String(name);
    if (Ok() && !IsDate(value)) {
        Fail(name, "must be a date written YYYY-MM-DD");
    }
    return value;
}

std::optional<std::string> SeedObject::OptionalDate(const char* name) {
    std::optional<std::string> value = OptionalString(name);
    // An empty string counts as present and fails as a date; leaving the member out is the way to
    // give none.
    if (Ok() && value && !IsDate(*value)) {
        Fail(name, "must be a date written YYYY-MM-DD");
    }
    return value;
}

const Json& SeedObject::Array(const char* name) {
    const Json* value = Value(name);
    if (!value) {
        return EmptyArray();
    }
    if (!value->is_array()) {
        Fail(name, "must be an array");
        return EmptyArray();
    }
    // Elements are checked before the array is handed out, so callers can iterate over objects
    // without testing each. One bad element gives an empty array, not a shortened one.
    for (const Json& element : *value) {
        if (!element.is_object()) {
            Fail(name, "must hold objects");
            return EmptyArray();
        }
    }
    return *value;
}

std::vector<int> SeedObject::Ids(const char* name) {
    std::vector<int> ids;
    const Json* value = Value(name);
    if (!value) {
        return ids;
    }
    if (!value->is_array()) {
        Fail(name, "must be an array");
        return ids;
    }
    for (const Json& element : *value) {
        if (!element.is_number_integer() || element.get<long long>() <= 0 ||
            element.get<long long>() > 2147483647LL) {
            Fail(name, "must hold positive whole numbers");
            return {};
        }
        ids.push_back(element.get<int>());
    }
    return ids;
}

const Json* SeedObject::Object(const char* name, bool required) {
    const Json* value = Value(name);
    if (!value) {
        if (required) {
            Fail(name, "must be an object");
        }
        return nullptr;
    }
    if (!value->is_object()) {
        Fail(name, "must be an object");
        return nullptr;
    }
    return value;
}

void SeedObject::Claim(const std::string& kind, int id, const char* name) {
    // Ok comes first, so nothing is claimed once a problem is recorded. Kinds have separate sets:
    // an account and a contact may share the number 5.
    if (Ok() && !_check.Ids[kind].insert(id).second) {
        Fail(name, std::to_string(id) + " is used twice");
    }
}

void SeedObject::Claim(const std::string& kind, const std::string& text, const char* name) {
    if (Ok() && !_check.Texts[kind].insert(text).second) {
        Fail(name, "\"" + text + "\" is used twice");
    }
}

void SeedObject::Fail(const std::string& name, const std::string& problem) {
    // The first problem is kept because later ones may merely follow from it. A message reads:
    // account 5: "ContactId" must be positive.
    if (Ok()) {
        _check.Error = _where + ": \"" + name + "\" " + problem;
    }
}

bool SeedObject::IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    // Testing for digits first keeps std::stoi from throwing, and from accepting a sign or a blank
    // such as "+1".
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    if (year < 1 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month was checked above because it indexes the table. February of 2000 gets 28 + 1 = 29
    // days, while 1900, divisible by 100 but not by 400, stays at 28.
    return day <= Days[month - 1] + (month == 2 && leap ? 1 : 0);
}

} // namespace Zorva::Service
