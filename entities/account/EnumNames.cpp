/*
 * Turns the numbers of three account enumerations into display names through one shared search.
 * Each public function keeps its own constant table and hands it to NameIn, which falls back to
 * the digits, so an unlisted number still yields a text.
 */
#include "entities/account/EnumNames.h"

#include "entities/account/MemberTypeEnum.h"
#include "entities/account/MembershipStatusEnum.h"
#include "entities/account/PhoneTypeEnum.h"

#include <utility>

namespace Zorva {

namespace {

// Taking the array by reference lets the compiler deduce N, so the loop covers a table of any
// length.
template <typename E, size_t N>
std::string NameIn(const std::pair<E, const char*> (&names)[N], int value) {
    for (const auto& [entry, name] : names) {
        if (static_cast<int>(entry) == value)
            return name;
    }
    return std::to_string(value);
}

} // namespace

std::string MembershipStatusName(int value) {
    using S = MembershipStatusEnum;
    // The values have gaps, so the table is searched and not indexed: 80 gives "Expired", 4 gives
    // "4".
    static constexpr std::pair<S, const char*> names[] = {{S::Active, "Active"},   {S::Lapsed, "Lapsed"},
                                                          {S::Dropped, "Dropped"}, {S::Joined, "Joined"},
                                                          {S::Expired, "Expired"}, {S::None, "None"}};
    return NameIn(names, value);
}

std::string MemberTypeName(int value) {
    using M = MemberTypeEnum;
    static constexpr std::pair<M, const char*> names[] = {
        {M::Primary, "Primary"}, {M::Cardholder, "Cardholder"}, {M::AddOn, "AddOn"}};
    return NameIn(names, value);
}

std::string PhoneTypeName(int value) {
    using P = PhoneTypeEnum;
    static constexpr std::pair<P, const char*> names[] = {
        {P::Home, "Home"}, {P::Mobile, "Mobile"}, {P::Work, "Work"}};
    return NameIn(names, value);
}

} // namespace Zorva
