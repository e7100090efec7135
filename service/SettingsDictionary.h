#pragma once

#include "service/Institution.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorva::Service {

class OperationTable;

// The start-up settings an institution's app receives: the address of every operation on this
// service, the encoded service key, then the institution's stored settings, in that order.
class SettingsDictionary {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // Stored values may hold "{Base}", replaced by `baseUrl` ("https://127.0.0.1:PORT"). A stored key
    // that names an entry made before replaces its value in place.
    static Entries Build(const Institution& institution, const Entries& stored,
                         const OperationTable& operations, std::string_view baseUrl);
    // A JSON object of string to string, in the entries' order.
    static std::string ToJson(const Entries& entries);

    static std::string ExpandBase(std::string_view value, std::string_view baseUrl);
};

} // namespace Zorva::Service
