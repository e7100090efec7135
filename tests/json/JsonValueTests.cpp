/*
 * Checks JSON parsing, building and printing through JsonValue, and number formatting through
 * JsonWriter. Text that should parse mostly goes through ParseOk, which reports an error and hands
 * back the value; malformed or over-deep text goes to Parse directly, so the error itself can be
 * looked at. Two tests draw from generators with fixed seeds, so a failure repeats: one sends
 * double bit patterns out and back, the other sends documents through nlohmann's printer, Parse,
 * ToString and nlohmann's parser before comparing.
 */
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

namespace Zorva {
namespace {

// EXPECT is used because the ASSERT macros return void and cannot stand in a function with a
// result. After a failure the caller therefore carries on with whatever Value holds.
JsonValue ParseOk(std::string_view text) {
    auto result = JsonValue::Parse(text);
    EXPECT_TRUE(result) << text << ": " << result.Error.Message;
    return result.Value;
}

TEST(JsonValueTest, ObjectsKeepOrderAndIntegersStayExact) {
    JsonValue v = ParseOk(R"( {"zeta":1, "alpha":[true,false,null], "mid":{"b":2,"a":3},
        "big":9007199254740993, "min":-9223372036854775808, "over":9223372036854775808, "d":2.50, "e":1e2} )");
    ASSERT_TRUE(v.IsObject());
    std::vector<std::string> keys;
    for (const auto& [key, value] : v.AsObject())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid", "big", "min", "over", "d", "e"}));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: read as one it would become
    // 9007199254740992. This catches integers that pass through floating point.
    EXPECT_TRUE(v.Find("big")->IsInt());
    EXPECT_EQ(v.Find("big")->AsInt(), 9007199254740993);
    EXPECT_EQ(v.Find("min")->AsInt(), INT64_MIN);
    // One above INT64_MAX, so it no longer fits an integer and falls back to a double. 1e2 is a
    // double for its exponent, though its value is whole, and prints as 100.0.
    EXPECT_TRUE(v.Find("over")->IsDouble());
    EXPECT_TRUE(v.Find("e")->IsDouble());
    EXPECT_EQ(v.ToString(),
              R"({"zeta":1,"alpha":[true,false,null],"mid":{"b":2,"a":3},"big":9007199254740993,)"
              R"("min":-9223372036854775808,"over":9.223372036854776E+18,"d":2.5,"e":100.0})");
}

TEST(JsonValueTest, BuildingAndLookingUp) {
    JsonValue v;
    v["A"] = 1;
    v["B"] = "x";
    v.Set("A", 2); // replaced in place
    // Looking up a missing name with [] adds it, and PushBack on the fresh value makes it an
    // array; the second call appends to the same one.
    v["C"].PushBack(true);
    v["C"].PushBack(nullptr);
    EXPECT_EQ(v.ToString(), R"({"A":2,"B":"x","C":[true,null]})");
    EXPECT_TRUE(v.Erase("B"));
    EXPECT_FALSE(v.Contains("B"));
    EXPECT_EQ(v.Find("C")->Size(), 2u);
    EXPECT_TRUE(v.Find("C")->operator[](5).IsNull());
    EXPECT_EQ(v.Find("nope"), nullptr);
    // A repeated name: the last one wins, as for records.
    EXPECT_EQ(ParseOk(R"({"k":1,"k":2})").Find("k")->AsInt(), 2);
    EXPECT_EQ(JsonValue(1), JsonValue(1.0));
    EXPECT_NE(JsonValue("1"), JsonValue(1));
    EXPECT_EQ(ParseOk("[1,{\"a\":\"b\"}]"), ParseOk(" [ 1 , { \"a\" : \"b\" } ] "));
}

TEST(JsonValueTest, DoublesInTheShortestRoundTripForm) {
    struct Case {
        double Value;
        const char* Expected;
    };
    // Both magnitude and digits decide the layout: 1e14 is written out, 1e15 takes an exponent,
    // yet the larger 1234567890123456.0, with 16 significant digits, stays plain. JSON has no
    // literal for NaN or the infinities, so those become strings.
    const Case cases[] = {
        {1.0, "1.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {0.30000000000000004, "0.30000000000000004"},
        {100.0, "100.0"},
        {1e14, "100000000000000.0"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1234567890123456.0"},
        {1.2345678901234568e17, "1.2345678901234568E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {NAN, "\"NaN\""},
        {INFINITY, "\"Infinity\""},
        {-INFINITY, "\"-Infinity\""},
    };
    for (const auto& c : cases) {
        std::string out;
        JsonWriter::AppendDouble(out, c.Value);
        EXPECT_EQ(out, c.Expected);
    }
    // Floats need their own shortest form: 0.1f widened to double would print as
    // 0.10000000149011612.
    const std::pair<float, const char*> floats[] = {{0.1f, "0.1"},
                                                    {1e7f, "1E+07"},
                                                    {1234567.0f, "1234567.0"},
                                                    {16777216.0f, "16777216.0"},
                                                    {3.4028235e38f, "3.4028235E+38"},
                                                    {-0.75f, "-0.75"}};
    for (const auto& [value, expected] : floats) {
        std::string out;
        JsonWriter::AppendFloat(out, value);
        EXPECT_EQ(out, expected);
    }
    // Whatever is written reads back to the same bits.
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // NaN and the infinities are written as strings, so they could not come back as numbers.
        if (!std::isfinite(value))
            continue;
        std::string out;
        JsonWriter::AppendDouble(out, value);
        auto back = JsonValue::Parse(out);
        ASSERT_TRUE(back) << out;
        double read = back.Value.AsDouble();
        // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::memcmp(&read, &value, sizeof value), 0) << out;
    }
}

TEST(JsonValueTest, StringEscapesAndUtf8) {
    std::string raw = "q\"b\\s/\b\f\n\r\t\x01\x1f\x7f é€😀";
    raw += "\xE2\x80\xA8"; // U+2028
    EXPECT_EQ(JsonValue(raw).ToString(), "\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f é€😀\\u2028\"");
    EXPECT_EQ(ParseOk(JsonValue(raw).ToString()).AsString(), raw);

    struct Case {
        const char* Json;
        const char* Expected;
    };
    // ED A0 80 is a surrogate spelled in UTF-8, which is not allowed, and each of its three bytes
    // gives its own U+FFFD. One literal is split because a b right after \xBD would be taken as
    // another hex digit.
    const Case cases[] = {
        {R"("\u00e9\u20ac\ud83d\ude00")", "é€😀"},
        {R"("\/\b\f\n\r\t\"\\")", "/\b\f\n\r\t\"\\"},
        {R"("a\ud800b")", "a\xEF\xBF\xBD"
                          "b"},                         // lone high surrogate
        {R"("\udc00")", "\xEF\xBF\xBD"},                // lone low surrogate
        {"\"bad \xC3 byte\"", "bad \xEF\xBF\xBD byte"}, // invalid UTF-8 becomes U+FFFD
        {"\"\xED\xA0\x80\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\"raw\ttab\nline\"", "raw\ttab\nline"}, // raw control characters are accepted
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseOk(c.Json).AsString(), c.Expected) << c.Json;
    // The length is given because a string built from a plain char pointer, as in the table above,
    // ends at the zero byte.
    EXPECT_EQ(ParseOk(R"("\u0000x")").AsString(), std::string("\0x", 2));
    EXPECT_EQ(JsonValue(std::string("\0x", 2)).ToString(), R"("\u0000x")");
    // Invalid UTF-8 handed to the writer comes out as U+FFFD, so the text stays valid.
    EXPECT_EQ(JsonValue(std::string("a\xFF"
                                    "b"))
                  .ToString(),
              "\"a\xEF\xBF\xBD"
              "b\"");
}

TEST(JsonValueTest, BadInputFailsWithAnOffset) {
    struct Case {
        const char* Text;
        size_t Offset;
    };
    // Offsets count from zero and point at what cannot stand there, or at the end of a text that
    // stops short: [1,] gives 3, the bracket, and [1,2 gives 4. An unfinished word such as tru is
    // reported at its start.
    const Case cases[] = {
        {"", 0},         {"   ", 3},
        {"{", 1},        {"[1,2", 4},
        {"{\"a\":}", 5}, {"{\"a\" 1}", 5},
        {"[1,]", 3},     {"{,}", 1},
        {"01", 1},       {"1.", 2},
        {"-", 1},        {"tru", 0},
        {"nul", 0},      {"\"abc", 4},
        {"\"\\x\"", 1},  {"\"\\u12G4\"", 3},
        {"[1] 2", 4},    {"{\"a\":1,}", 7},
        {"1e", 2},       {"NaN", 0},
        {"[1,,2]", 3},   {"{\"a\":1 \"b\":2}", 7},
        {"'a'", 0},      {"[1}", 2},
    };
    for (const auto& c : cases) {
        auto result = JsonValue::Parse(c.Text);
        EXPECT_FALSE(result) << c.Text;
        EXPECT_FALSE(result.Error.Message.empty()) << c.Text;
        EXPECT_EQ(result.Error.Offset, c.Offset) << c.Text << ": " << result.Error.Message;
        EXPECT_TRUE(result.Value.IsNull());
    }
}

TEST(JsonValueTest, NestingIsBounded) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonValue::Parse(nested(JsonValue::DefaultMaxDepth)));
    auto tooDeep = JsonValue::Parse(nested(JsonValue::DefaultMaxDepth + 1));
    EXPECT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.Error.Message.find("nesting"), std::string::npos);
    // A hostile text far deeper than any stack would take fails cleanly.
    auto hostile = JsonValue::Parse(nested(100000));
    EXPECT_FALSE(hostile);
    // The brackets at offsets 0 to DefaultMaxDepth - 1 are accepted, so the error sits on the
    // first one beyond the bound, long before the text ends.
    EXPECT_EQ(hostile.Error.Offset, static_cast<size_t>(JsonValue::DefaultMaxDepth));
    auto hostileObjects = JsonValue::Parse(std::string(100000, '{'));
    EXPECT_FALSE(hostileObjects);
    EXPECT_TRUE(JsonValue::Parse(nested(500), 500));
    // The caller's bound is capped.
    EXPECT_FALSE(JsonValue::Parse(nested(100000), 1'000'000));
}

