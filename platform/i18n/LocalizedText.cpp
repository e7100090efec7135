#include "platform/i18n/LocalizedText.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/Text.h"

namespace Zorva {

void LocalizedText::Start() {
    if (Localisation* texts = Localisation::Current())
        texts->OnLanguageChanged.Subscribe(this, [this] { Refresh(); });
    Refresh();
}

void LocalizedText::Refresh() {
    Localisation* texts = Localisation::Current();
    Text* text = Owner().GetComponent<Text>();
    if (texts && text && !Term.empty())
        text->SetText(texts->GetTranslation(Term));
}

} // namespace Zorva
