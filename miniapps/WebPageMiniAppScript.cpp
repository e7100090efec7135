/*
 * Looks up a page address by preference name at Start and opens it in the system browser on a
 * click, then raises the event that deactivates the app drawer.
 */
#include "miniapps/WebPageMiniAppScript.h"

#include "core/SharedToolsScript.h"
#include "mainview/MainViewEnums.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void WebPageMiniAppScript::Start() {
    _myMiniAppButton = Owner().GetComponent<Button>();
    if (Button* button = _myMiniAppButton.Get())
        button->OnClick.Subscribe(this, [this] { OnMiniAppButtonClicked(); });
    auto* controller = MainViewManagerScript::Instance();
    // A missing controller counts as an empty address, so the icon hides in that case too. The
    // value is read once; a later change of the preference does not reach this icon.
    _url = controller ? controller->GetPreference<std::string>(_urlPreferenceName, "") : std::string();
    if (_url.empty())
        Owner().SetActive(false);
}

void WebPageMiniAppScript::OnMiniAppButtonClicked() {
    SharedToolsScript::OpenSystemWebBrowser(_url);
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateAppDrawerEvent.Raise(int(ActiveDeactivateEnum::Deactivate));
}

} // namespace Zorva
