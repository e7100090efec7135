// Without Json.h: everything here goes through the codecs instantiated in the JSON library, as the
// widely included headers use them.
#include "platform/json/JsonCodec.h"
#include "platform/json/NullableString.h"
#include "platform/json/ParameterDictionary.h"
#include "platform/time/DateTime.h"

#include <gtest/gtest.h>

namespace Zorva {
namespace {

// Written as its number, so Blue appears as 20.
enum class Shade : int { Red = 0, Blue = 20 };

// Each row stores one value under "V" in a new dictionary and compares the whole document. The
// type passed to Set decides the form: a NullableString without a value gives null while one
// holding "" gives "", and an empty optional also gives null.
TEST(JsonCodecTest, ParameterValuesAreWrittenAsTheLayerWritesThem) {
    struct Case {
        const char* Name;
        std::function<void(ParameterDictionary&)> Set;
        const char* Json;
    };
    // The float 0.1f must come out as 0.1, not with the extra digits it gains when widened to
    // double, and the double 2.0 keeps its ".0", which tells it from an integer.
    const Case cases[] = {
        {"string", [](auto& p) { p.Set("V", std::string("a\"b")); }, R"({"V":"a\"b"})"},
        {"literal", [](auto& p) { p.Set("V", "text"); }, R"({"V":"text"})"},
        {"null string", [](auto& p) { p.Set("V", NullableString()); }, R"({"V":null})"},
        {"empty string", [](auto& p) { p.Set("V", NullableString("")); }, R"({"V":""})"},
        {"bool", [](auto& p) { p.Set("V", false); }, R"({"V":false})"},
        {"int", [](auto& p) { p.Set("V", -46); }, R"({"V":-46})"},
        {"unsigned", [](auto& p) { p.Set("V", size_t(7)); }, R"({"V":7})"},
        {"enum", [](auto& p) { p.Set("V", Shade::Blue); }, R"({"V":20})"},
        {"float", [](auto& p) { p.Set("V", 0.1f); }, R"({"V":0.1})"},
        {"whole double", [](auto& p) { p.Set("V", 2.0); }, R"({"V":2.0})"},
        {"no int", [](auto& p) { p.Set("V", std::optional<int>()); }, R"({"V":null})"},
        {"some int", [](auto& p) { p.Set("V", std::optional<int>(3)); }, R"({"V":3})"},
        {"date-time", [](auto& p) { p.Set("V", DateTime(2025, 3, 5, 14, 30, 0)); },
         R"({"V":"2025-03-05T14:30:00"})"},
        {"ints",
         [](auto& p) {
             p.Set("V", std::vector<int>{4, 5});
         },
         R"({"V":[4,5]})"},
        {"strings",
         [](auto& p) {
             p.Set("V", std::vector<std::string>{"A1", ""});
         },
         R"({"V":["A1",""]})"},
        {"raw", [](auto& p) { p.Set("V", JsonValue::MakeArray()); }, R"({"V":[]})"},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, since all rows share one assertion.
        SCOPED_TRACE(c.Name);
        ParameterDictionary parameters;
        c.Set(parameters);
        EXPECT_EQ(parameters.ToJson(), c.Json);
    }
}

TEST(JsonCodecTest, WholeTextsReadAndWriteThroughTheCodecs) {
    std::vector<std::string> tags;
    ASSERT_TRUE(DecodeJson(R"([ "member", 12, true ])", tags));
    // Numbers and bools in a list of strings are taken as their JSON text, so writing the list
    // back gives quoted values and not the original document.
    EXPECT_EQ(tags, (std::vector<std::string>{"member", "12", "true"}));
    EXPECT_EQ(EncodeJson(tags), R"(["member","12","true"])");

    // A failed read leaves the value as it was.
    EXPECT_FALSE(DecodeJson("[1,", tags));
    // The cut-off text already holds a complete element, 1. Three entries show that this partial
    // result did not replace or extend the old list.
    EXPECT_EQ(tags.size(), 3u);

    // A shared value: null reads as nullptr and is written as null.
    auto shared = std::make_shared<std::vector<int>>();
    ASSERT_TRUE(DecodeJson("null", shared));
    EXPECT_EQ(shared, nullptr);
    EXPECT_EQ(EncodeJson(shared), "null");
    // The pointer is null at this point, so reading a list has to create the vector as well as
    // fill it.
    ASSERT_TRUE(DecodeJson("[1,2]", shared));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(*shared, (std::vector<int>{1, 2}));
    EXPECT_EQ(EncodeJson(shared), "[1,2]");
}

} // namespace
} // namespace Zorva
