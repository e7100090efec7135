#pragma once

#include "platform/json/JsonCodec.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"
#include "platform/json/OrderedMap.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Zorva {

// One quiz question: its members in the order the service gives them (that order is the order of
// the answer options).
using TourQuestion = OrderedMap<std::string, NullableString>;

// One place of a tour, or (without a location id) the tour's final party item.
struct TourItem {
    NullableString LocationId; // client id, first and second number joined by hyphens
    NullableString LocationDescription;
    // Further content by key: "badge", "hint1TextENG", "hint1Image", discount data...
    OrderedMap<std::string, NullableString> Properties;
    std::optional<std::vector<TourQuestion>> QuestionsWithAnswersENG;
    std::optional<std::vector<TourQuestion>> QuestionsWithAnswersSPA;

    // The property's text; null when the key is absent.
    NullableString Property(const std::string& key) const {
        const NullableString* value = Properties.Find(key);
        return value ? *value : NullableString();
    }

    static constexpr auto JsonFields() {
        return std::tuple{Field("LocationId", &TourItem::LocationId),
                          Field("LocationDescription", &TourItem::LocationDescription),
                          Field("Properties", &TourItem::Properties),
                          Field("QuestionsWithAnswersENG", &TourItem::QuestionsWithAnswersENG),
                          Field("QuestionsWithAnswersSPA", &TourItem::QuestionsWithAnswersSPA)};
    }
};

// Read and written through these codecs, instantiated once in TourItem.cpp.
extern template struct JsonCodec<TourItem>;
extern template struct JsonCodec<std::vector<TourItem>>;

} // namespace Zorva
