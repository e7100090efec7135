/*
 * Holds the shared path behind the contact buttons. Start resolves the destination once, from the
 * setting or the fallback, lets Prepare adapt it and stores it; a tap closes the calls tab and
 * passes the stored value to Contact. Phone and mail differ only in the virtual steps.
 */
#include "membership/GuestServicesContactScript.h"

#include "core/SharedToolsScript.h"
#include "core/Terms.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/services/ISystem.h"
#include "platform/ui/Button.h"

namespace Zorva {

void GuestServicesContactScript::Start() {
    std::string destination = Fallback();
    if (auto* controller = MainViewManagerScript::Instance())
        destination = controller->GetPreference<std::string>(_setting, destination);
    // Later changes to the setting are not picked up, since taps use only this copy.
    _destination = Prepare(destination);
    if (auto* button = Owner().GetComponent<Button>())
        button->OnClick.Subscribe(this, [this] { OnContactClicked(); });
}

void GuestServicesContactScript::OnContactClicked() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateTabsEvent.Raise(int(ActiveDeactivateEnum::Deactivate),
                                                        TabsEnum::Calls);
    // Outside the check, so contact is made without a controller too.
    Contact(_destination);
}

std::string GuestServicesPhoneScript::Prepare(const std::string& number) const {
    return SharedToolsScript::NumbersOnlyFromString(number);
}

void GuestServicesPhoneScript::Contact(const std::string& digits) {
    GetRuntime().Services().Get<ISystem>().OpenUrl("tel://" + digits);
}

void GuestServicesEmailScript::Contact(const std::string& address) {
    SharedToolsScript::SendEmailViaUrl(address, Translate("MainView ContactUs EmailSubject"),
                                       Translate("MainView ContactUs EmailBody"));
}

} // namespace Zorva
