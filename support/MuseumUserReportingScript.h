#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/IUserReportService.h"
#include "support/UserReportingState.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorva {

class Button;
class EventSystem;
class GameObject;
class Image;
class InputField;
class ReportCategoryDropdown;
class Text;

// Drives the problem report form: Shift+Alt+B (left keys) or the report button takes a screenshot and
// has the user-report client build a report; the form shows its thumbnail, a category, a summary and
// a description; submitting adds the category, the description and the preference dump and uploads
// it, with the progress as a percentage; a failed upload shows the error popup for ten seconds.
// Every scene reference may be absent.
class MuseumUserReportingScript : public Component {
public:
    // The largest screenshot a report carries, in pixels.
    static constexpr int MaximumScreenshotSize = 2048;
    static constexpr float ErrorPopupSeconds = 10;
    // Where the client's ping goes, {0} the project.
    static constexpr const char* PingPath = "/api/userreporting/projects/{0}/ping";
    // The report field that carries the preferences written in this run.
    static constexpr const char* PreferencesFieldName = "Preferences";

    Ref<ReportCategoryDropdown> CategoryDropdown;
    Ref<InputField> DescriptionInput;
    Ref<InputField> SummaryInput;
    Ref<Image> ThumbnailViewer;
    Ref<Text> ProgressText;
    Ref<Button> UserReportButton;
    Ref<GameObject> UserReportForm;
    Ref<GameObject> SubmittingPopup;
    Ref<GameObject> ErrorPopup;

    bool IsHotkeyEnabled = false;
    bool IsInSilentMode = false;
    bool IsSelfReporting = false;
    bool SendEventsToAnalytics = false;
    UserReportingPlatformType UserReportingPlatform = UserReportingPlatformType::Default;

    // Raised when a report starts uploading.
    Event<> UserReportSubmitting;
    // The report being edited, or null.
    UserReportPtr CurrentUserReport;

    MuseumUserReportingScript();
    ~MuseumUserReportingScript() override;

    UserReportingState State() const;
    bool IsSubmitting() const { return isSubmitting; }
    bool IsShowingError() const { return isShowingError; }

    void CreateUserReport();
    void SubmitUserReport();
    // Drops the current report and empties the form.
    void CancelUserReport();
    // Empties the summary and the description.
    void ClearForm();
    void SetThumbnail(const UserReport& report);
    static UserReportingClientConfiguration GetConfiguration();

    // The preferences written in this run as a JSON object, the sealed entries left out and the
    // secrets of the logs hidden in the values ("{}" without an application manager).
    static std::string PreferenceDump();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    IUserReportService& Client() const;
    void ReportCreated(const UserReportPtr& report);
    void ReportSent(bool success);
    Routine RunUpdater();

    bool isCreatingUserReport = false;
    bool isSubmitting = false;
    bool isShowingError = false;
    RoutineHandle _updater;
    uint64_t _errorClear = 0;
    // The screen's UI input handling, when this component had to make it.
    std::unique_ptr<EventSystem> _inputHandling;
};

} // namespace Zorva
