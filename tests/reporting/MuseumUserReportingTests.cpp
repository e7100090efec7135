// The report form's component on the form the app builds, against the fake user-report client: its
// states, the hotkey, creating, submitting and cancelling reports, the progress, the error popup and
// the preference dump.
#include "core/ApplicationManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/MuseumUserReportingScript.h"
#include "support/ReportCategoryDropdown.h"
#include "support/UserReportingConfigureOnly.h"
#include "support/UserReportingOverlay.h"
#include "tests/reporting/ReportingWorld.h"
#include "tests/support/TestManager.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace Zorva;
using namespace Zorva::Testing;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;

namespace {

// Drives the report component through whole frames on a runtime of fake services and reads the
// outcome from three sides: the component's state, the visibility and texts of the form's objects,
// and what the fake client recorded. The fixture builds the overlay into the active scene and
// steps once, so a test begins with a component that has already started. A test then opens the
// form, ends the creation or upload through the fake when it matters, and steps again before it
// looks at the objects. The tests without the fixture build a bare runtime to show what works with
// no form at all.
struct Reporting : ReportingWorld {
    MuseumUserReportingScript* script = nullptr;

    void SetUp() override {
        ReportingWorld::SetUp();
        // The scene keeps the component and this is a plain pointer to it, so it must not be used
        // once the UserReporting object is destroyed.
        script = &BuildUserReportingOverlay(*runtime.Scenes().GetActiveScene());
        // This frame does the start work; the first test checks the configuring and the ping
        // without stepping again itself.
        Frames();
    }

