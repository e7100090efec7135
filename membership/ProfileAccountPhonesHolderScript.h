#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <vector>

namespace Zorva {

class GameObject;
class ProfilePhonePreFabScript;
struct PhoneEntity;

// The phone rows of the profile tab, made from the holder's row template.
class ProfileAccountPhonesHolderScript : public Component {
public:
    using RowTemplate = std::function<ProfilePhonePreFabScript&(GameObject& holder)>;
    RowTemplate _myRowTemplate;

    // Replaces the rows by one per phone, in order.
    void SetPhoneInfo(const std::vector<PhoneEntity>& phones);
    int RowCount() const { return _rowCount; }

private:
    int _rowCount = 0;
};

} // namespace Zorva
