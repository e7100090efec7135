/*
 * Keeps the master sound setting as a preference of the main view controller and passes the
 * unregistration on to it. Without a controller, setting and unregistering do nothing and the
 * sound reads as on.
 */
#include "membership/ProfileTabViewScript.h"

#include "mainview/MainViewManagerScript.h"

namespace Zorva {

void ProfileTabViewScript::Awake() {
    ClaimInstance();
}

void ProfileTabViewScript::UnregisterApp() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->UnregisterApp();
}

void ProfileTabViewScript::SetMasterAudioSetting(bool isOn) {
    auto* controller = MainViewManagerScript::Instance();
    if (!controller)
        return;
    // Stored before the event is raised, so a listener that reads the setting back gets the new
    // value.
    controller->SetPreference("MasterAudio", isOn);
    controller->OnMasterAudioSetEvent.Raise(isOn);
}

bool ProfileTabViewScript::GetMasterAudioSetting() const {
    auto* controller = MainViewManagerScript::Instance();
    return controller ? controller->GetPreference<bool>("MasterAudio", true) : true;
}

} // namespace Zorva
