/*
 * Lets a user send a problem report, from the hotkey or another caller of CreateUserReport through
 * to the upload. CreateUserReport asks the service for a report, ReportCreated keeps it as
 * CurrentUserReport, SubmitUserReport adds the form's texts and sends it, and ReportSent drops it
 * again. The screen is not switched by these steps: Update works out State() from the report and
 * the flags and shows or hides the parts to match. In silent mode the report is submitted as soon
 * as it is made, without the form.
 */
#include "support/MuseumUserReportingScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/LogRedaction.h"
#include "core/Terms.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Runtime.h"
#include "platform/time/Culture.h"
#include "platform/time/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/ReportCategoryDropdown.h"

namespace Zorva {

namespace {

// A reference that is not set is passed over, so a screen may leave out parts.
void ShowIf(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get())
        o->SetActive(shown);
}

} // namespace

MuseumUserReportingScript::MuseumUserReportingScript() = default;

MuseumUserReportingScript::~MuseumUserReportingScript() = default;

IUserReportService& MuseumUserReportingScript::Client() const {
    return GetRuntime().Services().Get<IUserReportService>();
}

UserReportingClientConfiguration MuseumUserReportingScript::GetConfiguration() {
    return {};
}

// Derived on each call, so it cannot disagree with the fields. A report in hand outranks
// isCreatingUserReport, and silent mode reads as Idle even while sending, which keeps the form and
// the submitting popup hidden.
UserReportingState MuseumUserReportingScript::State() const {
    if (!CurrentUserReport)
        return isCreatingUserReport ? UserReportingState::CreatingUserReport : UserReportingState::Idle;
    if (IsInSilentMode)
        return UserReportingState::Idle;
    return isSubmitting ? UserReportingState::SubmittingForm : UserReportingState::ShowingForm;
}

void MuseumUserReportingScript::Start() {
    // Makes an event system when the scene has none; OnDestroy releases it, and one that was
    // already there is left alone.
    if (!EventSystem::Current())
        _inputHandling = std::make_unique<EventSystem>(GetRuntime());
    IUserReportService& client = Client();
    if (UserReportingPlatform == UserReportingPlatformType::Async && client.IsAsyncPlatformAvailable())
        client.Configure(GetConfiguration(), UserReportingPlatformType::Async);
    else
        client.Configure(GetConfiguration(), UserReportingPlatformType::Default);
    // Tells the service the app is there; what it answers does not matter.
    if (!client.Endpoint().empty()) {
        client.Post(client.Endpoint() + ReplacePlaceholder(PingPath, "{0}", client.ProjectIdentifier()),
                    "application/json", "\"Ping\"", nullptr, nullptr);
    }
}

void MuseumUserReportingScript::Update() {
    const Input& input = GetRuntime().GetInput();
    // The modifiers may be held, but GetKeyDown is true just in the frame B goes down, so holding
    // the keys asks for one report.
    if (IsHotkeyEnabled && input.GetKey(KeyCode::LeftShift) && input.GetKey(KeyCode::LeftAlt) &&
        input.GetKeyDown(KeyCode::B))
        CreateUserReport();

    IUserReportService& client = Client();
    // Handed over on each update, so a change to either field takes effect without another
    // Configure.
    client.SetIsSelfReporting(IsSelfReporting);
    client.SetSendEventsToAnalytics(SendEventsToAnalytics);

    // Taken once, so the button, the form and the popup agree within the frame. The error popup
    // follows its own flag and can show in any state.
    const UserReportingState state = State();
    if (Button* button = UserReportButton.Get())
        button->SetInteractable(state == UserReportingState::Idle);
    ShowIf(UserReportForm, state == UserReportingState::ShowingForm);
    ShowIf(SubmittingPopup, state == UserReportingState::SubmittingForm);
    ShowIf(ErrorPopup, isShowingError);

    // The client's updater starts afresh every frame; frames of its own only while it has work, so
    // an idle screen sleeps.
    StopRoutine(_updater);
    _updater = StartRoutine(RunUpdater());
    SetUpdatePace(client.HasPendingWork() ? UpdatePace::EveryFrame : UpdatePace::OnChange);
}

Routine MuseumUserReportingScript::RunUpdater() {
    Client().Update();
    // co_return makes this a coroutine; it does one step and ends, which is why Update starts it
    // again.
    co_return;
}

void MuseumUserReportingScript::OnDestroy() {
    _inputHandling.reset();
}

void MuseumUserReportingScript::CreateUserReport() {
    // Further requests are ignored until ReportCreated clears the flag, which it does for a failed
    // report too.
    if (isCreatingUserReport)
        return;
    isCreatingUserReport = true;
    IUserReportService& client = Client();
    client.TakeScreenshot(MaximumScreenshotSize, MaximumScreenshotSize);
    // The callback holds a Ref and checks it, because the report may arrive after this script is
    // gone.
    Ref<MuseumUserReportingScript> self(this);
    client.CreateUserReport([self](UserReportPtr report) {
        if (MuseumUserReportingScript* script = self.Get())
            script->ReportCreated(report);
    });
}