// Random documents: nlohmann reads what we write as the same document.
nlohmann::ordered_json RandomDocument(std::mt19937& random, int depth) {
    // Kinds 6 and 7 are the array and the object; from depth 5 on they are no longer drawn, which
    // ends the recursion.
    std::uniform_int_distribution<int> kind(0, depth > 4 ? 5 : 7);
    switch (kind(random)) {
    case 0:
        return nullptr;
    case 1:
        return random() % 2 == 0;
    case 2:
        return static_cast<int64_t>(random()) - (1ll << 31);
    case 3:
        return std::uniform_real_distribution<double>(-1e6, 1e6)(random);
    case 4:
    case 5: {
        std::string s;
        const char* pieces[] = {"a", "Z", " ", "\"", "\\", "\n", "\x01", "é", "€", "😀", "/", "{", "]"};
        int n = static_cast<int>(random() % 8);
        for (int i = 0; i < n; ++i)
            s += pieces[random() % std::size(pieces)];
        return s;
    }
    case 6: {
        auto a = nlohmann::ordered_json::array();
        int n = static_cast<int>(random() % 5);
        for (int i = 0; i < n; ++i)
            a.push_back(RandomDocument(random, depth + 1));
        return a;
    }
    default: {
        auto o = nlohmann::ordered_json::object();
        int n = static_cast<int>(random() % 5);
        for (int i = 0; i < n; ++i) {
            // Keys run from k0 to k99, and a repeated one overwrites its earlier member, so the
            // object may end up with fewer than n.
            std::string key(1, 'k');
            key += std::to_string(random() % 100);
            o[key] = RandomDocument(random, depth + 1);
        }
        return o;
    }
    }
}

TEST(JsonValueTest, AgreesWithNlohmann) {
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        nlohmann::ordered_json doc = RandomDocument(random, 0);
        std::string text = doc.dump();
        auto ours = JsonValue::Parse(text);
        ASSERT_TRUE(ours) << text;
        nlohmann::ordered_json back = nlohmann::ordered_json::parse(ours.Value.ToString());
        // ordered_json compares members in sequence, so a changed order fails here as well as a
        // changed value.
        ASSERT_EQ(back, doc) << text << "\n" << ours.Value.ToString();
    }
}

} // namespace
} // namespace Zorva
