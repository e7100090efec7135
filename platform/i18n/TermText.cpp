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
    Localisation* texts = Localisation::Current();
    auto& text =
        MakeText(object, texts ? texts->GetTranslation(term) : term, fontSize, color, alignment, weight);
    text.Wrap = false;
    object.AddComponent<LocalizedText>().Term = std::move(term);
    return text;
}

} // namespace Zorva::Ui
