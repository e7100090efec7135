#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <string>

namespace Zorva {

class GameObject;
class NamedMemberPrefabScript;

// The list of the people on a membership, one row each, made from its row template.
class MembershipNamedMembersHolderScript : public Component {
public:
    // Makes a row under the holder.
    using RowTemplate = std::function<NamedMemberPrefabScript&(GameObject& holder)>;
    RowTemplate _myRowTemplate;

    void RemoveAllRows();
    void AddRow(const std::string& name, const std::string& memberType);
    int RowCount() const { return _rowCount; }

private:
    int _rowCount = 0;
};

} // namespace Zorva
