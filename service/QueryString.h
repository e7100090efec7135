#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Zorva::Service {

// Query parameters of a request target. A second "?" separates parameters like "&" (the app appends
// "?code=" even to an address that has a query already), "%XX" is decoded and "+" stays a plus, so a
// key holding "+", "=" or "/" arrives intact whether or not the caller escaped it. The first of
// repeated names wins.
class QueryString {
public:
    static std::map<std::string, std::string> Parse(std::string_view target);
    static std::string Decode(std::string_view text);
};

} // namespace Zorva::Service
