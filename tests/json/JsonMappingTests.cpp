/*
 * Checks the mapping between C++ records and JSON text in both directions. A record lists its JSON
 * names and member pointers in a static JsonFields tuple, and the order of that tuple is the order
 * of the output. Filled and FilledJson describe one record as an object and as text, so they must
 * change together; the writing and round-trip tests compare them. Other tests cover nulls, lenient
 * conversions, failed reads, logging, deep nesting, reference cycles, inherited members and local
 * times.
 */
#include "../time/DeviceClockGuard.h"
#include "platform/base/Log.h"
#include "platform/json/Json.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Zorva {
namespace {

// The gaps between the values distinguish a written number from a position: Blue must give 20, not
// 2.
enum class Shade : int { Red = 0, Green = 10, Blue = 20 };

struct Inner {
    int Id = 0;
    std::string Name;

    static constexpr auto JsonFields() {
        return std::tuple{Field("Id", &Inner::Id), Field("Name", &Inner::Name)};
    }
    // Lets the tests compare whole lists and pointed-to records with EXPECT_EQ.
    bool operator==(const Inner&) const = default;
};

// Holds the member kinds the mapping supports. Defaults such as "default", 7 and {"t"} differ from
// empty or zero, so a test can tell a member that was left alone from one that was cleared. A new
// member needs an entry in JsonFields, in FilledJson and in the default document of the first
// test.
struct Everything {
    std::string Text = "default";
    bool Flag = false;
    int Count = 7;
    int64_t Big = 0;
    float Ratio = 0.0f;
    double Amount = 0.0;
    Shade Colour = Shade::Red;
    std::optional<int> MaybeCount;
    std::optional<DateTime> MaybeWhen;
    std::shared_ptr<Inner> Shared;
    std::vector<Inner> Items;
    std::vector<std::string> Tags{"t"};
    OrderedMap<std::string, std::string> Properties;
    OrderedMap<int, int> Statuses;
    std::map<int, std::vector<int>> Sorted;
    Inner Nested;
    DateTime When;
    JsonValue Raw;

    // Derived from Text on every call, so it has no storage a read could fill.
    std::string FullName() const { return Text + "!"; }

    static constexpr auto JsonFields() {
        return std::tuple{Field("Text", &Everything::Text),
                          Field("Flag", &Everything::Flag),
                          Field("Count", &Everything::Count),
                          Field("Big", &Everything::Big),
                          Field("Ratio", &Everything::Ratio),
                          Field("Amount", &Everything::Amount),
                          Field("Colour", &Everything::Colour),
                          Field("MaybeCount", &Everything::MaybeCount),
                          Field("MaybeWhen", &Everything::MaybeWhen),
                          Field("Shared", &Everything::Shared),
                          Field("Items", &Everything::Items),
                          Field("Tags", &Everything::Tags),
                          Field("Properties", &Everything::Properties),
                          Field("Statuses", &Everything::Statuses),
                          Field("Sorted", &Everything::Sorted),
                          Field("Nested", &Everything::Nested),
                          Field("When", &Everything::When),
                          Field("Raw", &Everything::Raw),
                          ComputedField("FullName", &Everything::FullName)};
    }
};

Everything Filled() {
    Everything e;
    e.Text = "Zürich \"quoted\"";
    e.Flag = true;
    e.Count = -42;
    // This is 2^53 + 1, which a double cannot hold. Passing it through a double anywhere would
    // turn it into 9007199254740992.
    e.Big = 9007199254740993;
    e.Ratio = 0.1f;
    e.Amount = 12.5;
    e.Colour = Shade::Blue;
    e.MaybeCount = 3;
    // The Utc kind is what puts the "Z" at the end of the written time; When below is given no
    // kind and gets no suffix.
    e.MaybeWhen = DateTime(2025, 3, 5, 14, 30, 0, 0, DateTimeKind::Utc);
    e.Shared = std::make_shared<Inner>(Inner{5, "five"});
    e.Items = {Inner{1, "one"}, Inner{2, "two"}};
    e.Tags = {"a", "b"};
    // Deliberately not in alphabetical order: an OrderedMap must write "zeta" before "alpha", as
    // inserted. Sorted is a std::map, so its keys 2 and 1 come out as 1 and 2.
    e.Properties.Set("zeta", "1");
    e.Properties.Set("alpha", "2");
    e.Statuses.Set(12, 1);
    e.Statuses.Set(-3, 2);
    e.Statuses.Set(7, 80);
    e.Sorted[2] = {1};
    e.Sorted[1] = {};
    e.Nested = Inner{9, "nine"};
    // The 120 milliseconds are written as ".12", without the trailing zero.
    e.When = DateTime(2025, 3, 5, 14, 30, 0, 120);
    // The raw value must keep its own member order, "b" before "a", and the difference between 1
    // and 2.5.
    e.Raw = JsonValue::Parse(R"({"b":[1,2.5,"x"],"a":null})").Value;
    return e;
}

// The exact text of Filled(). It includes the computed FullName, so reading it back also shows
// that such a member is accepted and skipped.
const char* FilledJson =
    R"({"Text":"Zürich \"quoted\"","Flag":true,"Count":-42,"Big":9007199254740993,"Ratio":0.1,"Amount":12.5,)"
    R"("Colour":20,"MaybeCount":3,"MaybeWhen":"2025-03-05T14:30:00Z","Shared":{"Id":5,"Name":"five"},)"
    R"("Items":[{"Id":1,"Name":"one"},{"Id":2,"Name":"two"}],"Tags":["a","b"],)"
    R"("Properties":{"zeta":"1","alpha":"2"},"Statuses":{"12":1,"-3":2,"7":80},"Sorted":{"1":[],"2":[1]},)"
    R"("Nested":{"Id":9,"Name":"nine"},"When":"2025-03-05T14:30:00.12","Raw":{"b":[1,2.5,"x"],"a":null},)"
    R"("FullName":"Zürich \"quoted\"!"})";

