/*
 * On start, hooks its object's own button so that a click has the current Login open the code
 * entry; without a button or a Login nothing happens.
 */
#include "account/AlreadyHaveValidationCodeButtonScript.h"

#include "account/Login.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Zorva {

void AlreadyHaveValidationCodeButtonScript::Start() {
    if (Button* button = Owner().GetComponent<Button>())
        button->OnClick.Subscribe(this, [this] { OnButtonClicked(); });
}

void AlreadyHaveValidationCodeButtonScript::OnButtonClicked() {
    if (Login* login = Login::Instance())
        login->OnShowCodeEntrySection();
}

} // namespace Zorva
