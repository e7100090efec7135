/*
 * Reads a tour's id text as a number and compiles the codecs of tours and found places, alone and
 * in lists. ParseDecimal does the strict reading; AppIdInt turns its failure into 0, so there an
 * id of "0" and unreadable text look alike.
 */
#include "entities/tours/TourData.h"

#include "entities/tours/FoundTourItems.h"
#include "platform/json/Json.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <string>

namespace Zorva {

int TourData::AppIdInt() const {
    return ParseDecimal(AppId.Text()).value_or(0);
}

std::optional<int> TourData::ParseDecimal(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    bool negative = false;
    // The sign is taken here because from_chars does not accept a plus.
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // from_chars takes a minus itself, so without this test "--5" would be read as 5.
    if (begin == end || !std::isdigit(static_cast<unsigned char>(text[begin])))
        return std::nullopt;
    long long value = 0;
    const auto [at, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    // Stopping early is a failure too: "12a" is refused, not read as 12.
    if (error != std::errc() || at != text.data() + end)
        return std::nullopt;
    value = negative ? -value : value;
    // The sign is applied before the range test, so "-2147483648" passes while "2147483648" does
    // not.
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

template struct JsonCodec<TourData>;
template struct JsonCodec<std::vector<TourData>>;
template struct JsonCodec<FoundTourItems>;
template struct JsonCodec<std::vector<FoundTourItems>>;

} // namespace Zorva
