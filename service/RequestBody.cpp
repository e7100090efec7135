/*
 * Parses a JSON object once and hands out its members by type. Parse is the way in from text, and
 * each reader looks its member up through Member, which makes absent and null the same case.
 * Readers reset their output first, so a failed read leaves no value from an earlier use. Nested
 * objects become RequestBody values of their own, read in the same way.
 */
#include "service/RequestBody.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

// A list member: absent or null is an empty list; anything but an array, or an element `read`
// refuses, is false with `out` empty.
template <typename T, typename Read>
bool ReadList(const nlohmann::json* value, std::vector<T>& out, Read read) {
    out.clear();
    if (!value) {
        return true;
    }
    if (!value->is_array()) {
        return false;
    }
    for (const nlohmann::json& element : *value) {
        if (!read(element, out)) {
            // Drops the elements taken so far, so a caller never sees half a list.
            out.clear();
            return false;
        }
    }
    return true;
}

} // namespace

RequestBody::RequestBody(std::shared_ptr<const nlohmann::json> object) : _object(std::move(object)) {}

std::optional<RequestBody> RequestBody::Parse(const std::string& body) {
    // Parsed without exceptions, so broken text gives a discarded value. The shared pointer lets
    // copies of a RequestBody use one tree.
    auto object = std::make_shared<nlohmann::json>(nlohmann::json::parse(body, nullptr, false));
    if (object->is_discarded() || !object->is_object()) {
        return std::nullopt;
    }
    return RequestBody(std::move(object));
}

// The pointer leads into the tree held by _object and is valid only as long as that tree is.
const nlohmann::json* RequestBody::Member(const char* name) const {
    auto it = _object->find(name);
    return it == _object->end() || it->is_null() ? nullptr : &*it;
}

bool RequestBody::Text(const char* name, std::string& out) const {
    out.clear();
    const nlohmann::json* value = Member(name);
    if (!value) {
        return true;
    }
    if (!value->is_string()) {
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool RequestBody::Number(const char* name, std::optional<int>& out) const {
    out.reset();
    const nlohmann::json* value = Member(name);
    if (!value) {
        return true;
    }
    if (!value->is_number_integer()) {
        return false;
    }
    // The library keeps parsed non-negative integers as unsigned. Read as long long,
    // 18446744073709551615 would become -1 and pass the range test, so these values are compared
    // unsigned.
    if (value->is_number_unsigned()) {
        const auto number = value->get<unsigned long long>();
        if (number > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    const auto number = value->get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

// One element of another type refuses the whole list: ["a", null] is false with `out` empty.
bool RequestBody::Texts(const char* name, std::vector<std::string>& out) const {
    return ReadList(Member(name), out, [](const nlohmann::json& element, auto& list) {
        if (!element.is_string()) {
            return false;
        }
        list.push_back(element.get<std::string>());
        return true;
    });
}

bool RequestBody::Objects(const char* name, std::vector<RequestBody>& out) const {
    return ReadList(Member(name), out, [](const nlohmann::json& element, auto& list) {
        if (!element.is_object()) {
            return false;
        }
        // Copies the element, so the new body does not depend on the lifetime of this one. The
        // cost grows with the size of the objects.
        list.push_back(RequestBody(std::make_shared<nlohmann::json>(element)));
        return true;
    });
}

bool RequestBody::Numbers(const char* name, std::vector<int>& out) const {
    return ReadList(Member(name), out, [](const nlohmann::json& element, auto& list) {
        if (!element.is_number_integer() || element < std::numeric_limits<int>::min() ||
            element > std::numeric_limits<int>::max()) {
            return false;
        }
        list.push_back(element.get<int>());
        return true;
    });
}

// False means a member of the wrong type, while true with an empty `out` means none was given;
// callers need to test both.
bool RequestBody::Object(const char* name, std::optional<RequestBody>& out) const {
    out.reset();
    const nlohmann::json* value = Member(name);
    if (!value) {
        return true;
    }
    if (!value->is_object()) {
        return false;
    }
    out = RequestBody(std::make_shared<nlohmann::json>(*value));
    return true;
}

} // namespace Zorva::Service
