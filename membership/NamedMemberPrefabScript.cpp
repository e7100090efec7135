/*
 * Writes one person's name and member type into the row's two texts, skipping a text that is not
 * set.
 */
#include "membership/NamedMemberPrefabScript.h"

#include "platform/ui/Text.h"

namespace Zorva {

void NamedMemberPrefabScript::SetMember(const std::string& name, const std::string& memberType) {
    if (Text* text = _myName.Get())
        text->SetText(name);
    if (Text* text = _myMemberType.Get())
        text->SetText(memberType);
}

} // namespace Zorva
