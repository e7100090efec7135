#pragma once

#include "service/Institution.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Service {

enum class OperationMethod { Post, Get };

// What a caller must present as `code` to reach an operation.
enum class OperationAccess {
    InitialAccessCode, // the institution's initial access code (start-up settings only)
    ServiceKey,        // the institution's plain service key
    Open,              // nothing (the e-content reads)
};

struct OperationRequest {
    std::string Body;
    // "https://127.0.0.1:PORT" (or localhost, as the caller connected): the address of this service.
    std::string BaseUrl;
    // The presented `code`. A secret: never log it.
    std::string AccessCode;
    // The institution the service key belongs to, for ServiceKey operations.
    std::optional<Institution> Caller;
    // The query parameters besides `code`.
    std::map<std::string, std::string> Query;
};

struct OperationResult {
    int Status = 200;
    std::string Body;
    std::string ContentType;

    static OperationResult Json(std::string body);
    // A status with an empty body and nothing else.
    static OperationResult Empty(int status);
};

using OperationHandler = std::function<OperationResult(const OperationRequest&)>;

struct Operation {
    // Path below /api/, and the settings key under which the app finds the operation's address.
    std::string Name;
    OperationMethod Method = OperationMethod::Post;
    OperationAccess Access = OperationAccess::ServiceKey;
    // Whether the settings dictionary carries the operation's address.
    bool IsListedInSettings = true;
    // Empty while the operation is not served yet: callers who pass the access check get 404.
    OperationHandler Handler;
};

// The operations of the cloud service, in the order their addresses appear in the settings.
class OperationTable {
public:
    void Add(Operation operation);
    // Serves an operation already added; false when there is none of that name.
    bool SetHandler(std::string_view name, OperationHandler handler);
    const Operation* Find(std::string_view name) const;
    const std::vector<Operation>& All() const { return _operations; }

    // Every operation of the cloud service, none served yet.
    static OperationTable Standard();

private:
    std::vector<Operation> _operations;
};

} // namespace Zorva::Service
