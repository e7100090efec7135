#include "platform/i18n/TermText.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva::Ui {

Text& MakeTermText(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                   std::string term, float fontSize, Color color, FontWeight weight,
                   TextAlignment alignment) {
    auto& object = MakeObject(parent, std::move(name), anchor, position, size);
    auto& text = MakeText(object, "", fontSize, color, alignment, weight);
    text.SetWrap(false);
    LocalizeText(text, std::move(term));
    return text;
}

void LocalizeText(Text& text, std::string term) {
    Localisation* texts = Localisation::Current();
    text.SetText(texts ? texts->GetTranslation(term) : term);
    text.Owner().AddComponent<LocalizedText>().Term = std::move(term);
}

} // namespace Zorva::Ui