TEST(JsonMappingTest, WritesEveryMemberKindInDeclarationOrder) {
    EXPECT_EQ(ToJson(Filled()), FilledJson);
    // Default values are written out too: empty optionals and pointers become null, while empty
    // lists and maps become [] and {}.
    EXPECT_EQ(
        ToJson(Everything{}),
        R"({"Text":"default","Flag":false,"Count":7,"Big":0,"Ratio":0.0,"Amount":0.0,"Colour":0,)"
        R"("MaybeCount":null,"MaybeWhen":null,"Shared":null,"Items":[],"Tags":["t"],"Properties":{},)"
        R"("Statuses":{},"Sorted":{},"Nested":{"Id":0,"Name":""},"When":"0001-01-01T00:00:00","Raw":null,)"
        R"("FullName":"default!"})");
    // The tree form is the same document.
    EXPECT_EQ(ToJsonValue(Filled()).ToString(), FilledJson);
}

TEST(JsonMappingTest, RoundTripsEveryMemberKind) {
    Everything back;
    JsonError error;
    ASSERT_TRUE(FromJson(FilledJson, back, &error)) << error.Message;
    Everything e = Filled();
    EXPECT_EQ(back.Text, e.Text);
    EXPECT_EQ(back.Big, e.Big);
    EXPECT_EQ(back.Ratio, e.Ratio);
    EXPECT_EQ(back.Colour, Shade::Blue);
    EXPECT_EQ(back.MaybeWhen->Kind(), DateTimeKind::Utc);
    ASSERT_TRUE(back.Shared);
    EXPECT_EQ(*back.Shared, *e.Shared);
    EXPECT_EQ(back.Items, e.Items);
    EXPECT_EQ(back.Properties, e.Properties);
    EXPECT_EQ(back.Statuses, e.Statuses);
    EXPECT_EQ(back.When, e.When);
    EXPECT_EQ(back.Raw, e.Raw);
    // Writing the result again covers the members that have no comparison of their own above, such
    // as Count, Tags, Sorted and Nested.
    EXPECT_EQ(ToJson(back), FilledJson);
}

TEST(JsonMappingTest, UnknownMembersAreSkippedAndMissingOnesKeepDefaults) {
    Everything e;
    // The unknown member holds nested lists and objects, so skipping it must consume the whole
    // value for "More" and "Items" to be found after it. Unknown names inside list elements are
    // skipped in the same way.
    ASSERT_TRUE(FromJson(
        R"({"Flag":true,"Extra":{"deep":[1,{"x":[]}]},"More":"text","Items":[{"Id":3,"Other":1}]})", e));
    EXPECT_TRUE(e.Flag);
    EXPECT_EQ(e.Text, "default");
    EXPECT_EQ(e.Count, 7);
    EXPECT_EQ(e.Tags, std::vector<std::string>{"t"});
    EXPECT_EQ(e.Items, (std::vector<Inner>{Inner{3, ""}}));
    // Names match ignoring case when no member has the exact name.
    ASSERT_TRUE(FromJson(R"({"count":5,"TEXT":"x"})", e));
    EXPECT_EQ(e.Count, 5);
    EXPECT_EQ(e.Text, "x");
}

