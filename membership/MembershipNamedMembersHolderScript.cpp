#include "membership/MembershipNamedMembersHolderScript.h"

#include "core/SharedToolsScript.h"
#include "membership/NamedMemberPrefabScript.h"
#include "platform/engine/GameObject.h"

namespace Zorva {

void MembershipNamedMembersHolderScript::RemoveAllRows() {
    // Out of the layout at once, gone at the end of the frame.
    SharedToolsScript::DestroyChildren(Owner());
    _rowCount = 0;
}

void MembershipNamedMembersHolderScript::AddRow(const std::string& name, const std::string& memberType) {
    if (!_myRowTemplate)
        return;
    NamedMemberPrefabScript& row = _myRowTemplate(Owner());
    row.SetMember(name, memberType);
    row.Owner().SetName("Member" + std::to_string(_rowCount++));
}

} // namespace Zorva
