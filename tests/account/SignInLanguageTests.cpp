// The sign-in screen's messages follow a change of language while they show.
#include "core/Terms.h"
#include "tests/account/SignInWorld.h"

using namespace Zorva;
using Zorva::Testing::SignInTest;

namespace {

struct SignInLanguage : SignInTest {
    Localisation spanish;
    void SetUp() override {
        spanish.LoadFolder(std::string(ZORVA_SOURCE_DIR) + "/assets/localisation");
        spanish.SetLanguage("Spanish");
    }
    std::string Spanish(const std::string& term) const { return spanish.GetTranslation(term); }
};

TEST_F(SignInLanguage, AnswerMessagesAreMadeAgainInTheNewLanguage) {
    StartService();
    Boot();
    ASSERT_TRUE(WaitForSignInScreen());

    // The options step: an e-mail address the museum does not know.
    ASSERT_TRUE(EnterText("EmailField", "nobody.here@mail.example"));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(TextOf("AlertMessage"), English("LoginView SubmitEmailForValidation RC4"));
    texts.SetLanguage("Spanish");
    EXPECT_EQ(TextOf("AlertMessage"), Spanish("LoginView SubmitEmailForValidation RC4"));
    texts.SetLanguage("English");
    EXPECT_EQ(TextOf("AlertMessage"), English("LoginView SubmitEmailForValidation RC4"));

    // The send step: the text keeps the destination filled in.
    const std::string email = "maya.okafor@mail.example";
    ASSERT_TRUE(EnterText("EmailField", email));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(Tap("EmailDestinationButton"));
    ASSERT_TRUE(WaitUntilIdle());
    texts.SetLanguage("Spanish");
    EXPECT_EQ(TextOf("SendDestinationMessage"),
              ReplacePlaceholder(Spanish("LoginView SendValidation Email RC0"), "{Destination}", email));

    // The verify step, in Spanish from the start; and a later empty message stays empty.
    texts.SetLanguage("Spanish");
    ASSERT_TRUE(EnterText("CodeField", "WRONG1"));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(TextOf("CodeMessage"), Spanish("LoginView SubmitCode RC2"));
    texts.SetLanguage("English");
    EXPECT_EQ(TextOf("CodeMessage"), English("LoginView SubmitCode RC2"));
    ASSERT_TRUE(Tap("SubmitCodeButton")); // clears the message before it asks again
    texts.SetLanguage("Spanish");
    EXPECT_EQ(TextOf("CodeMessage"), "");
}

} // namespace
