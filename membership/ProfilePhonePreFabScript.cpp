/*
 * Writes one phone into the row's three texts, skipping those not set: the number as stored, the
 * name of its type, and 'True' or 'False' for text messages.
 */
#include "membership/ProfilePhonePreFabScript.h"

#include "entities/account/EnumNames.h"
#include "entities/account/PhoneEntity.h"
#include "platform/ui/Text.h"

namespace Zorva {

void ProfilePhonePreFabScript::SetPhone(const PhoneEntity& phone) {
    if (Text* text = _myPhoneNumber.Get())
        text->SetText(phone.PhoneNumber.Text());
    if (Text* text = _myPhoneType.Get())
        text->SetText(PhoneTypeName(phone.PhoneType));
    if (Text* text = _acceptsTexts.Get())
        text->SetText(phone.AcceptsTexts ? "True" : "False");
}

} // namespace Zorva
