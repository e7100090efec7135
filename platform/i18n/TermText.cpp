/*
 * Sets the translation, or the bare term when no Localisation is current, then leaves the term
 * with a LocalizedText for later language changes.
 */
#include "platform/i18n/TermText.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/i18n/LocalizedText.h"

namespace Zorva::Ui {

void LocalizeText(Text& text, std::string term) {
    Localisation* texts = Localisation::Current();
    text.SetText(texts ? texts->GetTranslation(term) : term);
    text.Owner().AddComponent<LocalizedText>().Term = std::move(term);
}

} // namespace Zorva::Ui
