/*
 * Checks how the build settings are read or refused, and how a text is found when the chosen
 * language lacks it. The settings tests share one valid text and change a single part of it, so an
 * error can be traced to that part. Parse gives its result or, on failure, an empty one with a
 * message in the error string. The translation test reads the real language files from the source
 * tree.
 */
#include "core/BuildConfiguration.h"
#include "platform/i18n/Localisation.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

// The tests below find their place in this text by its exact spelling. If a searched part were
// gone, find would give npos and replace would throw std::out_of_range.
const char* Valid =
    R"({"Environment":{"AzureInstitute":"QUAV","AzureInstituteToken":"code","AppBuildVersion":"5",
  "SupportSecretDrawer":"false"},"InitialZorvaDataUrl":"https://s.example/api/InitialZorvaData",
  "FallbackEncodedServiceKey":"k","ScramblingShift":11,"SiteBaseUrl":"https://s.example/","CaBundle":"ca.pem"})";

TEST(BuildConfiguration, ReadsTheSettingsFile) {
    std::string error;
    auto c = BuildConfiguration::Parse(Valid, "demo.json", "/etc/zorva", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->Environment.AzureInstitute, "QUAV");
    EXPECT_EQ(c->ScramblingShift, 11);
    EXPECT_EQ(c->CaBundle, "/etc/zorva/ca.pem"); // relative to the file's folder
    EXPECT_EQ(c->UserReportProject, "");         // optional
    EXPECT_EQ(c->UserReportUrl, "");             // optional
}

TEST(BuildConfiguration, ReadsTheReportServiceWithoutItsTrailingSlash) {
    std::string text = Valid;
    // A length of 0 makes this an insertion before "CaBundle", so the new members must end with
    // their own comma.
    text.replace(text.find("\"CaBundle\""), 0,
                 R"("UserReportProject":"zorva-demo","UserReportUrl":"https://r.example:8443/",)");
    std::string error;
    auto c = BuildConfiguration::Parse(text, "demo.json", "", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->UserReportProject, "zorva-demo");
    EXPECT_EQ(c->UserReportUrl, "https://r.example:8443");
}

TEST(BuildConfiguration, NamesTheFileAndTheFieldThatIsWrong) {
    auto edit = [](std::string from, std::string to) {
        std::string text = Valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Members of the environment are named by their path, as in "Environment.AzureInstituteToken".
    // The shift of 26 is the first value above the range. "UserReportUrl" may be left out, but
    // once present it is checked like the others.
    const std::pair<std::string, std::string> cases[] = {
        {"{oops", "demo.json: not valid JSON"},
        {"[]", "demo.json: the settings must be a JSON object"},
        {edit("\"Environment\"", "\"Env\""), "\"Environment\" is missing"},
        {edit("\"AzureInstituteToken\":\"code\",", ""), "\"Environment.AzureInstituteToken\" is missing"},
        {edit("\"AppBuildVersion\":\"5\"", "\"AppBuildVersion\":5"),
         "\"Environment.AppBuildVersion\" must be a text"},
        {edit("\"ScramblingShift\":11", "\"ScramblingShift\":26"),
         "\"ScramblingShift\" must be a whole number from 1 to 25"},
        {edit("https://s.example/api", "http://s.example/api"),
         "\"InitialZorvaDataUrl\" must be an https:// address"},
        {edit("\"CaBundle\"", "\"UserReportUrl\":\"http://r.example\",\"CaBundle\""),
         "\"UserReportUrl\" must be an https:// address"},
        {edit("\"CaBundle\"", "\"UserReportUrl\":7,\"CaBundle\""), "\"UserReportUrl\" must be a text"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(BuildConfiguration::Parse(text, "demo.json", "", error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        // The message is searched for anywhere in the error, so the file name at its front needs
        // this check of its own.
        EXPECT_EQ(error.rfind("demo.json: ", 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(BuildConfiguration::Load("/nonexistent/zorva.json", error));
    EXPECT_EQ(error, "/nonexistent/zorva.json: the settings file cannot be read");
}

TEST(Localisation, LooksTermsUpByLanguageWithEnglishBehind) {
    Localisation texts;
    ASSERT_TRUE(texts.LoadFolder(std::string(ZORVA_SOURCE_DIR) + "/assets/localisation"));
    // Added to English alone, so the lookup in Spanish further down has to fall back.
    texts.AddTerms("English", {{"Only English", "Only in English"}});
    int changes = 0;
    texts.OnLanguageChanged.Subscribe([&] { ++changes; });
    EXPECT_EQ(texts.GetTranslation("Welcome"), "Welcome to the museum");
    EXPECT_EQ(texts.ThreeLetterLanguageCode(), "eng");
    EXPECT_TRUE(texts.SetLanguage("Spanish"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts.GetTranslation("Welcome"), "Bienvenido al museo");
    EXPECT_EQ(texts.ThreeLetterLanguageCode(), "spa");
    EXPECT_EQ(texts.GetTranslation("Only English"), "Only in English");
    // A term found in neither language comes back as it was given.
    EXPECT_EQ(texts.GetTranslation("No Such Term"), "No Such Term");
    EXPECT_FALSE(texts.SetLanguage("Klingon"));
    EXPECT_TRUE(texts.SetLanguage("Spanish"));
    // The refused language raised nothing, and choosing the current one again succeeds silently,
    // so the count is still 1.
    EXPECT_EQ(changes, 1); // no change, no event
}

} // namespace
