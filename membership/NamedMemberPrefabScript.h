#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class Text;

// One row of the named members: a person's name and their place on the membership.
class NamedMemberPrefabScript : public Component {
public:
    Ref<Text> _myName;
    Ref<Text> _myMemberType;

    void SetMember(const std::string& name, const std::string& memberType);
};

} // namespace Zorva
