/*
 * Writes a starting title into the text component on its own object, then lets the controller's
 * title event replace it.
 */
#include "mainview/MainSceneHeaderTitleScript.h"

#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Zorva {

Ref<MainViewManagerScript> MainSceneHeaderTitleScript::_mainViewManager;
Ref<Text> MainSceneHeaderTitleScript::_myText;

void MainSceneHeaderTitleScript::Start() {
    _mainViewManager = MainViewManagerScript::Instance();
    _myText = Owner().GetComponent<Text>();
    // Set before the subscription and without needing it, so the header has a title even when no
    // controller runs.
    OnUpdateHeaderTitle(InitialTitle);
    if (auto* controller = _mainViewManager.Get())
        controller->OnUpdateHeaderTitleEvent.Subscribe(
            this, [this](const std::string& title) { OnUpdateHeaderTitle(title); });
}

void MainSceneHeaderTitleScript::OnUpdateHeaderTitle(const std::string& newTitle) {
    if (Text* text = _myText.Get())
        text->SetText(newTitle);
}

} // namespace Zorva
