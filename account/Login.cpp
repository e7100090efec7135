/*
 * Carries a sign-in from the e-mail to the code entry. The section scripts call in here, and their
 * requests go on to the application manager or the main view controller, with the answers coming
 * back through the handlers they pass. SetTempValues stores the e-mail and token that the sending
 * and checking of a code rely on, so it has to run first unless the preferences already held a
 * pair. The panel methods only switch what is visible; the callers decide when.
 */
#include "account/Login.h"

#include "account/SignInTexts.h"
#include "account/ValidationDestinationsObjectScript.h"
#include "core/ApplicationManagerScript.h"
#include "core/SoundEffectManagerScript.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zorva {

namespace {

constexpr float EffectVolume = 0.3f;

// A panel that was not set in the scene is skipped, so the steps can switch panels without testing
// them first.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get())
        o->SetActive(shown);
}

void PlayClick() {
    if (auto* sounds = SoundEffectManagerScript::Instance())
        sounds->PlayButtonClickSound(EffectVolume);
}

} // namespace

void Login::Awake() {
    // A component that cannot claim the instance stops here, so it neither reads the preferences
    // nor listens for error messages.
    if (!ClaimInstance())
        return;
    if (auto* manager = ApplicationManagerScript::Instance()) {
        // Read here, before any section starts, so that the e-mail section finds them.
        TempEmail = manager->GetPreference<std::string>("TempEmail", "");
        TempAccountCode = manager->GetPreference<std::string>("TempAccountCode", "");
        manager->OnSystemFullScreenErrorMessageEvent.Subscribe(
            this, [this](const std::string& message) { _refreshFailureMessage = message; });
    }
}

void Login::Start() {
    OnShowHideLoadingPanel(0);
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnActivateDeactivateLoadingViewEvent.Raise(int(ActiveDeactivateEnum::Deactivate));
    SetupVersionInfo();
}

// Works in two stages: the settings refresh, then the options request from its success callback.
// With a blank e-mail or no manager the handler runs with null before this method returns.
void Login::SubmitEmailForValidationOptions(const std::string& email,
                                            MainViewManagerScript::ValidationOptionsHandler handler,
                                            RefreshFailureHandler onRefreshFailure) {
    auto* manager = ApplicationManagerScript::Instance();
    if (SignInTexts::IsBlank(email) || !manager) {
        if (handler)
            handler(nullptr);
        return;
    }
    // A message left from an earlier attempt would otherwise be reported as the cause of this
    // one's failure.
    _refreshFailureMessage.clear();
    Ref<Login> self(this);
    manager->GatherInitialApplicationSettings(
        email,
        [self, email, handler] {
            // The screen may have gone while the settings came in: then nobody waits for the options.
            auto* controller = MainViewManagerScript::Instance();
            if (!self || !controller)
                return;
            controller->SubmitEmailForValidationOptions(email, handler);
        },
        [self, onRefreshFailure] {
            Login* login = self.Get();
            if (!login)
                return;
            login->OnShowHideLoadingPanel(0);
            std::string message = login->_refreshFailureMessage.empty()
                                      ? SignInTexts::SubmitEmailMessage(SignInTexts::UnknownFailureCode)
                                      : login->_refreshFailureMessage;
            if (onRefreshFailure)
                onRefreshFailure(message);
        });
}

// The arguments name just the place to send to; the account comes from TempEmail and
// TempAccountCode. Without a controller the handler gets null before this method returns, which
// the destination button reports as the unknown failure.
void Login::OnButtonLoginValidationOptionsSubmitted(const std::string& destinationEmail,
                                                    const std::string& phoneNumber,
                                                    MainViewManagerScript::LoginAnswerHandler handler) {
    PlayClick();
    auto* controller = MainViewManagerScript::Instance();
    if (!controller) {
        if (handler)
            handler(nullptr);
        return;
    }
    controller->SendValidationCode(TempEmail, TempAccountCode, destinationEmail, phoneNumber,
                                   std::move(handler));
}

// Checks the code against the remembered pair, which may be the one Awake read from the
// preferences, so no options request has to come first.
void Login::OnButtonValidateValidationCode(const std::string& code,
                                           MainViewManagerScript::LoginAnswerHandler handler) {
    PlayClick();
    auto* controller = MainViewManagerScript::Instance();
    if (!controller) {
        if (handler)
            handler(nullptr);
        return;
    }
    controller->VerifyValidationCode(TempEmail, TempAccountCode, code, std::move(handler));
}

void Login::SetTempValues(const std::string& email, const std::string& accountToken) {
    TempEmail = email;
    TempAccountCode = accountToken;
    if (auto* manager = ApplicationManagerScript::Instance()) {
        manager->SetPreference("TempEmail", email);
        manager->SetPreference("TempAccountCode", accountToken);
    }
}

// The list is filled before its panel is activated, so the panel appears with this answer's
// destinations. A code entry left open from before is closed.
void Login::OnShowValidationDestinations(
    const std::shared_ptr<AccountValidationOptionsResponseEntity>& answer) {
    SetShown(LoginPanel, false);
    if (GameObject* panel = SMSPanel.Get()) {
        if (auto* destinations = panel->GetComponent<ValidationDestinationsObjectScript>())
            destinations->ShowValidationDestinations(answer);
        panel->SetActive(true);
    }
    SetShown(CodeValidationPanel, false);
}

// Leaves the e-mail and destinations panels as they are, so the entry opens below whichever is
// showing. The button that leads here is hidden, as the entry takes its place.
void Login::OnShowCodeEntrySection() {
    SetShown(CodeValidationPanel, true);
    if (Button* button = ShowValidationCodePanelButton.Get())
        button->Owner().SetActive(false);
}

// Goes back to the e-mail step without clearing the remembered e-mail and token, so the button
// shown again can still lead to entering a code for them.
void Login::OnButtonChangeAccountClicked() {
    SetShown(LoginPanel, true);
    if (Button* button = ShowValidationCodePanelButton.Get())
        button->Owner().SetActive(true);
    SetShown(CodeValidationPanel, false);
    SetShown(SMSPanel, false);
}

void Login::OnShowHideLoadingPanel(int show) {
    SetShown(LoadingPanel, show == 1);
}

void Login::SetupVersionInfo() {
    Text* text = _versionInfo.Get();
    auto* manager = ApplicationManagerScript::Instance();
    if (text && manager)
        text->SetText(manager->GetPreference<std::string>("Release", "") + " " +
                      manager->GetPreference<std::string>("Version", ""));
}

} // namespace Zorva
