#pragma once

#include "mainview/MainViewManagerScript.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"

#include <functional>
#include <memory>
#include <string>

namespace Zorva {

class Button;
class GameObject;
class Text;

// The coordinator of the sign-in scene: the remembered e-mail and account token of a sign-in in
// progress, the panels of the steps and the busy indicator over them.
class Login : public Component, public Singleton<Login> {
public:
    // The account e-mail and token of the last options answer, mirrored in "TempEmail" and
    // "TempAccountCode" so that a code can still be entered after a restart.
    std::string TempEmail;
    std::string TempAccountCode;

    // Set in the scene.
    Ref<GameObject> LoginPanel;
    Ref<GameObject> SMSPanel;
    Ref<GameObject> CodeValidationPanel;
    Ref<GameObject> LoadingPanel;
    Ref<Button> ShowValidationCodePanelButton;
    Ref<Text> _versionInfo;

    // Called with the text to show when the settings refresh before the options request cannot run
    // (no internet, or the refresh failed); the loading panel is already hidden then.
    using RefreshFailureHandler = std::function<void(const std::string& message)>;

    // Refreshes the settings for this e-mail, then asks for the places a code can go. A blank e-mail
    // makes no request and hands the handler null.
    void SubmitEmailForValidationOptions(const std::string& email,
                                         MainViewManagerScript::ValidationOptionsHandler handler,
                                         RefreshFailureHandler onRefreshFailure = {});
    void OnButtonLoginValidationOptionsSubmitted(const std::string& destinationEmail,
                                                 const std::string& phoneNumber,
                                                 MainViewManagerScript::LoginAnswerHandler handler);
    void OnButtonValidateValidationCode(const std::string& code,
                                        MainViewManagerScript::LoginAnswerHandler handler);
    void SetTempValues(const std::string& email, const std::string& accountToken);

    void OnShowValidationDestinations(const std::shared_ptr<AccountValidationOptionsResponseEntity>& answer);
    void OnShowCodeEntrySection();
    void OnButtonChangeAccountClicked();
    // 1 shows the loading panel, anything else hides it.
    void OnShowHideLoadingPanel(int show);
    void SetupVersionInfo();

protected:
    void Awake() override;
    void Start() override;

private:
    // The full-screen start-up message raised while the settings refresh ran, if any.
    std::string _refreshFailureMessage;
};

} // namespace Zorva
