/*
 * Checks how preferences are turned into text, stored and read back. Tests write through the
 * preference component and look at the raw text in the store beneath it, or plant text in the
 * store and read it through the component. This covers both directions of the encoding, the
 * defaults given for absent or unreadable entries, the listing of keys and the sealing of secrets.
 * Log captures start just before the reads or writes whose messages they count.
 */
#include "CoreWorld.h"
#include "core/LocalDataAccessScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/json/JsonFields.h"
#include "platform/json/NullableString.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

using namespace Zorva;
using Zorva::Testing::CoreWorld;

namespace {

// A sample record for the JSON round trip. Its member defaults are what a value-initialised
// Visitor holds.
struct Visitor {
    std::string Name = "nobody";
    int Visits = 0;
    std::vector<std::string> Tags;
    // The tuple gives both the names and the order of the fields in the stored text, so reordering
    // it changes the expected string in the round-trip test.
    static constexpr auto JsonFields() {
        return std::tuple{Field("Name", &Visitor::Name), Field("Visits", &Visitor::Visits),
                          Field("Tags", &Visitor::Tags)};
    }
    bool operator==(const Visitor&) const = default;
};

struct PreferenceFixture : ::testing::Test {
    CoreWorld world;
    // The component is owned by the world's runtime, so this is a plain pointer; world has to be
    // declared first because this initialiser uses it.
    LocalDataAccessScript* prefs = &world.runtime.CreateObject("Prefs").AddComponent<LocalDataAccessScript>();
    // Reads the store directly, past the component. The "<absent>" marker tells a missing key from
    // an entry that holds an empty text.
    std::string Raw(const std::string& key) { return world.Store->Get(key).value_or("<absent>"); }
};

TEST_F(PreferenceFixture, EncodesByTheRequestedType) {
    prefs->SetPreference("MasterAudio", false);
    EXPECT_EQ(Raw("MasterAudio"), "0");
    // The default is the opposite of the stored value, so a false here must come from the store;
    // after the deletion the same call gives the default.
    EXPECT_FALSE(prefs->GetPreference<bool>("MasterAudio", true));
    prefs->DeletePreference("MasterAudio");
    EXPECT_TRUE(prefs->GetPreference<bool>("MasterAudio", true));

    prefs->SetPreference("MembershipStatus", 80);
    EXPECT_EQ(Raw("MembershipStatus"), "80");
    // Entries carry no type: the number 80 is kept as the text "80" and can be read as a string.
    EXPECT_EQ(prefs->GetPreference<std::string>("MembershipStatus"), "80");
    prefs->SetPreference("Volume", -0.25f);
    EXPECT_EQ(Raw("Volume"), "-0.25");
    EXPECT_FLOAT_EQ(prefs->GetPreference<float>("Volume"), -0.25f);

    // A text entry holds the text of a string that may be null; null is stored as "".
    prefs->SetPreference("TempEmail", NullableString("ada@museum.example"));
    EXPECT_EQ(Raw("TempEmail"), "ada@museum.example");
    EXPECT_EQ(prefs->GetPreference<NullableString>("TempEmail"), "ada@museum.example");
    prefs->SetPreference("TempEmail", NullableString());
    EXPECT_EQ(Raw("TempEmail"), "");
}

TEST_F(PreferenceFixture, IntsAndBoolsReadTheTextAsA32BitInteger) {
    // Blanks around the number and one sign are allowed. A bool is true above zero; text that is
    // not such a number is false. An int read of it gives the default.
    const struct {
        const char* Text;
        // Empty marks text that does not count as a number. The smallest int is written as
        // -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
        std::optional<int> Number;
    } cases[] = {
        {"2", 2},
        {"1", 1},
        {" 1", 1},
        {"+1", 1},
        {"1 ", 1},
        {"\t+7\n", 7},
        {"-1", -1},
        {" -12 ", -12},
        {"0", 0},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"99999999999", {}},
        {"true", {}},
        {"", {}},
        {" ", {}},
        {"+", {}},
        {"+-1", {}},
        {"++1", {}},
        {"1 2", {}},
        {"1.0", {}},
        {"0x10", {}},
        {"1e3", {}},
    };
    for (const auto& c : cases) {
        world.Store->Set("Flag", c.Text);
        // The default is true on purpose. For "true" or "1.0" the expected value is value_or(0) >
        // 0, so false, which shows that unreadable text does not fall back to the default for a
        // bool. The int read of the same text does, giving 99.
        EXPECT_EQ(prefs->GetPreference<bool>("Flag", true), c.Number.value_or(0) > 0) << c.Text;
        EXPECT_EQ(prefs->GetPreference<int>("Flag", 99), c.Number.value_or(99)) << c.Text;
    }
}

