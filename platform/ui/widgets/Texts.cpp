/*
 * Makes child texts in two kinds: those that follow a term through language changes, and those
 * that show the given words as they are.
 */
#include "platform/ui/widgets/Texts.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/TermText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva::Widgets {

Text& MakeTermText(GameObject& parent, std::string name, std::string term, const TextStyle& style) {
    // Created empty, because the words come from the term in the next step.
    auto& text = Ui::MakeText(parent.CreateChild(std::move(name)), "", style);
    Ui::LocalizeText(text, std::move(term));
    return text;
}

Text& MakeSectionTitle(GameObject& parent, std::string name, std::string term) {
    return MakeTermText(parent, std::move(name), std::move(term), Theme::SectionTitle);
}

Text& MakeLabel(GameObject& parent, std::string name, std::string text, const TextStyle& style) {
    // No term is attached, so a change of language leaves the value alone.
    return Ui::MakeText(parent.CreateChild(std::move(name)), std::move(text), style);
}

} // namespace Zorva::Widgets
