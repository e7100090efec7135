/*
 * Checks that a ParameterDictionary keeps its entries in the order they were set and writes them
 * out as one JSON object, with strings, numbers, bools, lists, dates, nested records and raw JSON
 * values each in their own form.
 */
#include "platform/json/Json.h"
#include "platform/json/ParameterDictionary.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

// JsonFields pairs each JSON name with its member, which lets Set take the whole record and nest
// it as an object.
struct Details {
    std::string Token;
    int Type = 0;
    static constexpr auto JsonFields() {
        return std::tuple{Field("Token", &Details::Token), Field("Type", &Details::Type)};
    }
};

TEST(ParameterDictionaryTest, KeepsInsertionOrderAndValueKinds) {
    ParameterDictionary p;
    p.Set("Email", std::string("a@b.c"));
    p.Set("AppId", std::to_string(1234)); // a JSON string, not a number
    p.Set("AppDetails", Details{"tok", 2});
    p.Set("Qty", 3);
    p.Set("Shared", true);
    p.Set("ReservationTypeIds", std::vector<int>{4, 5});
    p.Set("StartDate", DateTime(2025, 3, 5));
    p.Set("Note", "literal");
    EXPECT_EQ(
        p.ToJson(),
        R"({"Email":"a@b.c","AppId":"1234","AppDetails":{"Token":"tok","Type":2},"Qty":3,)"
        R"("Shared":true,"ReservationTypeIds":[4,5],"StartDate":"2025-03-05T00:00:00","Note":"literal"})");
    // Replacing keeps the position.
    p.Set("Email", std::string("x@y.z"));
    EXPECT_EQ(p.Entries().front().first, "Email");
    EXPECT_EQ(p.Find("Email")->AsString(), "x@y.z");
    EXPECT_TRUE(p.Remove("Qty"));
    EXPECT_FALSE(p.Contains("Qty"));
    // Eight names were set; replacing Email added none and removing Qty took one, leaving seven.
    EXPECT_EQ(p.Size(), 7u);
    EXPECT_EQ(ToJson(p), p.ToJson());
}

TEST(ParameterDictionaryTest, InitialiserListAndEmpty) {
    ParameterDictionary empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.ToJson(), "{}");
    ParameterDictionary p{{"Email", "a@b.c"}, {"Count", 2}, {"Flag", false}, {"Raw", JsonValue::MakeArray()}};
    EXPECT_EQ(p.ToJson(), R"({"Email":"a@b.c","Count":2,"Flag":false,"Raw":[]})");
}

} // namespace
} // namespace Zorva
