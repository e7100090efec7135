/*
 * Connects an icon's tap to an additive scene load, which keeps the loaded scenes in place. The
 * my-card button is requested first, but the load does not depend on the controller.
 */
#include "mainview/OpenAppScript.h"

#include "mainview/MainViewManagerScript.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

namespace Zorva {

void OpenAppScript::Start() {
    if (Button* button = _iconButton.Get())
        button->OnClick.Subscribe(this, [this] { OnIconTapped(); });
}

void OpenAppScript::OnIconTapped() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->ShowMyCardButton(true);
    GetRuntime().Scenes().LoadSceneAsync(_appSceneName, LoadSceneMode::Additive);
}

} // namespace Zorva
