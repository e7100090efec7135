#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Zorva::Service {

// The members of a JSON request body, read strictly: each read is false when the member is there (and
// not null) with a type it does not take, so an operation answers 400 instead of guessing.
class RequestBody {
public:
    // None when the body is not a JSON object.
    static std::optional<RequestBody> Parse(const std::string& body);

    // Absent or null: "".
    bool Text(const char* name, std::string& out) const;
    // A whole number of int's range; absent or null: none.
    bool Number(const char* name, std::optional<int>& out) const;
    // An array of strings; absent or null: empty.
    bool Texts(const char* name, std::vector<std::string>& out) const;
    // An array of objects; absent or null: empty. Each element is read with a RequestBody of its own.
    bool Objects(const char* name, std::vector<RequestBody>& out) const;
    // An array of whole numbers of int's range; absent or null: empty.
    bool Numbers(const char* name, std::vector<int>& out) const;
    // An object; absent or null: none.
    bool Object(const char* name, std::optional<RequestBody>& out) const;

private:
    explicit RequestBody(std::shared_ptr<const nlohmann::json> object);
    const nlohmann::json* Member(const char* name) const;

    std::shared_ptr<const nlohmann::json> _object;
};

} // namespace Zorva::Service
