#include "platform/json/Json.h"
#include "platform/json/NullableString.h"
#include "platform/json/ParameterDictionary.h"

#include <gtest/gtest.h>
#include <sstream>

namespace Zorva {
namespace {

struct Person {
    int Id = 0;
    NullableString Name;
    NullableString Note = "none";
    std::vector<NullableString> Aliases;

    static constexpr auto JsonFields() {
        return std::tuple{Field("Id", &Person::Id), Field("Name", &Person::Name),
                          Field("Note", &Person::Note), Field("Aliases", &Person::Aliases)};
    }
};

TEST(NullableStringTest, NullIsNotEmptyText) {
    NullableString none;
    NullableString empty = "";
    NullableString ada = std::string("Ada");
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.Text(), "");
    EXPECT_FALSE(empty.IsNull());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(ada.IsEmpty());
    EXPECT_TRUE(NullableString(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_TRUE(NullableString(nullptr).IsNull());

    // Null equals null only; a text equals the same text, whatever its string type.
    EXPECT_EQ(none, NullableString());
    EXPECT_NE(none, empty);
    EXPECT_NE(none, "");
    EXPECT_NE(none, std::string());
    EXPECT_EQ(empty, "");
    EXPECT_EQ(ada, "Ada");
    EXPECT_EQ("Ada", ada);
    EXPECT_EQ(ada, std::string("Ada"));
    EXPECT_EQ(ada, std::string_view("Ada"));
    EXPECT_NE(ada, "ada");
    EXPECT_EQ(none, static_cast<const char*>(nullptr));

    // Read as a std::string it is its text.
    const std::string& asText = none;
    EXPECT_EQ(asText, "");
    EXPECT_EQ("Hi " + ada.Text(), "Hi Ada");
    ada = nullptr;
    EXPECT_TRUE(ada.IsNull());

    std::ostringstream printed;
    printed << none << ' ' << NullableString("a\"b");
    EXPECT_EQ(printed.str(), R"(null "a\"b")");
}

TEST(NullableStringTest, KeepsNullThroughReadAndWrite) {
    // What the service writes: some strings null, some empty, some missing.
    const char* wire = R"({"Id":3,"Name":null,"Note":"","Aliases":["a",null,""]})";
    Person person;
    JsonError error;
    ASSERT_TRUE(FromJson(wire, person, &error)) << error.Message;
    EXPECT_TRUE(person.Name.IsNull());
    EXPECT_FALSE(person.Note.IsNull());
    EXPECT_EQ(person.Aliases, (std::vector<NullableString>{"a", nullptr, ""}));
    EXPECT_EQ(ToJson(person), wire);
    EXPECT_EQ(ToJsonValue(person).ToString(), wire);

    // A new record's strings are null unless it gives them a value; missing members keep that.
    EXPECT_EQ(ToJson(Person{}), R"({"Id":0,"Name":null,"Note":"none","Aliases":[]})");
    ASSERT_TRUE(FromJson(R"({"Id":4})", person));
    EXPECT_TRUE(person.Name.IsNull());
    EXPECT_EQ(person.Note, "none");

    // Numbers and bools read as their text, as for std::string; other kinds fail.
    ASSERT_TRUE(FromJson(R"({"Name":12.50,"Note":false})", person));
    EXPECT_EQ(person.Name, "12.50");
    EXPECT_EQ(person.Note, "false");
    EXPECT_FALSE(FromJson(R"({"Name":{}})", person));
    EXPECT_FALSE(FromJson(R"({"Name":[]})", person));

    // A null string is a null parameter.
    ParameterDictionary parameters;
    parameters.Set("Email", NullableString());
    parameters.Set("Name", NullableString("Ada"));
    EXPECT_EQ(parameters.ToJson(), R"({"Email":null,"Name":"Ada"})");
}

} // namespace
} // namespace Zorva
