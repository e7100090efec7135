#include "service/SeedData.h"

#include "service/SeedAccounts.h"
#include "service/ServiceKeyCodec.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

bool RequireString(const Json& object, const char* name, std::string& out, std::string& error) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        error = std::string("\"") + name + "\" must be a non-empty string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool RequireInt(const Json& object, const char* name, int& out, std::string& error) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) {
        error = std::string("\"") + name + "\" must be a whole number";
        return false;
    }
    out = it->get<int>();
    return true;
}

} // namespace

bool SeedData::Load(const std::filesystem::path& file, SeedData& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read seed file " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool SeedData::Parse(const std::string& text, SeedData& out, std::string& error) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto list = root.find("Institutions");
    if (list == root.end() || !list->is_array()) {
        error = "\"Institutions\" must be an array";
        return false;
    }
    SeedData result;
    std::set<int> ids;
    SeedAccounts accounts;
    for (const Json& item : *list) {
        if (!item.is_object()) {
            error = "every institution must be an object";
            return false;
        }
        SeedInstitution seed;
        Institution& r = seed.Record;
        if (!RequireInt(item, "AppClientId", r.Id, error) || !RequireString(item, "Name", r.Name, error) ||
            !RequireString(item, "InitialAccessCode", r.InitialAccessCode, error) ||
            !RequireString(item, "ServiceKey", r.ServiceKey, error) ||
            !RequireInt(item, "KeyShift", r.KeyShift, error)) {
            return false;
        }
        if (r.Id <= 0) {
            error = "\"AppClientId\" must be positive";
            return false;
        }
        if (!ids.insert(r.Id).second) {
            error = "institution " + std::to_string(r.Id) + " is listed twice";
            return false;
        }
        if (!ServiceKeyCodec::IsValidShift(r.KeyShift)) {
            error = "\"KeyShift\" must be between 1 and 25";
            return false;
        }
        if (auto settings = item.find("Settings"); settings != item.end()) {
            if (!settings->is_object()) {
                error = "\"Settings\" must be an object";
                return false;
            }
            for (const auto& [key, value] : settings->items()) {
                seed.Settings.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
            }
        }
        if (!accounts.Parse(item, r.Id, seed.Accounts, error)) {
            return false;
        }
        result.Institutions.push_back(std::move(seed));
    }
    out = std::move(result);
    return true;
}

} // namespace Zorva::Service