TEST(JsonMappingTest, NullsPerMemberKind) {
    // Starts from a filled record, so every check below shows that null cleared a value and not
    // merely that a default was left in place. Text becomes "", not its default "default".
    Everything e = Filled();
    ASSERT_TRUE(
        FromJson(R"({"Text":null,"MaybeCount":null,"MaybeWhen":null,"Shared":null,"Items":null,"Tags":null,)"
                 R"("Properties":null,"Statuses":null,"Nested":null,"Raw":null})",
                 e));
    EXPECT_EQ(e.Text, "");
    EXPECT_FALSE(e.MaybeCount);
    EXPECT_FALSE(e.MaybeWhen);
    EXPECT_FALSE(e.Shared);
    EXPECT_TRUE(e.Items.empty()); // a null list reads as an empty one
    EXPECT_TRUE(e.Tags.empty());
    EXPECT_TRUE(e.Properties.Empty());
    EXPECT_TRUE(e.Statuses.Empty());
    EXPECT_EQ(e.Nested, Inner{});
    EXPECT_TRUE(e.Raw.IsNull());
    // These kinds have no empty state for null to stand for, so the read fails instead of quietly
    // giving zero.
    for (const char* member : {"Flag", "Count", "Amount", "Colour", "When"}) {
        std::string text = std::string("{\"") + member + "\":null}";
        EXPECT_FALSE(FromJson(text, e)) << text;
    }
}

TEST(JsonMappingTest, IntegerKeyedMapsUseDecimalKeys) {
    OrderedMap<int, int> statuses;
    // The second "12" replaces the value but keeps the place of the first, so the entry stays in
    // front with 9. Spaces around a key are ignored, which is why " 5 " is written back as "5".
    ASSERT_TRUE(FromJson(R"({"12":1,"-3":2,"7":3," 5 ":4,"12":9})", statuses));
    std::vector<std::pair<int, int>> entries(statuses.begin(), statuses.end());
    EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{12, 9}, {-3, 2}, {7, 3}, {5, 4}}));
    EXPECT_EQ(ToJson(statuses), R"({"12":9,"-3":2,"7":3,"5":4})");
    // In turn: not a number, a fraction, an empty key, and a number too large for int.
    for (const char* bad : {R"({"x":1})", R"({"1.5":1})", R"({"":1})", R"({"99999999999":1})"})
        EXPECT_FALSE(FromJson(bad, statuses)) << bad;
    // A large map stays ordered and finds its keys.
    OrderedMap<int, int> many;
    // 7919 shares no factor with 1000, so the keys cover 0 to 999 exactly once in scrambled order.
    // The largest product, 999 * 7919, still fits in an int.
    for (int i = 0; i < 1000; ++i)
        many.Set((i * 7919) % 1000, i);
    OrderedMap<int, int> back;
    ASSERT_TRUE(FromJson(ToJson(many), back));
    EXPECT_EQ(back, many);
    // The key is 919, stored when i was 1, hence the value 1.
    ASSERT_NE(back.Find(7919 % 1000), nullptr);
    EXPECT_EQ(*back.Find(7919 % 1000), 1);
}

TEST(JsonMappingTest, ComputedMembersAreWrittenButNotRead) {
    Everything e;
    ASSERT_TRUE(FromJson(R"({"Text":"abc","FullName":"ignored"})", e));
    EXPECT_EQ(e.Text, "abc");
    EXPECT_EQ(e.FullName(), "abc!");
    // Even a value of another type is skipped.
    ASSERT_TRUE(FromJson(R"({"FullName":{"x":[1,2]},"Text":"xyz"})", e));
    // The written value follows the Text just read, so it is "xyz!" whatever the input said about
    // FullName.
    EXPECT_NE(ToJson(e).find(R"("FullName":"xyz!")"), std::string::npos);
}

// One row of the table below. Check is null in rows where the read must fail.
struct LenientCase {
    const char* Json;
    bool Ok;
    std::function<bool(const Everything&)> Check;
};

