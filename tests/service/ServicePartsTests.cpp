/*
 * Exercises the small pieces the service is built from by calling their functions directly, with
 * no server running. Most tests walk a table of inputs and expected results, and a scoped trace or
 * a streamed message names the row that failed. Parsers report through a return value plus an
 * output object and an error text, so the tests look at the output only after a successful parse.
 * The clock test goes one step further and feeds a parsed option into the object that uses it.
 */
#include "service/AccessCode.h"
#include "service/QueryString.h"
#include "service/RequestLog.h"
#include "service/SeedData.h"
#include "service/ServiceKeyCodec.h"
#include "service/ServiceOptions.h"
#include "service/SettingsDictionary.h"

#include <gtest/gtest.h>
#include <vector>

namespace Zorva::Testing {
namespace {

using Service::ServiceKeyCodec;

// A shift moves each letter around the 26-letter alphabet within its own case, so upper case stays
// upper case. Digits, signs and punctuation pass through unchanged, which keeps the length the
// same.
TEST(ServiceKeyCodec, EncodingIsUndoneByDecodingForEveryShift) {
    const std::string key = "AZaz09=+/Mq-_xY";
    for (int shift = ServiceKeyCodec::MinShift; shift <= ServiceKeyCodec::MaxShift; ++shift) {
        SCOPED_TRACE(shift);
        const std::string encoded = ServiceKeyCodec::Encode(key, shift);
        ASSERT_EQ(encoded.size(), key.size());
        for (std::size_t i = 0; i < key.size(); ++i) {
            const char c = key[i];
            const char e = encoded[i];
            // The casts matter because the character functions are undefined for negative values,
            // which a plain char can hold.
            if (std::isalpha(static_cast<unsigned char>(c))) {
                EXPECT_NE(e, c);
                EXPECT_EQ(std::isupper(static_cast<unsigned char>(e)) != 0,
                          std::isupper(static_cast<unsigned char>(c)) != 0);
            } else {
                EXPECT_EQ(e, c);
            }
        }
        EXPECT_EQ(ServiceKeyCodec::Decode(encoded, shift), key);
    }
    // Past the end of the alphabet the shift wraps: Z plus 1 is A, and z plus 1 is a.
    EXPECT_EQ(ServiceKeyCodec::Encode("Zz", 1), "Aa");
    EXPECT_EQ(ServiceKeyCodec::Encode("abc", 3), "def");
    // Rotating by 0 or by 26 would give back the key itself, so both fall just outside the
    // accepted range.
    EXPECT_FALSE(ServiceKeyCodec::IsValidShift(0));
    EXPECT_FALSE(ServiceKeyCodec::IsValidShift(26));
}

// The comparison is exact in length and case. Two empty texts do not match, so a code left empty
// is not opened by a request that sends none.
TEST(ServiceAccessCode, MatchesOnlyTheSameNonEmptyText) {
    EXPECT_TRUE(Service::AccessCode::Matches("abc", "abc"));
    EXPECT_FALSE(Service::AccessCode::Matches("abc", "abd"));
    EXPECT_FALSE(Service::AccessCode::Matches("abc", "abcd"));
    EXPECT_FALSE(Service::AccessCode::Matches("", ""));
    EXPECT_FALSE(Service::AccessCode::Matches("ABC", "abc"));
}

// Percent escapes are decoded but a plus stays a plus, unlike in form decoding, because keys may
// contain one. A second question mark separates parameters like an ampersand, the first of two
// equal names wins, a fragment is dropped, and a malformed escape is kept as written.
TEST(ServiceQueryString, ReadsCodesAsTheAppSendsThem) {
    struct Case {
        const char* Target;
        // Null means that the parameter must be absent, which is different from present but empty.
        const char* Code;
    };
    const Case cases[] = {
        {"/api/X?code=abc", "abc"},
        {"/api/X?code=a%2Bb%2Fc%3D%3D", "a+b/c=="},
        {"/api/X?code=a+b/c==", "a+b/c=="},
        {"/api/X?appId=1?code=k", "k"},
        {"/api/X?code=first&code=second", "first"},
        {"/api/X?code=k#fragment", "k"},
        {"/api/X?code=%zz", "%zz"},
        {"/api/X?xcode=k", nullptr},
        {"/api/X", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Target);
        const auto query = Service::QueryString::Parse(c.Target);
        const auto it = query.find("code");
        if (c.Code) {
            ASSERT_NE(it, query.end());
            EXPECT_EQ(it->second, c.Code);
        } else {
            EXPECT_EQ(it, query.end());
        }
    }
}

TEST(ServiceSeed, RejectsSeedsThatCannotServe) {
    // The closing brace of the institution is left off on purpose, so that a case can append
    // Settings before closing it or close it at once.
    const std::string good =
        R"({"AppClientId":46,"Name":"M","InitialAccessCode":"i","ServiceKey":"k","KeyShift":5)";
    struct Case {
        const char* Name;
        std::string Text;
        bool Ok;
    };
    // The key shift must lie from 1 to 25, so 0 and 26 probe both edges. The "twice" row repeats
    // the same AppClientId, 46, in one list.
    const Case cases[] = {
        {"good",
         R"({"Institutions":[)" + good + R"(,"Settings":{"Release":"Beta","Features":{"A":"Alpha"}}}]})",
         true},
        {"not JSON", "{", false},
        {"no list", "{}", false},
        {"shift 0",
         R"({"Institutions":[{"AppClientId":46,"Name":"M","InitialAccessCode":"i","ServiceKey":"k",)"
         R"("KeyShift":0}]})",
         false},
        {"shift 26",
         R"({"Institutions":[{"AppClientId":46,"Name":"M","InitialAccessCode":"i","ServiceKey":"k",)"
         R"("KeyShift":26}]})",
         false},
        {"empty code",
         R"({"Institutions":[{"AppClientId":46,"Name":"M","InitialAccessCode":"","ServiceKey":"k",)"
         R"("KeyShift":5}]})",
         false},
        {"twice", R"({"Institutions":[)" + good + "}," + good + "}]}", false},
        {"settings not an object", R"({"Institutions":[)" + good + R"(,"Settings":[]}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Service::SeedData seed;
        std::string error;
        EXPECT_EQ(Service::SeedData::Parse(c.Text, seed, error), c.Ok) << error;
        if (c.Ok) {
            ASSERT_EQ(seed.Institutions.size(), 1u);
            // Settings keep the order of the seed text: sorted by name, Features would come before
            // Release. A nested object is stored as compact JSON text, while a plain string is
            // stored without its quotes.
            const auto& settings = seed.Institutions[0].Settings;
            ASSERT_EQ(settings.size(), 2u);
            EXPECT_EQ(settings[0], (std::pair<std::string, std::string>("Release", "Beta")));
            EXPECT_EQ(settings[1], (std::pair<std::string, std::string>("Features", R"({"A":"Alpha"})")));
        }
    }
}

TEST(ServiceSettings, BaseIsExpandedEverywhereInAValue) {
    EXPECT_EQ(Service::SettingsDictionary::ExpandBase("{Base}/a?b={Base}", "https://h:1"),
              "https://h:1/a?b=https://h:1");
    EXPECT_EQ(Service::SettingsDictionary::ExpandBase("plain", "https://h:1"), "plain");
}

TEST(ServiceOptions, ParsesTheCommandLine) {
    using Service::ServiceOptions;
    struct Case {
        std::vector<const char*> Args;
        ServiceOptions::ParseResult Result;
        int Port;
    };
    // 65536 is one above the highest port, "12ab" has a numeric start but trailing letters, and
    // February 30 has the form of a date without being one. Options take their value either as the
    // next argument or after an equals sign.
    const Case cases[] = {
        {{"zorva-service"}, ServiceOptions::ParseResult::Run, 0},
        {{"zorva-service", "--port", "8443", "--state-dir", "/tmp/s"},
         ServiceOptions::ParseResult::Run,
         8443},
        {{"zorva-service", "--port=0", "--seed=/tmp/seed.json"}, ServiceOptions::ParseResult::Run, 0},
        {{"zorva-service", "--port", "65536"}, ServiceOptions::ParseResult::Error, 0},
        {{"zorva-service", "--port", "12ab"}, ServiceOptions::ParseResult::Error, 0},
        {{"zorva-service", "--port"}, ServiceOptions::ParseResult::Error, 0},
        {{"zorva-service", "--verbose"}, ServiceOptions::ParseResult::Error, 0},
        {{"zorva-service", "--help"}, ServiceOptions::ParseResult::Help, 0},
        {{"zorva-service", "--today", "2025-06-02"}, ServiceOptions::ParseResult::Run, 0},
        {{"zorva-service", "--today=2025-02-30"}, ServiceOptions::ParseResult::Error, 0},
        {{"zorva-service", "--today", "tomorrow"}, ServiceOptions::ParseResult::Error, 0},
    };
    for (const Case& c : cases) {
        ServiceOptions options;
        std::string error;
        EXPECT_EQ(ServiceOptions::Parse(static_cast<int>(c.Args.size()), c.Args.data(), options, error),
                  c.Result)
            << c.Args.back();
        // Rows that name no directory or seed file still expect both to be filled, so parsing has
        // to supply defaults.
        if (c.Result == ServiceOptions::ParseResult::Run) {
            EXPECT_EQ(options.Port, c.Port);
            EXPECT_FALSE(options.StateDir.empty());
            EXPECT_FALSE(options.SeedFile.empty());
        }
    }
}

TEST(ServiceOptions, TodayStartsTheClockAtTenOnThatDay) {
    using Service::ServiceOptions;
    const char* args[] = {"zorva-service", "--today", "2025-06-02"};
    ServiceOptions options;
    std::string error;
    ASSERT_EQ(ServiceOptions::Parse(3, args, options, error), ServiceOptions::ParseResult::Run) << error;
    ASSERT_TRUE(options.Clock);
    // The parsed clock is handed on to ServiceClock, which shows that the option reaches the dates
    // and seconds read from it.
    const Service::ServiceClock clock(options.Clock);
    EXPECT_EQ(clock.Today(), "2025-06-02");
    // 2025-06-02T10:00:00Z, and running on.
    EXPECT_GE(clock.Seconds(), 1748858400);
    // A minute of slack lets the clock advance between parsing and reading without failing the
    // test.
    EXPECT_LT(clock.Seconds(), 1748858400 + 60);
    EXPECT_FALSE(ServiceOptions().Clock) << "the system clock by default";
}

// A line break in the path becomes a question mark, so a request cannot start a log line of its
// own. The time is rounded to one decimal, 1.26 to 1.3, and 300 characters come out as 203, which
// bounds the length of a line.
TEST(ServiceLog, RequestLinesCannotBeForged) {
    EXPECT_EQ(Service::RequestLog::FormatRequest("T", "GET", "/a\nFAKE 200", 404, 1.26),
              "T GET /a?FAKE 200 404 1.3 ms");
    EXPECT_EQ(Service::RequestLog::Printable(std::string(300, 'a')).size(), 203u);
}

} // namespace
} // namespace Zorva::Testing
