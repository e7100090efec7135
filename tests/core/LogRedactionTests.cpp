#include "core/LogRedaction.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace Zorva;

namespace {

TEST(Redaction, UrlsLoseTheValueOfEveryCode) {
    const std::pair<const char*, const char*> urls[] = {
        {"https://x/api/Op?code=abc", "https://x/api/Op?code="},
        {"https://x/api/Op?a=1?code=abc&b=2", "https://x/api/Op?a=1?code=&b=2"},
        {"https://x/api/Op?code=abc#frag", "https://x/api/Op?code=#frag"},
        {"https://x/api/Op?CODE=abc&Code=def", "https://x/api/Op?CODE=&Code="},
        {"https://x/api/Op?zipcode=123", "https://x/api/Op?zipcode=123"},
        {"https://x/api/Op", "https://x/api/Op"},
    };
    for (auto [in, out] : urls)
        EXPECT_EQ(RedactUrl(in), out);
}

TEST(Redaction, SecretMembersAreHiddenAtAnyDepthInAnyCase) {
    EXPECT_EQ(
        RedactJsonText(
            R"({"Accounts":[{"Token":"t1","Apps":[{"AppToken":"t2","Name":"a"}]}],"AccessToken":"t3",)"
            R"("SentTicketToken":"t4","AzureServiceKey":"k","Email":"e","AccountToken":null,"ValidationCode":"123456"})"),
        R"({"Accounts":[{"Token":"[hidden]","Apps":[{"AppToken":"[hidden]","Name":"a"}]}],"AccessToken":"[hidden]",)"
        R"("SentTicketToken":"[hidden]","AzureServiceKey":"[hidden]","Email":"e***","AccountToken":null,"ValidationCode":"[hidden]"})");

    // The records read members in any case, so the log hides them in any case; a secret that is not
    // a string is hidden whole.
    EXPECT_EQ(
        RedactJsonText(R"({"TOKEN":"t1","accesstoken":"t2","azureservicekey":"k","CODE":"c",)"
                       R"("validationCODE":"v","appToken":{"value":"t3"},"Token":12345,"Tokens":["x"]})"),
        R"({"TOKEN":"[hidden]","accesstoken":"[hidden]","azureservicekey":"[hidden]","CODE":"[hidden]",)"
        R"("validationCODE":"[hidden]","appToken":"[hidden]","Token":"[hidden]","Tokens":["x"]})");
    for (const char* name : {"AzureServiceKey", "azureSERVICEkey", "code", "Code", "ValidationCode", "Token",
                             "token", "SentTicketToken", "ACCESSTOKEN"})
        EXPECT_TRUE(IsSecretMemberName(name)) << name;
    for (const char* name : {"Email", "Tokens", "TokenCount", "Barcode", "ZipCode", "codes", "ServiceKey"})
        EXPECT_FALSE(IsSecretMemberName(name)) << name;
}

TEST(Redaction, AnotherPersonsContactDataIsHiddenWhole) {
    // A share's parameters: the account's own e-mail is masked, the destination goes whole.
    EXPECT_EQ(
        RedactJsonText(R"({"Email":"maya@mail.example","AccountId":10001,"SharedDestination":)"
                       R"({"_firstName":"Ana","PhoneNumber":"(303) 555-0199","Email":"ana@mail.example"},)"
                       R"("SharedTicketIds":[70001]})"),
        R"({"Email":"m***@mail.example","AccountId":10001,"SharedDestination":"[hidden]",)"
        R"("SharedTicketIds":[70001]})");
    EXPECT_EQ(
        RedactJsonText(R"([{"sentToEmail":"ana@mail.example","SentToText":"3035550199","WasSent":true}])"),
        R"([{"sentToEmail":"[hidden]","SentToText":"[hidden]","WasSent":true}])");
    EXPECT_FALSE(IsContactMemberName("Email")) << "the account's own address names the caller";
}

TEST(Redaction, UrlsInsideStringsAndJsonInsideStringsLoseTheirSecrets) {
    // A settings dictionary carries the operations' addresses, some with their own code.
    EXPECT_EQ(
        RedactJsonText(R"({"GetTourData":"https://x/api/Tours?code=k1","Links":[{"Href":)"
                       R"("https://x/p?lang=en&code=k2#top"}],"Note":"ask for the ?Code=k3 page"})"),
        R"({"GetTourData":"https://x/api/Tours?code=","Links":[{"Href":"https://x/p?lang=en&code=#top"}],)"
        R"("Note":"ask for the ?Code= page"})");
    // Settings kept remotely arrive as a JSON text inside a string.
    EXPECT_EQ(
        RedactJsonText(R"({"AppSettings":"{\"AccessToken\":\"t1\",\"Sound\":\"1\"}","Plain":"{not json"})"),
        R"({"AppSettings":"{\"AccessToken\":\"[hidden]\",\"Sound\":\"1\"}","Plain":"{not json"})");
}

TEST(Redaction, TextThatIsNotJsonIsLoggedAsItsSize) {
    const char* cases[] = {
        "plain text answer AccessToken=t1",
        R"({"Email":"e","AccessToken":"t1")",     // cut short
        R"({"Email":"e","AccessToken":"t1"} t2)", // something after the value
        R"(<html>{"AccessToken":"t1"}</html>)",
    };
    for (const char* text : cases) {
        std::string logged = RedactJsonText(text);
        EXPECT_EQ(logged,
                  "[" + std::to_string(std::string_view(text).size()) + " bytes that do not read as JSON]")
            << text;
    }
    EXPECT_EQ(RedactJsonText(""), "");

    // Debug lines may show the part before the fault, redacted.
    EXPECT_EQ(
        RedactJsonText(R"({"Email":"e","AccessToken":"t1","Name":"n)", UnreadableBody::SizeAndReadableStart),
        R"([41 bytes that do not read as JSON] {"Email":"e***","AccessToken":"[hidden]","Name":...)");
    EXPECT_EQ(RedactJsonText("<html>", UnreadableBody::SizeAndReadableStart),
              "[6 bytes that do not read as JSON]");
}

TEST(Redaction, BodiesAreCutAtTheLimitWithTheirSizeNoted) {
    // 60 MB of an answer full of tokens: one line of bounded size, quickly, and no token in it.
    std::string element = R"({"Token":"secret-token-0123456789","Street1":"1428 Linden Avenue","Id":12345},)";
    std::string big = "[";
    while (big.size() < 60'000'000)
        big += element;
    big.back() = ']';
    auto start = std::chrono::steady_clock::now();
    std::string logged = RedactJsonText(big);
    auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_LT(spent, std::chrono::milliseconds(200)); // a whole parse takes far longer
    EXPECT_LE(logged.size(), LoggedBodyLimit + 64);
    EXPECT_NE(logged.find(" [cut: " + std::to_string(big.size()) + " bytes in all]"), std::string::npos);
    EXPECT_EQ(logged.find("secret-token"), std::string::npos);
    EXPECT_EQ(logged.rfind(R"([{"Token":"[hidden]","Street1":"1***","Id":12345},)", 0), 0u);

    // One huge string, and a cut that never splits a character.
    std::string accents = "\"" + std::string(3 * LoggedBodyLimit, 'x') + "\"";
    EXPECT_LE(RedactJsonText(accents).size(), LoggedBodyLimit + 64);
    std::string wide = "[\"";
    for (int i = 0; i < 4000; ++i)
        wide += "é";
    wide += "\"]";
    std::string cut = RedactJsonText(wide);
    size_t end = cut.find(" [cut: ");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(cut[end - 1]), 0xA9u); // the second byte of "é"
    EXPECT_EQ(LimitLoggedText(std::string(LoggedBodyLimit, 'a')), std::string(LoggedBodyLimit, 'a'));

    // A long URL keeps its head and loses its code.
    std::string url = "https://x/api/Op?code=key&pad=" + std::string(2 * LoggedBodyLimit, 'p');
    std::string loggedUrl = RedactUrl(url);
    EXPECT_EQ(loggedUrl.rfind("https://x/api/Op?code=&pad=ppp", 0), 0u);
    EXPECT_NE(loggedUrl.find(" [cut: " + std::to_string(url.size()) + " bytes in all]"), std::string::npos);
    EXPECT_LE(loggedUrl.size(), LoggedBodyLimit + 64);
}

} // namespace

