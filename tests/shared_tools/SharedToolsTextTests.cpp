/*
 * Runs tables of inputs and expected results against the static helpers of SharedToolsScript:
 * colours, point in polygon, HTML clean-up, camel case and URL escaping. A table is a case struct,
 * a parameterised fixture, one test body that calls the helper, and an instantiation that lists
 * the cases; a new rule is usually pinned by adding a case, not a body. The three text tables
 * share one struct of input and output. The last test covers the term functions instead and is the
 * one place here that touches process-wide state, the current Localisation, which it sets and
 * clears itself.
 */
#include "core/ColorTypes.h"
#include "core/SharedToolsScript.h"
#include "core/Terms.h"
#include "platform/i18n/Localisation.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace Zorva;

namespace {

using Coord = SharedToolsScript::Coord;

// Colours ---------------------------------------------------------------------------------------

struct ColorCase {
    int Value;
    unsigned R, G, B;
    // Kept apart from the channels because it is written in its final 0 to 1 form, not as 0 to
    // 255.
    float A;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ColorCase. Without it a failing case would be printed as raw bytes instead of its number.
void PrintTo(const ColorCase& c, std::ostream* out) {
    *out << "value " << c.Value;
}

class ColorTable : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTable, GivesTheNamedColour) {
    const ColorCase& c = GetParam();
    // The cast lets plain integers stand in for names, so the table can also pass -1, 17 and 99,
    // which have no entry, and pin the fallback colour.
    Color color = SharedToolsScript::GetColor(static_cast<ColorTypes>(c.Value));
    // Channels are given as 0 to 255 and compared as fractions, so 150 is expected as about 0.588.
    // The comparison tolerates a few units in the last place, since the helper may round its
    // division differently.
    EXPECT_FLOAT_EQ(color.r, float(c.R) / 255.0f);
    EXPECT_FLOAT_EQ(color.g, float(c.G) / 255.0f);
    EXPECT_FLOAT_EQ(color.b, float(c.B) / 255.0f);
    EXPECT_FLOAT_EQ(color.a, c.A);
}

// Values 4 and 5 share one blue and differ in alpha alone, 1 against 0.35, so a lookup that
// ignored alpha would fail on case 5.
INSTANTIATE_TEST_SUITE_P(AllNamesAndOutside, ColorTable,
                         ::testing::Values(ColorCase{0, 0, 150, 14, 1}, ColorCase{1, 252, 0, 113, 1},
                                           ColorCase{2, 252, 0, 113, 1}, ColorCase{3, 0, 150, 14, 1},
                                           ColorCase{4, 30, 155, 250, 1}, ColorCase{5, 30, 155, 250, 0.35f},
                                           ColorCase{6, 255, 255, 255, 1}, ColorCase{7, 192, 111, 248, 1},
                                           ColorCase{8, 255, 233, 244, 1}, ColorCase{9, 255, 255, 255, 1},
                                           ColorCase{10, 0, 150, 14, 1}, ColorCase{11, 252, 0, 113, 1},
                                           ColorCase{12, 0, 0, 0, 1}, ColorCase{13, 0, 150, 14, 1},
                                           ColorCase{14, 0, 0, 0, 1}, ColorCase{15, 0, 0, 0, 1},
                                           ColorCase{16, 0, 0, 0, 1},
                                           // outside the table: green
                                           ColorCase{17, 0, 150, 14, 1}, ColorCase{-1, 0, 150, 14, 1},
                                           ColorCase{99, 0, 150, 14, 1}));

// Point in polygon -------------------------------------------------------------------------------

struct PolygonCase {
    const char* Name;
    std::vector<Coord> Polygon;
    // Latitude comes first, as in the polygon's vertices: {5, -1} lies west of the square and
    // {-0.0001, 5} south of it.
    Coord Point;
    bool Inside;
};

void PrintTo(const PolygonCase& c, std::ostream* out) {
    *out << c.Name;
}

// Latitude 0..10, longitude 0..10.
const std::vector<Coord> Square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

// One edge of this triangle passes, in single precision, exactly through the point below; in double
// precision the edge lies a little east of it and the point would count as inside.
const std::vector<Coord> Sliver = {{40.1281242f, -74.19767f}, {40.9990387f, -74.353241f}, {40.5f, -75.5f}};

class PolygonTable : public ::testing::TestWithParam<PolygonCase> {};

// Under this rule a point is inside when a line drawn from it to one side crosses the outline an
// odd number of times.
TEST_P(PolygonTable, FollowsTheEvenOddRule) {
    const PolygonCase& c = GetParam();
    EXPECT_EQ(SharedToolsScript::IsPointInPolygon(c.Polygon, c.Point), c.Inside) << c.Name;
}

// The boundary is half-open: the lowest latitude and the western edge belong to the square, the
// highest latitude and the eastern edge do not. Two squares sharing an edge therefore never both
// claim a point on it. The corners follow from the same rule, which leaves the lower western one
// as the single corner inside. The two Sliver points differ by about 0.00004 degrees, only a few
// float steps, so doing the arithmetic in double would change the first answer.
INSTANTIATE_TEST_SUITE_P(
    EdgesAndVertices, PolygonTable,
    ::testing::Values(PolygonCase{"centre", Square, {5, 5}, true},
                      PolygonCase{"lower edge (lowest latitude) counts", Square, {0, 5}, true},
                      PolygonCase{"upper edge does not", Square, {10, 5}, false},
                      PolygonCase{"western edge counts", Square, {5, 0}, true},
                      PolygonCase{"eastern edge does not", Square, {5, 10}, false},
                      PolygonCase{"lower western vertex", Square, {0, 0}, true},
                      PolygonCase{"lower eastern vertex", Square, {0, 10}, false},
                      PolygonCase{"upper western vertex", Square, {10, 0}, false},
                      PolygonCase{"upper eastern vertex", Square, {10, 10}, false},
                      PolygonCase{"west of it: two crossings", Square, {5, -1}, false},
                      PolygonCase{"south of it", Square, {-0.0001f, 5}, false},
                      PolygonCase{"empty polygon", {}, {0, 0}, false},
                      PolygonCase{"single vertex", {{1, 1}}, {1, 1}, false},
                      PolygonCase{
                          "on an edge in single precision", Sliver, {40.2360878f, -74.2169571f}, false},
                      PolygonCase{"just west of that edge", Sliver, {40.2360878f, -74.2170f}, true}));

// Concave: an L-shape whose notch is outside.
TEST(PolygonTest, ConcaveNotchIsOutside) {
    // The outline covers longitude 0 to 10 up to latitude 5, and only 0 to 5 above it. The point
    // {8, 8} is within the bounding box but in the notch, so a test of the box alone would wrongly
    // accept it.
    std::vector<Coord> l = {{0, 0}, {0, 10}, {5, 10}, {5, 5}, {10, 5}, {10, 0}};
    EXPECT_TRUE(SharedToolsScript::IsPointInPolygon(l, {2, 8}));
    EXPECT_TRUE(SharedToolsScript::IsPointInPolygon(l, {8, 2}));
    EXPECT_FALSE(SharedToolsScript::IsPointInPolygon(l, {8, 8}));
}

// HTML clean-up ------------------------------------------------------------------------------------

struct TextCase {
    std::string In;
    std::string Out;
};

// Cuts long inputs to 60 bytes to keep test output readable. PrintToString adds quotes and
// escapes, so a line break or tab in a case stays visible.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.In.size() > 60 ? c.In.substr(0, 60) + "..." : c.In);
}

class HtmlTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(HtmlTable, GivesPlainText) {
    EXPECT_EQ(SharedToolsScript::CleanHTMLTags(GetParam().In), GetParam().Out) << GetParam().In;
}

// Bare p tags, opening and closing, each give one line break, which is why two paragraphs have two
// breaks between them. With a class attribute the opening tag is merely dropped, while its closing
// tag still gives a break: "Hi\n". Decoding is a single pass, so "&amp;amp;" ends as "&amp;" and
// not as "&".
INSTANTIATE_TEST_SUITE_P(
    Tags, HtmlTable,
    ::testing::Values(
        TextCase{"One<br>Two<br/>Three<br />Four<br \t />Five<br\n/>Six", "One\nTwo\nThree\nFour\nFive\nSix"},
        // not a line-break tag: removed like any other tag
        TextCase{"a<br / >b", "ab"}, TextCase{"a<BR>b", "ab"}, TextCase{"a<break>b", "ab"},
        TextCase{"<p>First</p><p>Second</p>", "\nFirst\n\nSecond\n"},
        // case-sensitive, and only the bare tag becomes a line break
        TextCase{"<P>Upper</P>", "Upper"}, TextCase{"<p class=\"lead\">Hi</p>", "Hi\n"},
        TextCase{"<a href=\"https://museum.example/?a=1&amp;b=2\">Shop</a> <b>now</b>", "Shop now"},
        TextCase{"Art &amp; Science", "Art & Science"},
        // decoded last: an escaped tag is text, not a tag; other entities stay
        TextCase{"&amp;lt;p&amp;gt; &nbsp;&quot;", "&lt;p&gt; &nbsp;&quot;"},
        TextCase{"a &amp;amp; b", "a &amp; b"},
        // a tag runs to the first ">"; a "<" without one stays
        TextCase{"x <a<b> y", "x  y"}, TextCase{"if a < b", "if a < b"}, TextCase{"", ""}));

