/*
 * Builds the ordered settings an institution's app starts with and turns them into JSON. Build
 * goes from general to specific, and all its writes pass through Set, so a stored setting can
 * override an operation's address or the service key.
 */
#include "service/SettingsDictionary.h"

#include "service/OperationTable.h"
#include "service/ServiceKeyCodec.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

constexpr std::string_view BasePlaceholder = "{Base}";

// Replaces in place, so an overridden key keeps its original position; unknown keys go to the end.
void Set(SettingsDictionary::Entries& entries, const std::string& key, std::string value) {
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(key, std::move(value));
}

} // namespace

std::string SettingsDictionary::ExpandBase(std::string_view value, std::string_view baseUrl) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = value.find(BasePlaceholder); at != std::string_view::npos;
         at = value.find(BasePlaceholder, from)) {
        out.append(value.substr(from, at - from));
        out.append(baseUrl);
        from = at + BasePlaceholder.size();
    }
    out.append(value.substr(from));
    return out;
}

SettingsDictionary::Entries SettingsDictionary::Build(const Institution& institution, const Entries& stored,
                                                      const OperationTable& operations,
                                                      std::string_view baseUrl) {
    Entries entries;
    for (const Operation& operation : operations.All()) {
        if (operation.IsListedInSettings) {
            Set(entries, operation.Name, std::string(baseUrl) + "/api/" + operation.Name);
        }
    }
    Set(entries, "AzureServiceKey", ServiceKeyCodec::Encode(institution.ServiceKey, institution.KeyShift));
    for (const auto& [key, value] : stored) {
        Set(entries, key, ExpandBase(value, baseUrl));
    }
    return entries;
}

std::string SettingsDictionary::ToJson(const Entries& entries) {
    // The ordered variant keeps insertion order; plain nlohmann::json would sort the keys.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries) {
        object[key] = value;
    }
    return object.dump();
}

} // namespace Zorva::Service
