#pragma once

#include <string_view>

namespace Zorva {

// One member of a record under its JSON name: read and written.
template <typename C, typename M>
struct JsonField {
    std::string_view Name;
    M C::*Member;
};

// A computed member: the value of a const member function, written and never read (a member of
// that name in received JSON is skipped).
template <typename C, typename R>
struct JsonComputedField {
    std::string_view Name;
    R (C::*Getter)() const;
};

// A record declares its members once, in declaration order:
//
//     static constexpr auto JsonFields() {
//         return std::tuple{Field("TicketId", &TicketEntity::TicketId), ...,
//                           ComputedField("IsActive", &TicketEntity::IsActive)};
//     }
//
// A derived record may list its base's fields with std::tuple_cat(Base::JsonFields(), ...).
template <typename C, typename M>
constexpr JsonField<C, M> Field(std::string_view name, M C::*member) {
    return {name, member};
}

template <typename C, typename R>
constexpr JsonComputedField<C, R> ComputedField(std::string_view name, R (C::*getter)() const) {
    return {name, getter};
}

template <typename C, typename R>
constexpr JsonComputedField<C, R> ComputedField(std::string_view name, R (C::*getter)() const noexcept) {
    return {name, getter};
}

} // namespace Zorva