namespace {

TEST(Redaction, WholeTextsKeepEverythingButTheirSecrets) {
    // The preference dump of a problem report: entries whose values are JSON texts, far over the limit
    // of a log line, and uncut.
    std::string tickets = R"([)";
    for (int i = 0; i < 400; ++i)
        tickets += std::string(i ? "," : "") + R"({\"Barcode\":\"B)" + std::to_string(i) +
                   R"(\",\"SentTicketToken\":\"st-)" + std::to_string(i) + R"(\"})";
    tickets += "]";
    const std::string dump =
        R"({"Email":"maya@mail.example","Contacts":"[{\"Token\":\"t1\",\"Name\":\"M\"}]",)"
        R"("LoginByZorvaToken":"https://x/api/Login","Start":"https://x/s?code=k1",)"
        R"("AccountTickets":")" +
        tickets + R"("})";
    ASSERT_GT(dump.size(), 4 * LoggedBodyLimit);
    const std::string redacted = RedactJsonSecrets(dump);
    EXPECT_EQ(redacted.find("[cut:"), std::string::npos);
    EXPECT_EQ(redacted.find("st-"), std::string::npos);
    EXPECT_EQ(redacted.find("t1"), std::string::npos);
    EXPECT_EQ(redacted.find("k1"), std::string::npos);
    EXPECT_NE(redacted.find(R"(\"Barcode\":\"B399\",\"SentTicketToken\":\"[hidden]\")"), std::string::npos);
    EXPECT_EQ(redacted.rfind(
                  R"({"Email":"maya@mail.example","Contacts":"[{\"Token\":\"[hidden]\",\"Name\":\"M\"}]",)"
                  R"("LoginByZorvaToken":"[hidden]","Start":"https://x/s?code=",)",
                  0),
              0u);
    EXPECT_EQ(RedactJsonSecrets("{}"), "{}");
    // What does not read as JSON leaves nothing.
    EXPECT_EQ(RedactJsonSecrets(R"({"AccessToken":"t1")"), "");
    EXPECT_EQ(RedactJsonSecrets(""), "");
}

} // namespace

namespace {

TEST(Redaction, ThePersonsOwnContactDataIsLoggedMasked) {
    EXPECT_EQ(MaskPersonalText("ana.ferreira@mail.example"), "a***@mail.example");
    EXPECT_EQ(MaskPersonalText("Íñigo"), "Í***"); // a whole first character, never half of one
    EXPECT_EQ(MaskPersonalText("(303) 555-0199"), "(***");
    EXPECT_EQ(MaskPersonalText(""), "");
    EXPECT_EQ(
        RedactJsonText(R"({"Contact":{"FirstName":"Ana","Birthday":"1984-03-12T00:00:00","City":"Quarry"}})"),
        R"({"Contact":{"FirstName":"A***","Birthday":"1***","City":"Quarry"}})");
    // What leaves the app whole (a problem report's preferences) keeps them.
    EXPECT_EQ(RedactJsonSecrets(R"({"Email":"ana@mail.example"})"), R"({"Email":"ana@mail.example"})");
}

} // namespace