void MuseumUserReportingScript::ReportCreated(const UserReportPtr& report) {
    if (!report) {
        Log::Warning("User report could not be made");
        isCreatingUserReport = false;
        return;
    }
    if (report->ProjectIdentifier.empty())
        Log::Warning("User report: the project identifier is not set; the build's settings name no "
                     "\"UserReportProject\"");
    // Static because the value is bound by reference and may be the default itself; a temporary
    // would be gone after the statement. With neither value known, the dimension reads
    // "Unknown.0.0".
    static const std::string unknownPlatform = "Unknown";
    static const std::string unknownVersion = "0.0";
    const std::string& platform = report->DeviceMetadataValue("Platform", unknownPlatform);
    const std::string& version = report->DeviceMetadataValue("Version", unknownVersion);
    report->Dimensions.push_back({"Platform.Version", platform + "." + version});
    // Set before the silent submit below, which returns at once when there is no report.
    CurrentUserReport = report;
    isCreatingUserReport = false;
    SetThumbnail(*report);
    if (IsInSilentMode)
        SubmitUserReport();
}

void MuseumUserReportingScript::SetThumbnail(const UserReport& report) {
    Image* viewer = ThumbnailViewer.Get();
    if (!viewer)
        return;
    viewer->SetSprite(Client().DecodeScreenshot(report.Thumbnail));
    viewer->SetPreserveAspect(true);
}

std::string MuseumUserReportingScript::PreferenceDump() {
    // Secrets are redacted before the preferences leave the app. Without a manager, or with an
    // empty result, the field still holds an empty JSON object.
    ApplicationManagerScript* manager = ApplicationManagerScript::Instance();
    if (!manager)
        return "{}";
    std::string dump = RedactJsonSecrets(manager->GetAllPreferences());
    return dump.empty() ? "{}" : dump;
}

void MuseumUserReportingScript::SubmitUserReport() {
    // A second press while sending would add the same dimensions and fields to the report again.
    if (isSubmitting || !CurrentUserReport)
        return;
    isSubmitting = true;
    UserReport& report = *CurrentUserReport;
    if (InputField* summary = SummaryInput.Get())
        report.Summary = summary->GetText();
    if (ReportCategoryDropdown* categories = CategoryDropdown.Get()) {
        const std::string category = categories->SelectedText();
        report.Dimensions.push_back({"Category", category});
        report.Fields.push_back({"Category", category});
    }
    // The preferences go along with the description, so a form without that input sends neither.
    if (InputField* description = DescriptionInput.Get()) {
        report.Fields.push_back({"Description", description->GetText()});
        report.Fields.push_back({PreferencesFieldName, PreferenceDump()});
    }
    // The form is emptied after its texts are copied into the report, and before sending, so the
    // next report starts blank.
    ClearForm();
    // Shows zero per cent until the first progress callback, in place of the last upload's figure.
    if (Text* progress = ProgressText.Get())
        progress->SetText(NumberFormat::Percent(0, Culture::Current()));
    UserReportSubmitting.Raise();

    Ref<MuseumUserReportingScript> self(this);
    Client().SendUserReport(
        CurrentUserReport,
        [self](float upload, float) {
            if (MuseumUserReportingScript* script = self.Get()) {
                if (Text* progress = script->ProgressText.Get())
                    progress->SetText(NumberFormat::Percent(upload, Culture::Current()));
            }
        },
        [self](bool success, UserReportPtr) {
            if (MuseumUserReportingScript* script = self.Get())
                script->ReportSent(success);
        });
}

void MuseumUserReportingScript::ReportSent(bool success) {
    if (!success) {
        isShowingError = true;
        // A second failure shows the popup for its own ten seconds.
        CancelDelayedCall(_errorClear);
        // With ten seconds, failures at 0 and 6 keep the popup up until 16; the first timer would
        // have closed it at 10.
        _errorClear = DelayCall([this] { isShowingError = false; }, ErrorPopupSeconds);
    }
    // Dropped after a failure as well, so a failed report is not kept for another try, and the
    // report button becomes usable again.
    CurrentUserReport = nullptr;
    isSubmitting = false;
}

void MuseumUserReportingScript::CancelUserReport() {
    // Without a report State() leaves ShowingForm, so the next Update hides the form.
    CurrentUserReport = nullptr;
    ClearForm();
}

void MuseumUserReportingScript::ClearForm() {
    if (InputField* summary = SummaryInput.Get())
        summary->SetText("");
    if (InputField* description = DescriptionInput.Get())
        description->SetText("");
}

} // namespace Zorva
