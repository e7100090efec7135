// The text rules of the sign-in screens, and the two simple entry variants.
#include "account/Login.h"
#include "account/SignInTexts.h"
#include "account/UsernameScript.h"
#include "account/ValidationCodeScript.h"
#include "core/ApplicationManagerScript.h"
#include "core/ColorTypes.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/TestManager.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace Zorva;

namespace {

// Checks the text rules by direct calls and the two simple entry scripts on hand-built objects,
// without a service. The message tests put a small table of terms in place with
// Localisation::SetCurrent and set it back to null at the end, since the table is a local that
// dies with the test. The SimpleVariants fixture builds a runtime with a manager and a Login
// object; its tests then wire a script to a field and a button. From there, text changes and
// network events drive the script, and the button shows the outcome.
TEST(SignInRules, TheEmailRuleWorksOnTheTrimmedUpperCaseText) {
    const std::pair<const char*, bool> cases[] = {
        {"maya.okafor@mail.example", true},
        {"  Maya.Okafor@Mail.Example \t", true}, // blanks around and mixed case
        {"first+tag%x_y-z@sub-domain.example.org", true},
        {"a@b.co", true},
        {"a@localhost", false}, // no dot in the domain part
        {"a@b.c", false},       // one letter after the last dot
        {"a@b.c0", false},
        {"mail.example", false},
        {"a b@c.de", false},
        {"a@b@c.de", false}, // one @ only
        {"@b.de", false},    // an empty name
        {"a@.de", false},    // nothing before the last dot
        {"a@b..de", true},   // dots anywhere before it
        {"a@-.de.fr", true},
        {"a@b.d-e", false}, // letters only after the last dot
        {"a@b.de.", false},
        {"\xC3\xA9@b.de", false}, // letters beyond ASCII are not letters here
        {"", false},
        {"   ", false},
    };
    // The quotes around the text make blanks visible in a failure, as in the cases with leading
    // spaces or only spaces.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(SignInTexts::IsValidEmailAddress(text), valid) << "'" << text << "'";
}

TEST(SignInRules, MessagesNameTheDestinationAsShown) {
    Localisation texts;
    texts.AddTerms("English",
                   {{"LoginView SendValidation Text RC0", "Texted {Destination}; again {Destination}."},
                    {"LoginView SendValidation Email RC3", "Not to {Destination}."},
                    {"LoginView SubmitCode RC20", "Try again."},
                    {"LoginView SubmitEmailForValidation RC4", "No such account."}});
    Localisation::SetCurrent(&texts);
    // With no e-mail given, the phone digits choose the Text family: "0176" becomes "(###)
    // ###-0176" and fills both placeholders, not just the first.
    EXPECT_EQ(SignInTexts::SendValidationMessage("", "0176", 0),
              "Texted (###) ###-0176; again (###) ###-0176.");
    // A given address chooses the Email family, and result 3 chooses the term ending in RC3.
    EXPECT_EQ(SignInTexts::SendValidationMessage("a@b.co", "", 3), "Not to a@b.co.");
    EXPECT_EQ(SignInTexts::SubmitCodeMessage(20), "Try again.");
    EXPECT_EQ(SignInTexts::SubmitEmailMessage(4), "No such account.");
    Localisation::SetCurrent(nullptr);
}

TEST(SignInRules, CodesWithoutATermOfTheirOwnShowTheUnexpectedOrSentTextOfTheirFamily) {
    Localisation texts;
    // Only RC20 and the two RC0 terms exist, so codes such as 9, 42 or -7 can find no text of
    // their own.
    texts.AddTerms("English", {{"LoginView SubmitEmailForValidation RC20", "Options: unexpected."},
                               {"LoginView SendValidation Email RC20", "Mail to {Destination}: unexpected."},
                               {"LoginView SendValidation Text RC20", "Text to {Destination}: unexpected."},
                               {"LoginView SendValidation Email RC0", "Sent to {Destination}."},
                               {"LoginView SendValidation Text RC0", "Texted {Destination}."},
                               {"LoginView SubmitCode RC20", "Code: unexpected."}});
    texts.AddTerms("Spanish", {{"LoginView SubmitCode RC20", "Código: inesperado."}});
    Localisation::SetCurrent(&texts);
    // The messages are made while this table is built, in English, so the later change of language
    // does not touch them.
    const std::tuple<const char*, std::string, std::string> cases[] = {
        // A negative send-code answer counts as sent and has no text of its own: it says sent.
        {"send by e-mail, -1", SignInTexts::SendValidationMessage("a@b.co", "", -1), "Sent to a@b.co."},
        {"send by text, -7", SignInTexts::SendValidationMessage("", "0176", -7), "Texted (###) ###-0176."},
        {"send by e-mail, 0", SignInTexts::SendValidationMessage("a@b.co", "", 0), "Sent to a@b.co."},
        {"send by e-mail, 9", SignInTexts::SendValidationMessage("a@b.co", "", 9),
         "Mail to a@b.co: unexpected."},
        {"options, 42", SignInTexts::SubmitEmailMessage(42), "Options: unexpected."},
        {"options, -2", SignInTexts::SubmitEmailMessage(-2), "Options: unexpected."},
        {"verify, 9", SignInTexts::SubmitCodeMessage(9), "Code: unexpected."},
    };
    for (const auto& [name, shown, expected] : cases)
        EXPECT_EQ(shown, expected) << name;
    // In another language, the same family text of that language.
    ASSERT_TRUE(texts.SetLanguage("Spanish"));
    // Code -3 shows the unexpected text: only the send step treats a negative result as sent.
    EXPECT_EQ(SignInTexts::SubmitCodeMessage(-3), "Código: inesperado.");
    Localisation::SetCurrent(nullptr);
}

// Sets up what both entry scripts need around them: a manager with a stored address and a running
// Login object. The helpers make a field and a button under a given parent.
struct SimpleVariants : ::testing::Test {
    // Declared before the runtime and therefore destroyed after it, because the runtime is given a
    // reference to this key store.
    std::unique_ptr<SodiumKeyStore> keys = SodiumKeyStore::WithKeyInMemory();
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    MemoryKeyValueStore& store = fakes.Store;
    EventSystem events{runtime};
    ApplicationManagerScript* manager = nullptr;

