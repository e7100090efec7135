#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <string>

namespace Zorva {

class Text;

// Fills the Text of its object with the translation of a term, and again whenever the language
// changes.
class LocalizedText : public Component {
public:
    std::string Term;
    // When set, makes the text in place of the term: translations with values filled in.
    std::function<std::string()> Compose;
    void Refresh();

    // Shows the translation of a term on text, following language changes.
    static void ShowTerm(Text& text, std::string term);
    // Shows on text the text that compose makes now, and makes it again whenever the language
    // changes (a message built from a term and an answer's values).
    static void ShowComposed(Text& text, std::function<std::string()> compose);
    // Shows a text that follows no language (a value, or nothing), ending any term or composition.
    static void ShowPlain(Text& text, std::string plain);

protected:
    void Start() override;
};

} // namespace Zorva
