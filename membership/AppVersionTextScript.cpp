/*
 * Writes the app's release and version into a translated label. The text is built at the start, on
 * a language change and whenever its own tab is activated, and all three go through one method
 * that ignores other tabs.
 */
#include "membership/AppVersionTextScript.h"

#include "core/Terms.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/Text.h"

namespace Zorva {

void AppVersionTextScript::Start() {
    // Passes its own tab as an activation, so the check in UpdateVersionText always lets it
    // through.
    auto onLanguage = [this] { UpdateVersionText(int(ActiveDeactivateEnum::Activate), _myTabEnum); };
    if (Localisation* texts = Localisation::Current())
        texts->OnLanguageChanged.Subscribe(this, onLanguage);
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateTabsEvent.Subscribe(
            this, [this](int activate, TabsEnum tab) { UpdateVersionText(activate, tab); });
    // The language the app starts in counts as the first change, as it does for every text of terms.
    onLanguage();
}

void AppVersionTextScript::UpdateVersionText(int activate, TabsEnum tab) {
    if (activate == 0 || tab != _myTabEnum)
        return;
    auto* controller = MainViewManagerScript::Instance();
    Text* text = Owner().GetComponent<Text>();
    if (!controller || !text)
        return;
    // Joined by one space: "Beta" and "1.2" give "Beta 1.2". With neither stored, the label
    // receives just the space.
    const std::string version = controller->GetPreference<std::string>("Release", "") + " " +
                                controller->GetPreference<std::string>("Version", "");
    text->SetText(
        ReplacePlaceholder(TranslateOrEmpty("MainView Profile AppVersionLabel"), "{Version}", version));
}

} // namespace Zorva
