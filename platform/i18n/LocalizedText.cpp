/*
 * Keeps a Text in step with the language by remembering where its words come from: a term or a
 * compose function. The Show functions replace that source and update the text at once, and
 * Refresh repeats the work on each language change.
 */
#include "platform/i18n/LocalizedText.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/Text.h"

namespace Zorva {

void LocalizedText::Start() {
    // Only the instance current at this moment is subscribed to; one made current later does not
    // trigger Refresh.
    if (Localisation* texts = Localisation::Current())
        texts->OnLanguageChanged.Subscribe(this, [this] { Refresh(); });
    Refresh();
}

void LocalizedText::Refresh() {
    Text* text = Owner().GetComponent<Text>();
    if (!text)
        return;
    // Compose wins over Term and needs no Localisation.
    if (Compose) {
        text->SetText(Compose());
        return;
    }
    Localisation* texts = Localisation::Current();
    if (texts && !Term.empty())
        text->SetText(texts->GetTranslation(Term));
}

namespace {

LocalizedText& LocalizedTextOf(Text& text) {
    auto* localized = text.Owner().GetComponent<LocalizedText>();
    return localized ? *localized : text.Owner().AddComponent<LocalizedText>();
}

} // namespace

void LocalizedText::ShowTerm(Text& text, std::string term) {
    LocalizedText& localized = LocalizedTextOf(text);
    localized.Term = std::move(term);
    localized.Compose = nullptr;
    localized.Refresh();
}

void LocalizedText::ShowComposed(Text& text, std::function<std::string()> compose) {
    LocalizedText& localized = LocalizedTextOf(text);
    localized.Term.clear();
    localized.Compose = std::move(compose);
    localized.Refresh();
}

void LocalizedText::ShowPlain(Text& text, std::string plain) {
    // Both sources are cleared, or the next language change would overwrite the plain text.
    if (auto* localized = text.Owner().GetComponent<LocalizedText>()) {
        localized->Term.clear();
        localized->Compose = nullptr;
    }
    text.SetText(std::move(plain));
}

} // namespace Zorva
