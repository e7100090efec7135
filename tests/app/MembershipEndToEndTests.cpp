// The zorva executable against the local service: the member card a door scanner reads, the guest
// card, the profile tab's sound switch and version, the birthday reward saved on the service, and
// the unregistration that signs the device out.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/TestService.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

using namespace Zorva::Testing;
namespace fs = std::filesystem;

namespace {

constexpr const char* Maya = "maya.okafor@mail.example";
constexpr const char* HomeCards = "LoggedInHomeMenu/HomeCards/";
constexpr const char* Profile = "Overlay/ProfileTabView/Content/Profile/";

std::string Expect(const std::string& path, const std::string& text) {
    return "expect-text " + path + " " + ScriptQuoted(text) + "\n";
}

std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
    text.replace(text.find(placeholder), placeholder.size(), value);
    return text;
}

// A term's English text with a placeholder filled in.
std::string Filled(const std::string& term, const std::string& placeholder, const std::string& value) {
    return Replaced(EnglishTerm(term), placeholder, value);
}

struct Membership : ::testing::Test {
    TestService service;
    fs::path dir = TestService::MakeTempDir();
    fs::path data = dir / "data";
    std::string output;

    void TearDown() override { fs::remove_all(dir); }

    // Runs zorva headless on the script with the data folder given (the test's own by default).
    int Run(const std::string& script, const fs::path& dataDir = {}) {
        const fs::path scriptPath = dir / "walk.zs";
        std::ofstream(scriptPath) << script;
        const ZorvaRun run = RunZorva("--headless --config " +
                                      WriteServiceConfig(service, "QUAV", dir / "config.json").string() +
                                      " --data-dir " + (dataDir.empty() ? data : dataDir).string() +
                                      " --script " + scriptPath.string() + " --output " + dir.string());
        output = run.Output;
        return run.Status;
    }
    // The log written after a marker line of the script.
    std::string After(const std::string& marker) const {
        auto at = output.find(marker);
        return at == std::string::npos ? std::string() : output.substr(at + marker.size());
    }
    nlohmann::json Dumped(const std::string& file) const {
        return nlohmann::json::parse(std::ifstream(dir / file));
    }
};

// The object at a path in a dump of the UI tree, or null.
const nlohmann::json* Find(const nlohmann::json& node, const std::string& path) {
    if (node.value("path", "") == path)
        return &node;
    for (const char* list : {"scenes", "objects", "children"}) {
        if (node.contains(list)) {
            for (const auto& child : node[list])
                if (const nlohmann::json* found = Find(child, path))
                    return found;
        }
    }
    return nullptr;
}

struct Member {
    const char* Email;
    const char* Name;
    const char* Level;
    const char* Expiration;
    const char* Number;
    const char* Barcode;
};

TEST_F(Membership, ActiveMembersShowACardWhoseBarcodeTheDoorScannerReads) {
    ASSERT_EQ(std::system("command -v zbarimg >/dev/null"), 0)
        << "zbarimg is missing (scripts/setup installs it)";
    const Member members[] = {
        {Maya, "Maya Okafor", "Family Plus", "6/30/2030", "4600123", "QVM4600123-01"},
        // A double-barrelled name breaks at its first blank; the level is the last piece of its dash.
        {"ines.silva-reyes@mail.example", "Ines\nSilva-Reyes", "Premium", "9/30/2029", "4600912",
         "QVM4600912-01"},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.Email);
        const std::string card = std::string(HomeCards) + "MemberCard/";
        ASSERT_EQ(
            Run(EmailSignInScript(m.Email) + "wait-active " + card + "MemberName 5\nwait-inactive " +
                    HomeCards + "GuestCard 1\n" + Expect(card + "MemberName", m.Name) +
                    Expect(card + "MemberType", m.Level) +
                    Expect(card + "MemberFacts/MemberExpiration",
                           Filled("MainView MemberCard ExpirationDate", "{ExpirationDate}", m.Expiration)) +
                    Expect(card + "MemberFacts/MemberNumber", m.Number) +
                    Expect(std::string(HomeCards) +
                               "MembershipPanel/MembershipExpirationRow/MembershipExpiration",
                           m.Expiration) +
                    "frames 3\nscreenshot card.png\n",
                dir / m.Email),
            0)
            << output;
        EXPECT_EQ(ScanBarcodes(dir / "card.png"), std::string(m.Barcode) + "\n");
        EXPECT_EQ(output.find("AccountToken="), std::string::npos)
            << "a store address with its tokens in the log";
        // The barcode's text is the member's own: it never reaches the log.
        EXPECT_EQ(output.find(m.Barcode), std::string::npos);
    }
}

