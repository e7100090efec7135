#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace Zorva {

// Fills the Text of its object with the translation of a term, and again whenever the language
// changes.
class LocalizedText : public Component {
public:
    std::string Term;
    void Refresh();

protected:
    void Start() override;
};

} // namespace Zorva
