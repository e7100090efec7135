#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zorva::Service {

// What the reading of one seed file shares: the first problem found and the ids claimed so far.
struct SeedCheck {
    // Empty while all is well; then "<where>: \"<member>\" <problem>".
    std::string Error;
    // Ids already used, per kind of record ("account", "contact", ...).
    std::map<std::string, std::set<int>, std::less<>> Ids;
    // Texts already used, per kind ("barcode", ...).
    std::map<std::string, std::set<std::string>, std::less<>> Texts;

    bool Ok() const { return Error.empty(); }
};

// Reads the members of one object of a seed file strictly: each read names the member in the first
// problem it finds, prefixed with where the object is ("account 10001", "contact 20001 phone").
// Once a problem is recorded, further reads return defaults and record nothing.
class SeedObject {
public:
    SeedObject(const nlohmann::ordered_json& object, std::string where, SeedCheck& check);

    bool Ok() const { return _check.Ok(); }
    const std::string& Where() const { return _where; }
    void SetWhere(std::string where) { _where = std::move(where); }
    SeedCheck& Check() const { return _check; }

    // A whole number from 0.
    int Int(const char* name);
    // A positive whole number.
    int Id(const char* name);
    // Absent or null: none.
    std::optional<int> OptionalInt(const char* name);
    // Absent: `absent`.
    bool Bool(const char* name, bool absent = false);
    // An array of positive whole numbers under `name` (absent or null: none).
    std::vector<int> Ids(const char* name);
    std::optional<std::string> OptionalString(const char* name);
    // A non-empty string.
    std::string String(const char* name);
    // A real calendar date written "YYYY-MM-DD".
    std::string Date(const char* name);
    std::optional<std::string> OptionalDate(const char* name);
    // The array of objects under `name` (absent or null: an empty one).
    const nlohmann::ordered_json& Array(const char* name);
    // The object under `name`; null when absent (a problem when `required`).
    const nlohmann::ordered_json* Object(const char* name, bool required);
    // The value under `name` when it is present and not null.
    const nlohmann::ordered_json* Value(const char* name) const;

    // Claims an id of a kind for the whole file; a problem when it is claimed already.
    void Claim(const std::string& kind, int id, const char* name);
    void Claim(const std::string& kind, const std::string& text, const char* name);
    void Fail(const std::string& name, const std::string& problem);

    static bool IsDate(const std::string& text);

private:
    const nlohmann::ordered_json& _object;
    std::string _where;
    SeedCheck& _check;
};

} // namespace Zorva::Service