TEST_F(Membership, EveryoneElseSeesTheGuestCardAndAnExpiredMembershipSaysSo) {
    const struct {
        const char* Email;
        const char* Name;
        const char* Expiration;
    } guests[] = {
        // No membership: no panel.
        {"priya.raman@mail.example", "Priya Raman", nullptr},
        {"walt.haverford@mail.example", "Mr. Walter Haverford", "9/30/2023 EXPIRED"},
    };
    for (const auto& g : guests) {
        SCOPED_TRACE(g.Email);
        const std::string card = std::string(HomeCards) + "GuestCard/";
        const std::string panel = std::string(HomeCards) + "MembershipPanel";
        EXPECT_EQ(Run(EmailSignInScript(g.Email) + "wait-active " + card + "GuestName 5\nwait-inactive " +
                          HomeCards + "MemberCard 1\n" + Expect(card + "GuestName", g.Name) +
                          (g.Expiration
                               ? Expect(panel + "/MembershipExpirationRow/MembershipExpiration", g.Expiration)
                               : "wait-inactive " + panel + " 1\n") +
                          "tap " + card + "JoinNowButton\nwait-log \"Opening link: " + service.BaseUrl() +
                          "/site/become-a-member\" 5\ntap CallsTabButton\nadvance 0.5\n"
                          "tap CallGuestServicesButton\nwait-log \"Opening link: tel://15550104200\" 2\n",
                      dir / g.Email),
                  0)
            << output;
    }
}

TEST_F(Membership, TheSoundSwitchMutesEffectsAcrossARestartAndTheVersionShows) {
    const std::string toggle = std::string(Profile) + "SettingsCard/SoundSetting/SoundSwitch/";
    ASSERT_EQ(Run(EmailSignInScript(Maya) + "tap ProfileTabButton\nadvance 0.5\n" +
                  Expect(std::string(Profile) + "SettingsCard/AppVersionText",
                         Filled("MainView Profile AppVersionLabel", "{Version}", "Official 0.1.0 L-1")) +
                  "tap " + toggle + "OffLabel\nframes 2\nlog MUTED\nlanguage spanish\n" +
                  Expect(std::string(Profile) + "SettingsCard/AppVersionText", "Versión Official 0.1.0 L-1") +
                  Expect(std::string(Profile) + "AccountCard/AccountMembershipType", "Nivel: Family Plus") +
                  "language english\ntap CallsTabButton\nadvance 0.5\n"
                  "tap Overlay/CallsTabView/CloseButton\nadvance 0.5\nquit\n"),
              0)
        << output;
    ASSERT_NE(output.find("Sound played: button-click"), std::string::npos) << "no click before the switch";
    EXPECT_EQ(After("MUTED").find("Sound played"), std::string::npos) << After("MUTED");

    // The next start keeps the setting: the switch shows it and the effects stay quiet until it is on.
    ASSERT_EQ(Run("wait-active LoggedInHomeMenu 30\nadvance 1\ntap ProfileTabButton\nadvance 0.5\n"
                  "dump " +
                  (dir / "tree.json").string() + "\ntap " + toggle +
                  "OnLabel\nframes 2\nlog LOUD\ntap CallsTabButton\nadvance 0.5\n"),
              0)
        << output;
    const nlohmann::json tree = Dumped("tree.json");
    const nlohmann::json* shown = Find(tree, toggle + "Toggle");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->value("isOn", true), false);
    EXPECT_EQ(output.substr(0, output.find("LOUD")).find("Sound played"), std::string::npos);
    EXPECT_NE(After("LOUD").find("Sound played: button-click"), std::string::npos);
}

