/*
 * Tells a short press of the drawer's button from a long one by the time between pointer down and
 * pointer up, and passes the result to the drawer. Nothing happens while the button is held; the
 * choice falls on release.
 */
#include "mainview/AppDrawerOpenCloseButtonScript.h"

#include "mainview/AppDrawerScript.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"

#include <cstdio>

namespace Zorva {

void AppDrawerOpenCloseButtonScript::OnPointerDown(const PointerEventData&) {
    _holdTime = GetRuntime().Time();
}

void AppDrawerOpenCloseButtonScript::OnPointerUp(const PointerEventData&) {
    double held = GetRuntime().Time() - _holdTime;
    // The limit itself counts as long: with _triggerTime at 5, a hold of 5.0 seconds passes and
    // one of 4.9 does not.
    bool long_enough = held >= _triggerTime;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", held);
    Log::Info(std::string("Held for ") + seconds +
              " seconds, long enough: " + (long_enough ? "true" : "false"));
    auto* controller = MainViewManagerScript::Instance();
    bool supported = controller && controller->GetPreference<bool>("SupportSecretDrawer", false);
    Log::Info(std::string("Secret Drawer is Supported: ") + (supported ? "true" : "false"));
    auto* drawer = AppDrawerScript::Instance();
    if (!drawer)
        return;
    if (supported && long_enough)
        drawer->ShowSecretAppDrawer();
    else
        drawer->ShowDefaultAppDrawer();
}

} // namespace Zorva
