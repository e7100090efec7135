#pragma once

namespace Zorva {

class Button;
class GameObject;
class MuseumUserReportingScript;
class Runtime;
class Scene;

// The problem report form, drawn above everything else (the start-up screen and the transitions
// included).
inline constexpr int UserReportingSortingOrder = 5000;

// Builds the root canvas "UserReporting" in the scene: the form ("UserReportForm": the thumbnail,
// "CategoryDropdown", "SummaryInput", "DescriptionInput", "CancelButton", "SubmitButton"), the
// "SubmittingPopup" with its "ProgressText", the "ErrorPopup", and the reporting component, with the
// hotkey on and the encoding on a worker thread.
MuseumUserReportingScript& BuildUserReportingOverlay(Scene& scene);

// A menu row "UserReportButton" under parent that starts a report, wired to the reporting component.
Button& AddUserReportButton(GameObject& parent, MuseumUserReportingScript& reporting);

// The form in the scene of objects kept across scenes, so that the hotkey reaches it from every
// screen, and the report button at the foot of the home menu's profile tab.
void RegisterUserReporting(Runtime& runtime);

} // namespace Zorva