    void SetUp() override {
        runtime.Services().Register<IKeyStore>(*keys);
        manager = &Testing::CreateTestManager(runtime);
        // Stored before a script starts; the username entry shows this address in its field.
        manager->SetPreference("TempEmail", "priya.raman@mail.example");
        runtime.CreateObject("Login").AddComponent<Login>();
        // One frame lets the new components start before a test adds its own.
        runtime.Step(1.0 / 60);
    }
    // Unloads the scenes while the runtime, fakes and keys still exist; members are destroyed only
    // after TearDown.
    void TearDown() override { runtime.Scenes().UnloadAll(); }
    InputField& MakeField(GameObject& parent) {
        return Ui::MakeInputField(Ui::MakeObject(parent, "Field", {0.5f, 0.5f}, {0, 0}, {800, 120}), "");
    }
    Button& MakeButton(GameObject& parent) {
        return Ui::MakeButton(Ui::MakeObject(parent, "Submit", {0.5f, 0.5f}, {0, -200}, {800, 120}), "Go",
                              Color::Black(), Color::White());
    }
};

TEST_F(SimpleVariants, UsernameEntrySaysWhetherTheAddressIsGoodAndWaitsForTheNetwork) {
    auto& root = runtime.CreateObject("Username");
    // Stays inactive until the field, button and message are set, so the script does not start
    // with unset pointers.
    root.SetActive(false);
    auto& script = root.AddComponent<UsernameScript>();
    auto& field = MakeField(root);
    auto& button = MakeButton(root);
    auto& message = Ui::MakeText(Ui::MakeObject(root, "Message", {0.5f, 0.5f}, {0, 200}, {800, 60}), "", 32);
    script._myInputField = &field;
    script._loginUsernameSubmitButton = &button;
    script._usernameInputMessage = &message;
    root.SetActive(true);
    runtime.Step(1.0 / 60);

    EXPECT_EQ(field.GetText(), "priya.raman@mail.example");
    EXPECT_FALSE(button.IsInteractable()); // offline so far
    // The text was good all along; the network event alone enables the button.
    manager->OnNetworkStatusChangeEvent.Raise(true, 2);
    EXPECT_TRUE(button.IsInteractable());

    // No dot follows the @, so the address fails although the network is there.
    field.SetText("priya.raman@mail");
    EXPECT_EQ(message.GetText(), "Email is invalid!");
    EXPECT_EQ(message.GetColor(), ColorOf(ColorTypes::Failure));
    EXPECT_FALSE(button.IsInteractable());
    field.SetText("priya.raman@mail.example");
    EXPECT_EQ(message.GetText(), "Email is good!");
    EXPECT_EQ(message.GetColor(), ColorOf(ColorTypes::Success));
    EXPECT_TRUE(button.IsInteractable());

    manager->OnNetworkStatusChangeEvent.Raise(false, 0);
    EXPECT_FALSE(button.IsInteractable());
    // The text is still judged while offline and the message says good, but the button needs both
    // a good address and the network.
    field.SetText("PRIYA.RAMAN@MAIL.EXAMPLE");
    EXPECT_EQ(message.GetText(), "Email is good!");
    EXPECT_FALSE(button.IsInteractable()); // good, but not while offline
}

TEST_F(SimpleVariants, CodeEntryUpperCasesAndNeedsText) {
    auto& root = runtime.CreateObject("Code");
    // As with the username entry, the pointers are set before the script starts.
    root.SetActive(false);
    auto& script = root.AddComponent<ValidationCodeScript>();
    auto& field = MakeField(root);
    auto& button = MakeButton(root);
    script._myInputField = &field;
    script._validationCodeSubmitButton = &button;
    root.SetActive(true);
    runtime.Step(1.0 / 60);

    EXPECT_FALSE(button.IsInteractable());
    field.SetText("ab1c");
    // The script writes the upper-case text back into the field, so what is shown matches what is
    // submitted.
    EXPECT_EQ(field.GetText(), "AB1C");
    // No network event was raised in this test: this entry asks only for text.
    EXPECT_TRUE(button.IsInteractable());
    field.SetText("");
    // Clearing the field disables the button again, so an empty code cannot be submitted with it.
    EXPECT_FALSE(button.IsInteractable());
}

} // namespace