TEST(JsonMappingTest, NumbersStringsAndBoolsAreReadLeniently) {
    // At the limits, 4294967296 is 2^32 and too large for int, while 1e400 exceeds a double and
    // becomes infinity instead of failing. An enum takes a number it has no name for, such as 99,
    // but not a name such as "Blue".
    const LenientCase cases[] = {
        {R"({"Count":"12"})", true, [](const Everything& e) { return e.Count == 12; }},
        {R"({"Count":" -3 "})", true, [](const Everything& e) { return e.Count == -3; }},
        {R"({"Count":"+4"})", true, [](const Everything& e) { return e.Count == 4; }},
        {R"({"Count":"+-4"})", false, nullptr},
        {R"({"Count":1.5})", false, nullptr},
        {R"({"Count":1.0})", false, nullptr},
        {R"({"Count":1e2})", false, nullptr},
        {R"({"Count":true})", false, nullptr},
        {R"({"Count":"abc"})", false, nullptr},
        {R"({"Count":""})", false, nullptr},
        {R"({"Count":4294967296})", false, nullptr},
        {R"({"Count":[1]})", false, nullptr},
        {R"({"Big":-9223372036854775808})", true, [](const Everything& e) { return e.Big == INT64_MIN; }},
        {R"({"MaybeCount":""})", true, [](const Everything& e) { return !e.MaybeCount; }},
        {R"({"MaybeCount":"5"})", true, [](const Everything& e) { return e.MaybeCount == 5; }},
        {R"({"MaybeCount":"x"})", false, nullptr},
        {R"({"Text":123})", true, [](const Everything& e) { return e.Text == "123"; }},
        {R"({"Text":1.50})", true, [](const Everything& e) { return e.Text == "1.50"; }},
        {R"({"Text":true})", true, [](const Everything& e) { return e.Text == "true"; }},
        {R"({"Text":{}})", false, nullptr},
        {R"({"Text":[]})", false, nullptr},
        {R"({"Flag":1})", true, [](const Everything& e) { return e.Flag; }},
        {R"({"Flag":0})", true, [](const Everything& e) { return !e.Flag; }},
        {R"({"Flag":"True"})", true, [](const Everything& e) { return e.Flag; }},
        {R"({"Flag":"yes"})", false, nullptr},
        {R"({"Amount":"1.5"})", true, [](const Everything& e) { return e.Amount == 1.5; }},
        {R"({"Amount":3})", true, [](const Everything& e) { return e.Amount == 3.0; }},
        {R"({"Amount":"NaN"})", true, [](const Everything& e) { return std::isnan(e.Amount); }},
        {R"({"Amount":"-Infinity"})", true, [](const Everything& e) { return e.Amount == -INFINITY; }},
        {R"({"Amount":1e400})", true, [](const Everything& e) { return e.Amount == INFINITY; }},
        {R"({"Amount":"0x10"})", false, nullptr},
        {R"({"Ratio":0.1})", true, [](const Everything& e) { return e.Ratio == 0.1f; }},
        {R"({"Colour":10})", true, [](const Everything& e) { return e.Colour == Shade::Green; }},
        {R"({"Colour":99})", true, [](const Everything& e) { return static_cast<int>(e.Colour) == 99; }},
        {R"({"Colour":"20"})", true, [](const Everything& e) { return e.Colour == Shade::Blue; }},
        {R"({"Colour":"Blue"})", false, nullptr},
        {R"({"When":"2025-03-05T14:30:00Z"})", true,
         [](const Everything& e) { return e.When.Kind() == DateTimeKind::Utc && e.When.Hour() == 14; }},
        {R"({"When":5})", false, nullptr},
        {R"({"When":"junk"})", false, nullptr},
        {R"({"MaybeWhen":""})", true, [](const Everything& e) { return !e.MaybeWhen; }},
        {R"({"MaybeWhen":"2025-03-05"})", true, [](const Everything& e) { return e.MaybeWhen->Day() == 5; }},
        {R"({"Items":{}})", false, nullptr},
        {R"({"Items":"x"})", false, nullptr},
        {R"({"Nested":[]})", false, nullptr},
        {R"({"Properties":{"n":5,"b":false}})", true,
         [](const Everything& e) {
             // Numbers and bools turn into their JSON text in a map of strings; the next row shows
             // that a list does not.
             return *e.Properties.Find("n") == "5" && *e.Properties.Find("b") == "false";
         }},
        {R"({"Properties":{"list":[1]}})", false, nullptr},
    };
    for (const auto& c : cases) {
        Everything e;
        JsonError error;
        bool ok = FromJson(c.Json, e, &error);
        EXPECT_EQ(ok, c.Ok) << c.Json << ": " << error.Message;
        // Both conditions are needed: after a failed read there is no result to check, and a row
        // that expects failure has no function to call.
        if (ok && c.Ok) {
            EXPECT_TRUE(c.Check(e)) << c.Json;
        }
    }
}

