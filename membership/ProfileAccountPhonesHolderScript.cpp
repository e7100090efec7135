/*
 * Rebuilds the phone list on each call: the old rows and the count go first, then the template
 * makes the new rows, named 'Phone0', 'Phone1' and so on. Without a template the list stays empty.
 */
#include "membership/ProfileAccountPhonesHolderScript.h"

#include "core/SharedToolsScript.h"
#include "entities/account/PhoneEntity.h"
#include "membership/ProfilePhonePreFabScript.h"
#include "platform/engine/GameObject.h"

#include <string>

namespace Zorva {

void ProfileAccountPhonesHolderScript::SetPhoneInfo(const std::vector<PhoneEntity>& phones) {
    SharedToolsScript::DestroyChildren(Owner());
    _rowCount = 0;
    if (!_myRowTemplate)
        return;
    for (const PhoneEntity& phone : phones) {
        ProfilePhonePreFabScript& row = _myRowTemplate(Owner());
        row.SetPhone(phone);
        row.Owner().SetName("Phone" + std::to_string(_rowCount++));
    }
}

} // namespace Zorva