    GameObject& Object(const char* name) {
        GameObject* object = runtime.Scenes().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Asks for the state in the hierarchy, so an object whose own flag is on still counts as
    // hidden under a hidden parent.
    bool Shown(const char* name) { return Object(name).ActiveInHierarchy(); }
    InputField& Input(const char* name) { return *Object(name).GetComponent<InputField>(); }
    Button& ButtonNamed(const char* name) { return *Object(name).GetComponent<Button>(); }
    std::string Progress() { return Object("ProgressText").GetComponent<Text>()->GetText(); }

    // Opens the form with a report.
    void Open() {
        // The chord takes two frames, one with the keys down and one after their release, and by
        // then the fake has made the report unless CreatesAtOnce was turned off.
        Hotkey();
        ASSERT_EQ(script->State(), UserReportingState::ShowingForm);
        Frames();
    }
    void Fill(const std::string& summary, const std::string& description) {
        Input("SummaryInput").SetText(summary);
        Input("DescriptionInput").SetText(description);
    }
    // The pointer leads into the given vector and holds only while that vector is unchanged. With
    // two entries of one name the first wins, and a missing name gives null.
    const UserReportNamedValue* Find(const std::vector<UserReportNamedValue>& values,
                                     const std::string& name) {
        for (const auto& value : values) {
            if (value.Name == name)
                return &value;
        }
        return nullptr;
    }
};

TEST_F(Reporting, AtStartItConfiguresTheClientAndPingsTheProject) {
    EXPECT_EQ(fakes.Reports.ConfigureCount, 1);
    // Async is used while the client offers it; the test without a scene turns AsyncAvailable off
    // and gets Default for the same request.
    EXPECT_EQ(fakes.Reports.Platform, UserReportingPlatformType::Async);
    ASSERT_EQ(fakes.Reports.Posts.size(), 1u);
    EXPECT_EQ(fakes.Reports.Posts[0].Url,
              "https://reports.test/api/userreporting/projects/test-project/ping");
    EXPECT_EQ(fakes.Reports.Posts[0].ContentType, "application/json");
    // The body is itself a JSON text, so the quotes belong to it: six characters, not four.
    EXPECT_EQ(fakes.Reports.Posts[0].Body, "\"Ping\"");
    EXPECT_EQ(script->State(), UserReportingState::Idle);
    EXPECT_FALSE(Shown("UserReportForm"));
    EXPECT_FALSE(Shown("SubmittingPopup"));
    EXPECT_FALSE(Shown("ErrorPopup"));
}

TEST_F(Reporting, TheUpdaterRunsEveryFrameAndTakesTheFlags) {
    // Counted from here, as the fixture's own frame has already run. The flags are set after the
    // start, so they can reach the client only if the component passes them on while it runs.
    const int before = fakes.Reports.Updates;
    script->IsSelfReporting = true;
    script->SendEventsToAnalytics = true;
    Frames(3);
    EXPECT_EQ(fakes.Reports.Updates, before + 3);
    EXPECT_TRUE(fakes.Reports.IsSelfReporting);
    EXPECT_TRUE(fakes.Reports.SendEventsToAnalytics);
}

struct ChordCase {
    const char* Name;
    std::vector<KeyCode> Keys;
    bool Opens;
};

TEST_F(Reporting, TheHotkeyIsLeftShiftAndLeftAltHeldWhileBGoesDown) {
    const ChordCase cases[] = {
        {"left Shift, left Alt, B", {KeyCode::LeftShift, KeyCode::LeftAlt, KeyCode::B}, true},
        {"right Shift", {KeyCode::RightShift, KeyCode::LeftAlt, KeyCode::B}, false},
        {"right Alt", {KeyCode::LeftShift, KeyCode::RightAlt, KeyCode::B}, false},
        {"no Alt", {KeyCode::LeftShift, KeyCode::B}, false},
        {"no Shift", {KeyCode::LeftAlt, KeyCode::B}, false},
        {"another letter", {KeyCode::LeftShift, KeyCode::LeftAlt, KeyCode::N}, false},
        {"B alone", {KeyCode::B}, false},
    };
    for (const ChordCase& c : cases) {
        // The fake's count runs on through the whole table, so each row is judged by the
        // difference it makes.
        const int before = fakes.Reports.Creations;
        for (KeyCode key : c.Keys)
            runtime.GetInput().PressKey(key);
        Frames();
        for (KeyCode key : c.Keys)
            runtime.GetInput().ReleaseKey(key);
        Frames();
        EXPECT_EQ(fakes.Reports.Creations - before, c.Opens ? 1 : 0) << c.Name;
        // Brings the component back to Idle, so that the next row does not begin with the report
        // of the row before.
        script->CancelUserReport();
    }
    // Holding the modifiers, each B that goes down counts; a held B does not repeat.
    script->CancelUserReport();
    const int before = fakes.Reports.Creations;
    runtime.GetInput().PressKey(KeyCode::LeftShift);
    runtime.GetInput().PressKey(KeyCode::LeftAlt);
    Frames();
    runtime.GetInput().PressKey(KeyCode::B);
    // B stays down for five frames and still gives one report: the key going down is what counts,
    // not the key being held.
    Frames(5);
    EXPECT_EQ(fakes.Reports.Creations - before, 1);
    script->IsHotkeyEnabled = false;
    runtime.GetInput().ReleaseKey(KeyCode::B);
    Frames();
    runtime.GetInput().PressKey(KeyCode::B);
    Frames();
    EXPECT_EQ(fakes.Reports.Creations - before, 1);
}

TEST_F(Reporting, AReportComesWithTheScreenshotThumbnailAndPlatformVersion) {
    // Set before the form opens, since the report takes its thumbnail as it is made. The viewer
    // must later show this very object, so pointers are compared, not pixels.
    auto thumbnail = std::make_shared<Picture>(9, 16);
    fakes.Reports.ThumbnailPicture = thumbnail;
    Open();
    // One screenshot of at most 2048 x 2048 is asked for, the same bound up to which the report
    // service accepts pictures.
    EXPECT_THAT(fakes.Reports.Screenshots, ElementsAre(std::pair(2048, 2048)));
    ASSERT_TRUE(script->CurrentUserReport);
    EXPECT_THAT(script->CurrentUserReport->Dimensions,
                ElementsAre(AllOf(Field(&UserReportNamedValue::Name, "Platform.Version"),
                                  Field(&UserReportNamedValue::Value, "TestOS.1.2.3"))));
    EXPECT_TRUE(Shown("UserReportForm"));
    Image& viewer = *Object("ThumbnailViewer").GetComponent<Image>();
    EXPECT_EQ(viewer.GetSprite(), thumbnail);
    EXPECT_TRUE(viewer.PreservesAspect());
}

TEST_F(Reporting, DeviceDataWithoutPlatformOrVersionGivesUnknownAndZero) {
    // Replaces the whole list, so both lookups fail and both defaults appear: "Unknown" for the
    // platform, a dot, then "0.0" for the version.
    fakes.Reports.DeviceMetadata = {{"Model", "x"}};
    fakes.Reports.Project = "";
    // The capture starts after the client was configured, so the warning it finds comes from
    // making the report and not from the start.
    LogCapture log;
    Open();
    EXPECT_EQ(script->CurrentUserReport->Dimensions[0].Value, "Unknown.0.0");
    EXPECT_THAT(log.Entries(),
                Contains(AllOf(Field(&LogEntry::Level, LogLevel::Warning),
                               Field(&LogEntry::Text, HasSubstr("project identifier is not set")))));
}

TEST_F(Reporting, ASecondCreateWhileOneIsMadeDoesNothing) {
    // Holds the creation back until CompleteCreations, which keeps the component in
    // CreatingUserReport while the second call arrives.
    fakes.Reports.CreatesAtOnce = false;
    script->CreateUserReport();
    script->CreateUserReport();
    Frames(2);
    EXPECT_EQ(script->State(), UserReportingState::CreatingUserReport);
    EXPECT_EQ(fakes.Reports.Creations, 1);
    // The second call must stop before the screenshot as well, not just before the creation.
    EXPECT_EQ(fakes.Reports.Screenshots.size(), 1u);
    EXPECT_FALSE(ButtonNamed("SubmitButton").Owner().ActiveInHierarchy());
    fakes.Reports.CompleteCreations();
    // No frame lies between, so the state changes within the client's callback itself.
    EXPECT_EQ(script->State(), UserReportingState::ShowingForm);
}

TEST_F(Reporting, SubmittingSendsTheFieldsTheCategoryAndThePreferences) {
    ApplicationManagerScript& manager = CreateTestManager(runtime);
    // The secret values below all contain the word "secret", which lets one search over the
    // finished dump find a leak in whatever entry it may sit. The address is an ordinary value and
    // must come through unchanged.
    manager.SetPreference("Email", std::string("maya@mail.example"));
    manager.SetPreference("AccessToken", std::string("app-token-secret"));
    manager.SetPreference("Contacts", std::string(R"([{"Token":"contact-token-secret","Email":"m@x"}])"));
    manager.SetPreference("SentTicketToken", std::string("shared-ticket-secret"));
    Frames();
    Open();
    Fill("Map does not load", "The second floor stays grey");
    // Options count from 0, so 2 is the third one, "An idea or a wish".
    Object("CategoryDropdown").GetComponent<ReportCategoryDropdown>()->SetValue(2);
    int submitting = 0;
    script->UserReportSubmitting.Subscribe([&] { ++submitting; });
    ButtonNamed("SubmitButton").Press();
    ButtonNamed("SubmitButton").Press(); // twice quickly: one report
    Frames();

    EXPECT_EQ(submitting, 1);
    ASSERT_EQ(fakes.Reports.Sent.size(), 1u);
    const UserReport& report = *fakes.Reports.Sent[0];
    EXPECT_EQ(report.Summary, "Map does not load");
    // The category is expected twice, among the dimensions and among the fields, with the same
    // text.
    ASSERT_NE(Find(report.Dimensions, "Category"), nullptr);
    EXPECT_EQ(Find(report.Dimensions, "Category")->Value, "An idea or a wish");
    EXPECT_EQ(Find(report.Fields, "Category")->Value, "An idea or a wish");
    EXPECT_EQ(Find(report.Fields, "Description")->Value, "The second floor stays grey");
    ASSERT_NE(Find(report.Fields, "Preferences"), nullptr);
    const std::string dump = Find(report.Fields, "Preferences")->Value;
    // The dump travels as one text field that holds a JSON object, so it has to be parsed on its
    // own.
    const nlohmann::json preferences = nlohmann::json::parse(dump);
    EXPECT_EQ(preferences["Email"], "maya@mail.example");
    // Not set by this test, so the dump also carries values the manager already had.
    EXPECT_EQ(preferences["AzureInstitute"], "QUAV");
    // The sealed entries stay out; the values of secret members are hidden as in the logs.
    for (const char* sealed :
         {"AccessToken", "AzureInstituteToken", "Account", "TempAccountCode", "AzureServiceKey"})
        EXPECT_FALSE(preferences.contains(sealed)) << sealed;
    EXPECT_EQ(preferences["SentTicketToken"], "[hidden]");
    // The list of contacts is a text with JSON inside. Only the token within it is replaced; the
    // address and the order of the members stay, so the texts can be compared directly.
    EXPECT_EQ(preferences["Contacts"], R"([{"Token":"[hidden]","Email":"m@x"}])");
    EXPECT_THAT(dump, ::testing::Not(HasSubstr("secret")));

    // The form is emptied as the report goes, and the popup shows the progress.
    EXPECT_EQ(Input("SummaryInput").GetText(), "");
    EXPECT_EQ(Input("DescriptionInput").GetText(), "");
    // The fake keeps the upload open until FinishSend, so the component stays in this state
    // however many frames pass.
    EXPECT_EQ(script->State(), UserReportingState::SubmittingForm);
    Frames();
    EXPECT_FALSE(Shown("UserReportForm"));
    EXPECT_TRUE(Shown("SubmittingPopup"));
    EXPECT_EQ(Progress(), "0.00%");
    // The progress is a fraction: 0.456 times 100, with two decimals, is shown as 45.60%.
    fakes.Reports.ReportProgress(0.456f, 0);
    Frames();
    EXPECT_EQ(Progress(), "45.60%");
    fakes.Reports.FinishSend(true);
    Frames(2);
    EXPECT_EQ(script->State(), UserReportingState::Idle);
    EXPECT_FALSE(script->CurrentUserReport);
    EXPECT_FALSE(Shown("SubmittingPopup"));
    EXPECT_FALSE(Shown("ErrorPopup"));
}

TEST_F(Reporting, AFailedUploadShowsTheErrorForTenSecondsAndDropsTheReport) {
    Open();
    // Nothing was filled in, and the report goes all the same: an empty summary and description do
    // not hold it back.
    script->SubmitUserReport();
    fakes.Reports.FinishSend(false);
    Frames(2);
    EXPECT_EQ(script->State(), UserReportingState::Idle);
    EXPECT_FALSE(script->CurrentUserReport);
    EXPECT_TRUE(script->IsShowingError());
    EXPECT_TRUE(Shown("ErrorPopup"));
    // The two waits enclose the ten seconds. Two frames and 9.8 s make about 9.83 s, when the
    // popup must still show; another 0.3 s makes about 10.13 s, when it must be gone.
    runtime.Advance(9.8);
    EXPECT_TRUE(Shown("ErrorPopup"));
    runtime.Advance(0.3);
    EXPECT_FALSE(Shown("ErrorPopup"));
    // A new report can be made.
    Open();
    EXPECT_TRUE(Shown("UserReportForm"));
}

TEST_F(Reporting, TheErrorPopupsClearEndsWithTheComponent) {
    Open();
    script->SubmitUserReport();
    fakes.Reports.FinishSend(false);
    Frames(2);
    Object("UserReporting").Destroy();
    Frames();
    // Eleven seconds go past the moment when the popup would have been cleared. Work still waiting
    // for the destroyed component would run here, so getting through this step is the point of the
    // test.
    runtime.Advance(11);
    EXPECT_EQ(runtime.Scenes().Find("UserReporting"), nullptr);
}

TEST_F(Reporting, CancelDropsTheReportAndEmptiesTheForm) {
    Open();
    Fill("Something", "More");
    ButtonNamed("CancelButton").Press();
    Frames();
    EXPECT_EQ(script->State(), UserReportingState::Idle);
    EXPECT_FALSE(Shown("UserReportForm"));
    EXPECT_EQ(Input("SummaryInput").GetText(), "");
    EXPECT_EQ(Input("DescriptionInput").GetText(), "");
    EXPECT_TRUE(fakes.Reports.Sent.empty());
    // The cancel left no current report, so this direct call, which does not go through the
    // button, has nothing to send.
    script->SubmitUserReport(); // nothing to submit
    EXPECT_TRUE(fakes.Reports.Sent.empty());
}

TEST_F(Reporting, InSilentModeAReportIsSentAtOnceWithoutTheForm) {
    script->IsInSilentMode = true;
    Hotkey();
    EXPECT_EQ(fakes.Reports.Sent.size(), 1u);
    // The upload was never finished here, yet the state is Idle: silent mode does not wait in
    // SubmittingForm as the form's way does.
    EXPECT_EQ(script->State(), UserReportingState::Idle);
    EXPECT_FALSE(Shown("UserReportForm"));
    EXPECT_FALSE(Shown("SubmittingPopup"));
}

TEST(ReportingWithoutAScene, EveryReferenceMayBeAbsent) {
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    fakes.Reports.AsyncAvailable = false;
    // Makes sure nothing has set up input handling yet, so that the one found after the step must
    // come from the component.
    ASSERT_EQ(EventSystem::Current(), nullptr);
    auto& object = runtime.CreateObject("Reporting");
    auto& script = object.AddComponent<MuseumUserReportingScript>();
    script.UserReportingPlatform = UserReportingPlatformType::Async;
    runtime.Step(1.0 / 60);
    // The screen gets its UI input handling, and the client the default platform.
    EXPECT_NE(EventSystem::Current(), nullptr);
    EXPECT_EQ(fakes.Reports.Platform, UserReportingPlatformType::Default);

    script.CreateUserReport();
    runtime.Step(1.0 / 60);
    ASSERT_EQ(script.State(), UserReportingState::ShowingForm);
    script.SubmitUserReport();
    // Checked without a step, since the report is handed to the client within the submit call.
    ASSERT_EQ(fakes.Reports.Sent.size(), 1u);
    // Without a description field no preferences are attached; without a category list, no category.
    EXPECT_TRUE(fakes.Reports.Sent[0]->Fields.empty());
    // The one dimension left is Platform.Version, which is added as the report is made and needs
    // no form.
    EXPECT_EQ(fakes.Reports.Sent[0]->Dimensions.size(), 1u);
    fakes.Reports.FinishSend(false);
    runtime.Step(1.0 / 60);
    // The error state is kept by the component itself and does not depend on a popup to show it.
    EXPECT_TRUE(script.IsShowingError());

    object.Destroy();
    runtime.Step(1.0 / 60);
    // The component takes down the input handling it made, so none is left behind once its object
    // is gone.
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST(ReportingConfigureOnly, ConfiguresTheClientOnlyWhenNobodyDid) {
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    runtime.CreateObject("First").AddComponent<UserReportingConfigureOnly>();
    runtime.Step(1.0 / 60);
    EXPECT_EQ(fakes.Reports.ConfigureCount, 1);
    EXPECT_EQ(fakes.Reports.Platform, UserReportingPlatformType::Default);
    runtime.CreateObject("Second").AddComponent<UserReportingConfigureOnly>();
    // The second object starts in the same runtime, finds the client configured and leaves it
    // alone, so the count stays at 1.
    runtime.Step(1.0 / 60);
    EXPECT_EQ(fakes.Reports.ConfigureCount, 1);
}

} // namespace