TEST(JsonMappingTest, AFailedReadLeavesTheTargetAndTellsWhere) {
    Everything e = Filled();
    JsonError error;
    // The good Text comes before the bad Id, so a read that wrote straight into the target would
    // already have changed e.Text by the time it failed.
    std::string text = R"({"Text":"changed","Items":[{"Id":1},{"Id":"x"}]})";
    EXPECT_FALSE(FromJson(text, e, &error));
    EXPECT_EQ(e.Text, Filled().Text);
    // The path counts list elements from 0, so the second item is Items[1].
    EXPECT_NE(error.Message.find("Items[1].Id"), std::string::npos) << error.Message;
    // The offset points at the opening quote of the bad value, here 42, and not at the member's
    // name or the end of the text.
    EXPECT_EQ(error.Offset, text.find("\"x\""));

    // Covers empty and cut-off input, text after the document, trailing commas, and a list or
    // number where a record is expected.
    for (const char* bad :
         {"", "{", R"({"Text":"a"} x)", R"({"Text":"a",})", "[]", "42", R"({"Items":[1,]})"})
        EXPECT_FALSE(FromJson(bad, e)) << bad;
}

TEST(JsonMappingTest, TopLevelListsAndDictionaries) {
    std::vector<Inner> list;
    ASSERT_TRUE(FromJson(R"([{"Id":1,"Name":"a"},null,{"Id":3}])", list));
    // A null element is not dropped: it becomes a default record, so later elements keep their
    // positions.
    EXPECT_EQ(list, (std::vector<Inner>{{1, "a"}, {}, {3, ""}}));
    EXPECT_EQ(ToJson(list), R"([{"Id":1,"Name":"a"},{"Id":0,"Name":""},{"Id":3,"Name":""}])");
    ASSERT_TRUE(FromJson("null", list));
    EXPECT_TRUE(list.empty());

    OrderedMap<std::string, std::string> settings;
    ASSERT_TRUE(
        FromJson(R"({"Release":"Beta","AzureServiceKey":"abc","Features":"{\"X\":\"Alpha\"}"})", settings));
    std::vector<std::string> keys;
    for (const auto& [key, value] : settings)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Release", "AzureServiceKey", "Features"}));
    // A string that itself contains JSON stays a string. Only its escapes are resolved; reading
    // the inner object would take a second FromJson.
    EXPECT_EQ(*settings.Find("Features"), R"({"X":"Alpha"})");

    // Starts with an object so that null has something to reset.
    std::shared_ptr<Inner> absent = std::make_shared<Inner>();
    ASSERT_TRUE(FromJson("null", absent));
    EXPECT_FALSE(absent);
    EXPECT_EQ(ToJson(absent), "null");
    std::vector<OrderedMap<std::string, std::string>> questions;
    ASSERT_TRUE(FromJson(R"([{"Question":"Q","B":"2","A":"1"}])", questions));
    // "Question" must stay first although "A" and "B" sort before it.
    EXPECT_EQ(questions[0].begin()->first, "Question");
    std::string text;
    ASSERT_TRUE(FromJson(R"("plain")", text));
    EXPECT_EQ(text, "plain");
}

TEST(JsonMappingTest, FromJsonOrLogsOneLineWithoutTheContent) {
    LogCapture log;
    std::vector<Inner> fallback{{1, "kept"}};
    // An object where a list is expected makes the read fail, so the fallback comes back. The log
    // line names what was being read but must not quote the input, which may hold secrets.
    auto result = FromJsonOr<std::vector<Inner>>(R"({"Token":"secret123"})", fallback, "cached list");
    EXPECT_EQ(result, fallback);
    EXPECT_EQ(log.Count("Could not read cached list from JSON"), 1u);
    EXPECT_FALSE(log.Contains("secret123"));
    EXPECT_EQ(FromJsonOr<std::vector<Inner>>(R"([{"Id":2}])", fallback, "cached list"),
              (std::vector<Inner>{{2, ""}}));
    // Still one entry: the successful read above logs nothing.
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(JsonMappingTest, HostileNestingInsideARecordFailsCleanly) {
    Inner inner;
    // The brackets are balanced and sit under a name Inner does not have, so the failure comes
    // from their depth alone. Skipped values must obey the nesting limit too, or recursion over
    // 100000 levels could exhaust the stack.
    std::string deep = R"({"Id":1,"Unknown":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    JsonError error;
    EXPECT_FALSE(FromJson(deep, inner, &error));
    EXPECT_NE(error.Message.find("nesting"), std::string::npos);
    JsonValue raw;
    // A JsonValue target accepts any kind of value, so this covers the tree reader, here with
    // lists that are never closed.
    EXPECT_FALSE(FromJson(std::string(100000, '['), raw));
}

// Next can lead back to an earlier node, which a plain recursive writer would follow without end.
struct Node {
    int Value = 0;
    std::shared_ptr<Node> Next;
    static constexpr auto JsonFields() {
        return std::tuple{Field("Value", &Node::Value), Field("Next", &Node::Next)};
    }
};

TEST(JsonMappingTest, AReferenceCycleIsNotWrittenForever) {
    auto a = std::make_shared<Node>();
    a->Next = std::make_shared<Node>(Node{1, nullptr});
    EXPECT_EQ(ToJson(*a), R"({"Value":0,"Next":{"Value":1,"Next":null}})");
    a->Next->Next = a;
    LogCapture log;
    std::string out;
    // TryToJson reports the failure through its result, whereas ToJson returns "null" and logs.
    // The count below shows that the two calls together write one line.
    EXPECT_FALSE(TryToJson(*a, out));
    EXPECT_EQ(ToJson(*a), "null");
    EXPECT_EQ(log.Count("Could not write JSON"), 1u);
    EXPECT_TRUE(ToJsonValue(*a).IsNull());
    a->Next->Next = nullptr; // break the cycle so the nodes are freed
}

struct Base {
    int Id = 0;
    static constexpr auto JsonFields() { return std::tuple{Field("Id", &Base::Id)}; }
};

struct Derived : Base {
    std::string Extra;
    // This hides the function of the same name in Base, so the base tuple has to be joined in by
    // hand or Id would be left out. Putting it first writes Id before Extra.
    static constexpr auto JsonFields() {
        return std::tuple_cat(Base::JsonFields(), std::tuple{Field("Extra", &Derived::Extra)});
    }
};

TEST(JsonMappingTest, DerivedRecordsListTheirBaseMembers) {
    Derived d;
    d.Id = 4;
    d.Extra = "x";
    EXPECT_EQ(ToJson(d), R"({"Id":4,"Extra":"x"})");
    Derived back;
    // The members arrive in the opposite order to JsonFields; reading goes by name, so order does
    // not matter.
    ASSERT_TRUE(FromJson(R"({"Extra":"y","Id":5})", back));
    EXPECT_EQ(back.Id, 5);
    EXPECT_EQ(back.Extra, "y");
}

struct Stamped {
    DateTime At;
    std::optional<DateTime> Until;
    static constexpr auto JsonFields() {
        return std::tuple{Field("At", &Stamped::At), Field("Until", &Stamped::Until)};
    }
};

TEST(JsonMappingTest, LocalDateTimesCarryTheDeviceOffset) {
    DeviceClockGuard device("Europe/Zurich");
    // One summer and one winter date: the offset must be the one in force on each date, +02:00 in
    // July and +01:00 in January, not today's.
    Stamped s{DateTime(2025, 7, 1, 9, 0, 0, 0, DateTimeKind::Local),
              DateTime(2025, 1, 1, 0, 0, 0, 0, DateTimeKind::Local)};
    EXPECT_EQ(ToJson(s), R"({"At":"2025-07-01T09:00:00+02:00","Until":"2025-01-01T00:00:00+01:00"})");
    Stamped back;
    // A time ending in "Z" keeps the Utc kind. One with an offset is converted to the device's
    // zone: 03:00 at -04:00 is 07:00 UTC, which is 09:00 in Zurich in July.
    ASSERT_TRUE(FromJson(R"({"At":"2025-07-01T07:00:00Z","Until":"2025-07-01T03:00:00-04:00"})", back));
    EXPECT_EQ(back.At.Kind(), DateTimeKind::Utc);
    // Checked apart from the value because equality ignores the kind: the next line compares a
    // Local time with one given no kind.
    EXPECT_EQ(back.Until->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*back.Until, DateTime(2025, 7, 1, 9, 0));
}

} // namespace
} // namespace Zorva
