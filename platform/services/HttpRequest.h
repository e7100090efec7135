#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorva {

enum class HttpMethod {
    Get,
    Post,
    Head,
};

// Header names and values in the order they are sent.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    HttpHeaders Headers;
    std::vector<std::uint8_t> Body; // sent with Post only

    void SetBody(std::string_view text) { Body.assign(text.begin(), text.end()); }
};

} // namespace Zorva
