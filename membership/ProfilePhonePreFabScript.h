#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Text;
struct PhoneEntity;

// One phone of the account's contact: the number, its kind and whether it takes text messages.
class ProfilePhonePreFabScript : public Component {
public:
    Ref<Text> _myPhoneNumber;
    Ref<Text> _myPhoneType;
    Ref<Text> _acceptsTexts;

    void SetPhone(const PhoneEntity& phone);
};

} // namespace Zorva