TEST(HtmlTest, VeryLongTagIsRemoved) {
    // Two costly shapes in one text: a tag of 500000 characters, which would exhaust the stack of
    // a matcher that recurses per character, and 500000 unclosed "<". Scanning to the end anew
    // from each of those would take about 125 billion steps.
    std::string text = "Start<" + std::string(500000, 'x') + ">End<br>" + std::string(500000, '<');
    std::string clean = SharedToolsScript::CleanHTMLTags(text);
    EXPECT_EQ(clean, "StartEnd\n" + std::string(500000, '<'));
}

// Camel case ---------------------------------------------------------------------------------------

class CamelTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(CamelTable, InsertsBlanksBeforeInnerWords) {
    EXPECT_EQ(SharedToolsScript::ConvertCamelCaseToSpacedString(GetParam().In), GetParam().Out);
}

// A blank goes before a capital that is not first when a lower-case letter follows it or precedes
// it. So "HTMLParser" splits before the P, "myURL" before the U, and "ABC" nowhere. A blank
// already there is not noticed, hence the doubled one in "Already  Spaced". The two bytes of the
// accented letter pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Names, CamelTable,
    ::testing::Values(TextCase{"TicketsAvailable", "Tickets Available"},
                      TextCase{"TodayAvailableSwitchInActive", "Today Available Switch In Active"},
                      TextCase{"ticketsAvailable", "tickets Available"},
                      TextCase{"HTMLParser", "HTML Parser"}, TextCase{"myURL", "my URL"},
                      TextCase{"ABC", "ABC"}, TextCase{"ABc", "A Bc"}, TextCase{"A", "A"}, TextCase{"", ""},
                      TextCase{"Item2Go", "Item2 Go"}, TextCase{"Already Spaced", "Already  Spaced"},
                      TextCase{"\xC3\x89lanVital", "\xC3\x89lan Vital"}));

// Escaping and links ------------------------------------------------------------------------------

class EscapeTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(EscapeTable, FormEscapesWithBlanksAsPercent20) {
    EXPECT_EQ(SharedToolsScript::MyEscapeUrl(GetParam().In), GetParam().Out);
}

// A real plus becomes %2B and a blank %20, so the two cannot be confused. The star stays while the
// tilde is escaped, as in form encoding, and text outside ASCII is escaped byte by byte from its
// UTF-8 form.
INSTANTIATE_TEST_SUITE_P(Texts, EscapeTable,
                         ::testing::Values(TextCase{"Hello World", "Hello%20World"}, TextCase{"1+1", "1%2B1"},
                                           TextCase{"a-b_c.d*e~f", "a-b_c.d*e%7Ef"},
                                           TextCase{"/?#&=%", "%2F%3F%23%26%3D%25"},
                                           TextCase{"caf\xC3\xA9\n", "caf%C3%A9%0A"}, TextCase{"", ""}));

// Localisation convention --------------------------------------------------------------------------

TEST(TermsTest, KeysAreFilledBeforeTheLookupAndPlaceholdersAfter) {
    Localisation texts;
    texts.AddTerms("English", {{"LoginView SubmitCode RC20", "Something went wrong ({Qty})"}});
    // The current localisation is held by address, so it is cleared again before this local object
    // goes out of scope. The checks that follow work on the copied text.
    Localisation::SetCurrent(&texts);
    std::string text = Translate(TermKey("LoginView SubmitCode RC{0}", 20));
    Localisation::SetCurrent(nullptr);
    EXPECT_EQ(text, "Something went wrong ({Qty})");
    EXPECT_EQ(ReplacePlaceholder(text, "{Qty}", "3"), "Something went wrong (3)");
    // The replacement holds the placeholder itself. Searching the result again from the start
    // would never finish, so inserted text must be skipped.
    EXPECT_EQ(ReplacePlaceholder("{Qty} of {Qty}", "{Qty}", "{Qty}"), "{Qty} of {Qty}");
    EXPECT_EQ(TermKey("A{0}B{0}", "x"), "AxBx");
    // without a localisation the key is shown
    EXPECT_EQ(Translate("NetworkManager Offline"), "NetworkManager Offline");
}

} // namespace