TEST_F(Membership, ABirthdayIsAskedOnceSavedOnTheServiceAndBackAtTheNextSignIn) {
    // 27 February of a common year: a 29 February birthday is kept on the 28th, tomorrow.
    const std::string clock = "clock 2025-02-27T10:00:00\n";
    const std::string open = "tap ProfileTabButton\nadvance 0.5\ntap BirthdayRewardButton\nadvance 1.5\n";
    const auto typed = [](const char* month, const char* day, const char* year) {
        std::string s;
        for (auto [field, text] : {std::pair{"MonthField", month}, {"DayField", day}, {"YearField", year}})
            s += "tap " + std::string(field) + "\n" +
                 "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\ntype " + text + "\n";
        return s + "tap BirthdaySubmitButton\nframes 2\n";
    };
    const std::string orbits =
        Filled("BirthdayReward Scene OrbitCalculation", "{orbitTimes}", "24.99452018737793");
    ASSERT_EQ(
        Run(clock + EmailSignInScript(Maya) + open + "wait-active BirthdayEntryPanel 10\n" +
            Expect("BirthdayPrompt", Filled("BirthdayReward Scene WhenBorn", "{fname}", "Maya")) +
            typed("2", "30", "2000") + Expect("BirthdayValidationMessage", "That date is not valid.") +
            typed("2", "29", "1900") + Expect("BirthdayValidationMessage", "Year is not valid.") +
            typed("2", "28", "2025") +
            Expect("BirthdayValidationMessage", "You have not been born yet. Are you a time traveler?!") +
            typed("2", "29", "2000") + "wait-inactive BirthdayEntryPanel 1\n" +
            Expect("YearsOrbitsText", orbits) +
            "wait-log \"AzureCall Results: \\\"Contact updated\\\"\" 10\nadvance 2\n" +
            Expect("YearsOrbitsText", Filled("BirthdayReward Scene BirthdayDaysRemaining", "{days}", "1")) +
            Expect(
                "CheckBackSoonText",
                Replaced(Filled("BirthdayReward Scene Birthday Message", "{fname}", "Maya"), "{days}", "1")) +
            "advance 5\nscreenshot birthday.png\ndump " + (dir / "birthday.json").string() + "\n"),
        0)
        << output;
    // The Earth turned to a day before the birthday.
    const nlohmann::json tree = Dumped("birthday.json");
    ASSERT_TRUE(Find(tree, "BirthdayReward/BirthdayColumn/BirthdayValidatedSection/OrbitStage/EarthOrbit"));
    // Only the id and the birthday went to the service.
    const std::string sent = After("Url: " + service.BaseUrl() + "/api/UpdateMuseumContact");
    // The log shows the birthday masked; the next sign-in below shows it arrived.
    EXPECT_NE(sent.find("\"MuseumContact\":{\"ContactId\":20001,\"Birthday\":\"2***\""), std::string::npos)
        << sent.substr(0, 600);
    EXPECT_NE(sent.find("\"FirstName\":null"), std::string::npos) << sent.substr(0, 600);
    EXPECT_TRUE(
        std::regex_search(sent.substr(0, sent.find("MuseumContact")), std::regex("\"AppId\":\"[0-9]+\"")))
        << sent.substr(0, 600);

    // The next sign-in brings the birthday back: the reward opens on the orbits, without asking.
    ASSERT_EQ(Run(clock + "wait-active LoggedInHomeMenu 30\nadvance 2\n" + open +
                  "wait-active BirthdayValidatedSection 10\nwait-inactive BirthdayEntryPanel 1\n" +
                  Expect("YearsOrbitsText", orbits)),
              0)
        << output;
}