TEST_F(PreferenceFixture, RecordsRoundTripAndMismatchesGiveTheDefault) {
    Visitor v{"Ada", 3, {"member", "donor"}};
    prefs->SetPreference("Visitor", v);
    EXPECT_EQ(Raw("Visitor"), R"({"Name":"Ada","Visits":3,"Tags":["member","donor"]})");
    EXPECT_EQ(prefs->GetPreference<Visitor>("Visitor"), v);
    // A shared pointer has a natural "nothing": a missing key reads as null, and so does the
    // stored text "null" that a null pointer writes below.
    EXPECT_EQ(prefs->GetPreference<std::shared_ptr<Visitor>>("Missing"), nullptr);

    std::shared_ptr<Visitor> none;
    prefs->SetPreference("Nobody", none);
    EXPECT_EQ(Raw("Nobody"), "null");
    EXPECT_EQ(prefs->GetPreference<std::shared_ptr<Visitor>>("Nobody"), nullptr);

    // Text the app did not write as that type (the settings dictionary may): the default, logged once.
    LogCapture log;
    world.Store->Set("Visitor", "{not json");
    world.Store->Set("AppClientId", "forty-six");
    Visitor fallback{"fallback", 0, {}};
    EXPECT_EQ(prefs->GetPreference<Visitor>("Visitor", fallback), fallback);
    // The repeated read is what gives the count of 1 below its meaning: the second failure for a
    // key must not log again.
    EXPECT_EQ(prefs->GetPreference<Visitor>("Visitor", fallback), fallback);
    EXPECT_EQ(prefs->GetPreference<int>("AppClientId", 7), 7);
    EXPECT_EQ(log.Count("\"Visitor\" does not read as"), 1u);
    EXPECT_EQ(log.Count("\"AppClientId\" does not read as a number"), 1u);
}

TEST_F(PreferenceFixture, GetAllPreferencesListsThisRunsKeysInFirstWriteOrder) {
    // Planted in the store and not set through the component, so it stands for a key of an earlier
    // run and must not be listed.
    world.Store->Set("FromEarlierRun", "x");
    prefs->SetPreference("AzureInstitute", std::string("QUAV"));
    prefs->SetPreference("AzureInstituteToken", std::string("secret-code"));
    prefs->SetPreference("AppClientId", 46);
    prefs->SetPreference("Release", std::string("Beta"));
    prefs->SetPreference("Gone", std::string("soon"));
    prefs->SetPreference("AppClientId", 79); // once, at its first place, with its latest text
    prefs->DeletePreference("Gone");
    // The token is left out because it is a secret, and "Gone" because it was deleted. AppClientId
    // keeps its place from the first write with the later 79, quoted because the listing shows
    // stored text.
    EXPECT_EQ(prefs->GetAllPreferences(), R"({"AzureInstitute":"QUAV","AppClientId":"79","Release":"Beta"})");
}

TEST_F(PreferenceFixture, SecretsAreSealedAtRestAndSurviveARestart) {
    const std::string token = "tok-8f1d2c9e-7a44-4b1e-a0c3-65e2f1d9b7aa";
    prefs->SetPreference("AccessToken", token);
    prefs->SetPreference("Email", std::string("ada@museum.example"));
    EXPECT_NE(Raw("AccessToken"), token);
    EXPECT_EQ(prefs->GetPreference<std::string>("AccessToken"), token);

    // Reopening stands in for the restart: the sealed entry has to open again from what the store
    // kept.
    world.ReopenStore();
    EXPECT_EQ(prefs->GetPreference<std::string>("AccessToken"), token);
    EXPECT_EQ(prefs->GetPreference<std::string>("Email"), "ada@museum.example");

    // No file of the store holds the token in the clear.
    for (const auto& entry : std::filesystem::directory_iterator(world.DataDir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // Searches the raw bytes, so the token would be found in any file format that holds it as
        // plain text.
        EXPECT_EQ(bytes.str().find(token), std::string::npos) << entry.path();
    }

    // An entry that does not open reads as absent, logged once, and is no crash.
    LogCapture log;
    world.Store->Set("AccessToken", "sb1:garbage");
    EXPECT_EQ(prefs->GetPreference<std::string>("AccessToken", "none"), "none");
    EXPECT_EQ(prefs->GetPreference<std::string>("AccessToken", "none"), "none");
    EXPECT_EQ(log.Count("\"AccessToken\" could not be decrypted"), 1u);
    EXPECT_FALSE(log.Contains(token));
}

TEST_F(PreferenceFixture, SecretsTheKeyStoreCannotSealAreNotWrittenInTheClear) {
    // The failing key store has to be in place before the write, since sealing takes place when
    // the preference is set.
    world.Fakes.Keys.FailsToSeal = true;
    world.runtime.Services().Register<IKeyStore>(world.Fakes.Keys);
    LogCapture log;
    prefs->SetPreference("TempAccountCode", std::string("abc123"));
    // When sealing fails the entry is dropped altogether; the value is not kept as plain text.
    EXPECT_EQ(Raw("TempAccountCode"), "<absent>");
    EXPECT_TRUE(log.Contains("\"TempAccountCode\" not written: it could not be encrypted"));
}

} // namespace