TEST_F(Membership, UnregisteringEndsTheRegistrationAndSignsTheDeviceOut) {
    ASSERT_EQ(Run(EmailSignInScript(Maya) + "quit\n"), 0) << output;
    const fs::path kept = dir / "kept";
    fs::copy(data, kept, fs::copy_options::recursive);

    // Back closes the question; the second time the device goes.
    EXPECT_EQ(Run("wait-active LoggedInHomeMenu 30\nadvance 1\ntap ProfileTabButton\nadvance 0.5\n"
                  "tap UnregisterButton\nwait-active UnregisterConfirmation 2\nback\n"
                  "wait-inactive UnregisterConfirmation 2\ntap UnregisterButton\nwait-active "
                  "UnregisterAppButton 2\n"
                  "tap UnregisterAppButton\nwait 10\n"),
              0)
        << output;
    EXPECT_NE(output.find("Sound played: logout"), std::string::npos) << output;
    // The app ends only once the service has taken the withdrawal.
    const size_t withdrawn = output.find("AzureCall Results: \"Registration withdrawn\"");
    ASSERT_NE(withdrawn, std::string::npos) << output;
    EXPECT_NE(output.find("This device is unregistered: the app ends", withdrawn), std::string::npos)
        << output;

    // The next start asks who is there.
    EXPECT_EQ(Run("wait-active EmailField 30\nframes 5\nwait-inactive LoggedInHomeMenu 1\n"), 0) << output;
    // The old app token, still on a copy of the device's data, no longer signs in.
    EXPECT_EQ(Run("wait-active EmailField 30\nframes 5\nwait-inactive LoggedInHomeMenu 1\n", kept), 0)
        << output;
}

TEST_F(Membership, FailedCardDetailsAndContactUpdatesLeaveTheScreensWorking) {
    // The card details update after sign-in and the birthday's save both fail; the screens go on.
    ASSERT_EQ(
        Run(EmailSignInScript(Maya, "service-fault UpdateZorvaDetails 500\n") +
            "wait-active LoggedInHomeMenu/HomeCards/MemberCard/MemberName 5\n"
            "service-fault UpdateMuseumContact 500\ntap ProfileTabButton\nadvance 0.5\n"
            "tap BirthdayRewardButton\nwait-active BirthdayEntryPanel 10\nadvance 1.5\n"
            "tap MonthField\ntype 1\ntap DayField\ntype 31\ntap YearField\ntype 1990\n"
            "tap BirthdaySubmitButton\nwait-inactive BirthdayEntryPanel 2\nwait-active YearsOrbitsText 2\n"
            "advance 2\n"),
        0)
        << output;
    EXPECT_NE(output.find("UpdateZorvaDetails"), std::string::npos);
    auto faults = service.Client()->Get("/admin/faults");
    ASSERT_TRUE(faults);
    EXPECT_EQ(faults->body, "[]") << "a fault was not met";

    // A service that does not answer the unregistration holds the app for at most three seconds.
    EXPECT_EQ(
        Run( // The start's sign-in and the home menu's own refresh each report the card details: the fault
             // waits for both.
            "wait-active LoggedInHomeMenu 30\nwait-log \"LoggedInHomeMenu UpdateProfileFromRemote\" 10\n"
            "wait-log \"Details stored\" 10\nwait-log \"Details stored\" 10\n"
            "service-fault UpdateZorvaDetails stall 1 8\nadvance 1\n"
            "tap ProfileTabButton\nadvance 0.5\ntap UnregisterButton\nwait-active UnregisterAppButton 2\n"
            "tap UnregisterAppButton\nwait 8\n"),
        0)
        << output;
    EXPECT_NE(output.find("The service did not answer the unregistration in time"), std::string::npos)
        << output;
    EXPECT_EQ(Run("wait-active EmailField 30\n"), 0) << output;
}

} // namespace
