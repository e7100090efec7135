// The sign-in operations of the main view controller.
#include "core/ApplicationManagerScript.h"
#include "core/SoundEffectManagerScript.h"
#include "entities/account/AccountLoginResponseEntity.h"
#include "entities/account/AccountValidationOptionsResponseEntity.h"
#include "entities/account/AccountValidationResponseCodesEnum.h"
#include "entities/account/StoredMembershipStatus.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/base/SafeCall.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceRegistry.h"
#include "platform/json/ParameterDictionary.h"
#include "platform/services/IAnalytics.h"

namespace Zorva {

namespace {

// Takes the user from a stored token or an emailed or phoned code to the home menu.
// CheckLoginByToken tries the stored login, and any failure leads to the login scene. There the
// code steps run in turn: ask for the options, send a code, verify it. A usable answer goes to
// ProcessSuccessfulLogin, which stores the account data, sets up the hardware and opens the home
// menu, in that order. Answers that can be decided here are made by LocalAnswer in the form of a
// service answer.
constexpr const char* LoginScene = "Login";
constexpr float EffectVolume = 0.3f;

// The operations of the sign-in flow. None looks at the network first; a step that makes no call
// still answers (null), so that the screens leave their busy state.
constexpr CloudOperation LoginByZorvaTokenCall{
    .ProgressTag = "LoginByZorvaToken", .UrlPreference = "LoginByZorvaToken", .Unmet = UnmetRule::NullAnswer};
constexpr CloudOperation GetValidationOptionsCall{.ProgressTag = "GetValidationOptions",
                                                  .UrlPreference = "RequestValidationCodeOptions",
                                                  .Unmet = UnmetRule::NullAnswer};
constexpr CloudOperation SendValidationCodeCall{.ProgressTag = "SendValidationCode",
                                                .UrlPreference = "SendValidationCode",
                                                .Unmet = UnmetRule::NullAnswer};
constexpr CloudOperation VerifyValidationCodeCall{.ProgressTag = "VerifyValidationCode",
                                                  .UrlPreference = "VerifyValidationCode",
                                                  .Unmet = UnmetRule::NullAnswer};

// Carries only a code and a message. It holds no accounts, so IsUsableSignIn refuses it whatever
// the code.
std::shared_ptr<AccountLoginResponseEntity> LocalAnswer(AccountValidationResponseCodesEnum code,
                                                        const char* message) {
    auto answer = std::make_shared<AccountLoginResponseEntity>();
    answer->ResponseCode = int(code);
    answer->ResponseMessage = message;
    return answer;
}

// A sign-in answer that can be stored: a success that carries the signed-in account.
bool IsUsableSignIn(const std::shared_ptr<AccountLoginResponseEntity>& answer) {
    // The first account must exist and not be null, because ProcessLoginResults stores it as the
    // signed-in one.
    return answer && answer->ResponseCode == int(AccountValidationResponseCodesEnum::Success) &&
           !answer->Accounts.empty() && answer->Accounts.front();
}

// The message becomes part of the event text, so the ResponseMessage of a refused sign-in reaches
// analytics as it came.
void TrackLoginError(const std::string& message) {
    IAnalytics& analytics = ServiceRegistry::Current().Get<IAnalytics>();
    SafeCall("Analytics", [&] { analytics.TrackEvent("Login attempt error: " + message); });
}

} // namespace

// The loading view is raised first and taken down on each path that goes on: at once when offline
// with a token, otherwise when the answer comes. If the controller is gone by then, nothing more
// is done.
void MainViewManagerScript::CheckLoginByToken() {
    OnActivateDeactivateLoadingViewEvent.Raise(int(ActiveDeactivateEnum::Activate));
    Log::Info("Checking Existing token");
    // Being offline without a token needs no case of its own: LoginByZorvaToken refuses an empty
    // token without a call, and the handler below opens the sign-in screen.
    bool tokenStored = !GetPreference<std::string>("AccessToken", "").empty();
    if (!ApplicationManagerScript::NetworkIsOnline && tokenStored) {
        // Offline with a stored login: nothing can be checked, the sign-in screen opens at once.
        OnActivateDeactivateLoadingViewEvent.Raise(int(ActiveDeactivateEnum::Deactivate));
        GoToLoginView();
        return;
    }
    Ref<MainViewManagerScript> self(this);
    LoginByZorvaToken([self](std::shared_ptr<AccountLoginResponseEntity> answer) {
        MainViewManagerScript* controller = self.Get();
        if (!controller)
            return;
        controller->OnActivateDeactivateLoadingViewEvent.Raise(int(ActiveDeactivateEnum::Deactivate));
        // Null is the answer when no call could be made or none came back, so it is not tracked as
        // a login error.
        if (!answer) {
            Log::Info("No existing token/login info.");
            controller->GoToLoginView();
            return;
        }
        if (answer->ResponseCode == int(AccountValidationResponseCodesEnum::Success)) {
            // On success the home menu is already loading, so the method must return before it
            // reaches GoToLoginView.
            if (controller->ProcessSuccessfulLogin(answer))
                return;
            // A success without an account cannot be signed in with.
            TrackLoginError("No account in the sign-in answer");
        } else {
            TrackLoginError(answer->ResponseMessage);
        }
        Log::Info("Something went wrong with login attempt using token");
        controller->GoToLoginView();
    });
}

// The scene is added to what is loaded, not put in its place. The engine's own scene loader steps
// in when there is no application manager.
void MainViewManagerScript::GoToLoginView() {
    if (auto* manager = ApplicationManagerScript::Instance())
        StartRoutine(manager->LoadScene(LoginScene, LoadSceneMode::Additive, {}));
    else
        GetRuntime().Scenes().LoadScene(LoginScene, LoadSceneMode::Additive);
}

// Signs in with the stored account and token. The data is checked before any call, and a gap is
// answered at once, so the handler may run before this method returns.
void MainViewManagerScript::LoginByZorvaToken(LoginAnswerHandler handler) {
    auto account = StoredAccount();
    std::string accessToken = GetPreference<std::string>("AccessToken", "");
    constexpr const char* refusal = "Failed to find account or token";
    std::shared_ptr<AccountLoginResponseEntity> local;
    // The order decides the code: a missing token is reported even if the account is missing as
    // well. The message is the same for all three, so only the code tells them apart.
    if (accessToken.empty())
        local = LocalAnswer(AccountValidationResponseCodesEnum::InvalidZorvaToken, refusal);
    else if (!account)
        local = LocalAnswer(AccountValidationResponseCodesEnum::AccountDoesNotExist, refusal);
    else if (account->Username.IsEmpty() || account->Token.IsEmpty())
        local = LocalAnswer(AccountValidationResponseCodesEnum::AccountFailure, refusal);
    if (local) {
        if (handler)
            handler(local);
        return;
    }
    // The checks above guarantee that the account and both tokens are present, so this lambda has
    // nothing left to refuse.
    CallOperation(LoginByZorvaTokenCall, std::move(handler), [&](ParameterDictionary& parameters) {
        parameters.Set("Email", account->Username);
        parameters.Set("AccountToken", account->Token);
        parameters.Set("AppToken", accessToken);
        return true;
    });
}

void MainViewManagerScript::SubmitEmailForValidationOptions(const std::string& email,
                                                            ValidationOptionsHandler handler) {
    // Without a request the caller still hears the step end, so its busy indicator goes away.
    CallOperation(GetValidationOptionsCall, std::move(handler), [&](ParameterDictionary& parameters) {
        if (email.empty())
            return false;
        // Played only once the email is known not to be empty and a request is about to go out.
        if (auto* sounds = SoundEffectManagerScript::Instance())
            sounds->PlayLoginSound(EffectVolume);
        parameters.Set("Email", email);
        return true;
    });
}

void MainViewManagerScript::SendValidationCode(const std::string& email, const std::string& accountToken,
                                               const std::string& destinationEmail,
                                               const std::string& phoneNumber, LoginAnswerHandler handler) {
    CallOperation(SendValidationCodeCall, std::move(handler), [&](ParameterDictionary& parameters) {
        // Only the account's email and token are checked. Whether a destination email or a phone
        // number was given is left to the caller.
        if (email.empty() || accountToken.empty())
            return false;
        // "Email" is where the code is to go; the address of the account itself travels as
        // "SenderEmail".
        parameters.Set("Email", destinationEmail);
        parameters.Set("AccountToken", accountToken);
        parameters.Set("SenderEmail", email);
        parameters.Set("PhoneNumber", phoneNumber);
        return true;
    });
}

void MainViewManagerScript::VerifyValidationCode(const std::string& email, const std::string& accountToken,
                                                 const std::string& code, LoginAnswerHandler handler) {
    // Unlike SendValidationCode, a missing value is answered with a code and a message the screen
    // can show, not with null. An empty validation code is not caught here and goes to the
    // service.
    if (email.empty() || accountToken.empty()) {
        if (handler)
            handler(LocalAnswer(AccountValidationResponseCodesEnum::InvalidValidationCode,
                                "No Email or Account was supplied"));
        return;
    }
    CallOperation(VerifyValidationCodeCall, std::move(handler), [&](ParameterDictionary& parameters) {
        parameters.Set("Email", email);
        parameters.Set("AccountToken", accountToken);
        parameters.Set("ValidationCode", code);
        return true;
    });
}

// Returns false and changes nothing when the answer has no account, so the caller has to show the
// sign-in screen itself, as CheckLoginByToken does.
bool MainViewManagerScript::ProcessSuccessfulLogin(
    const std::shared_ptr<AccountLoginResponseEntity>& answer) {
    if (!IsUsableSignIn(answer)) {
        Log::Warning("The sign-in answer carries no account: nothing is stored");
        return false;
    }
    if (auto* manager = ApplicationManagerScript::Instance()) {
        // The temporary email and code have served their purpose once the sign-in is accepted; a
        // refused answer leaves them stored.
        manager->DeletePreference("TempEmail");
        manager->DeletePreference("TempAccountCode");
    }
    // Storing comes first, since the steps after it rely on StoredAccount and the preferences of
    // the new user.
    ProcessLoginResults(answer);
    InitPhoneHardwareAccess();
    GoToLoggedInHome();
    return true;
}

// Checks the answer again because it can be called without ProcessSuccessfulLogin; on false no
// preference has been touched.
bool MainViewManagerScript::ProcessLoginResults(const std::shared_ptr<AccountLoginResponseEntity>& answer) {
    if (!IsUsableSignIn(answer))
        return false;
    // Only the first account is kept. Contacts, membership and status are overwritten even when
    // the answer brings none, so nothing of an earlier user remains in them.
    SetPreference("Account", answer->Accounts.front());
    SetPreference("Contacts", answer->Contacts);
    SetPreference("Membership", answer->Membership);
    SetPreference("MembershipStatus", int(StoredMembershipStatus(*answer)));
    SetPreference("AccessToken", answer->AccessToken);
    // Merged before UpdateZorvaDetails runs, so that the update works from the combined details.
    MergeRemoteZorvaDetailsWithLocalPrefs(answer->ZorvaDetail);
    // Online, this also keeps the user name under "Email", which every later start sends with its
    // settings request.
    UpdateZorvaDetails(false);
    GetEngagementApps();
    return true;
}

// Loads the home menu next to the login scene and unloads the login scene only afterwards, so that
// a scene is there throughout.
void MainViewManagerScript::GoToLoggedInHome() {
    Ref<MainViewManagerScript> self(this);
    auto unloadLogin = [self] {
        if (MainViewManagerScript* controller = self.Get()) {
            auto& scenes = controller->GetRuntime().Scenes();
            // A sign-in by stored token can reach this without the login scene ever having been
            // opened, hence the check.
            if (scenes.IsLoaded(LoginScene))
                scenes.UnloadSceneAsync(LoginScene);
        }
    };
    if (auto* manager = ApplicationManagerScript::Instance()) {
        StartRoutine(manager->LoadScene(HomeMenuScene, LoadSceneMode::Additive, unloadLogin));
        return;
    }
    // Without a manager there is no routine to take the callback, so it is attached to the load
    // operation itself.
    auto load = GetRuntime().Scenes().LoadSceneAsync(HomeMenuScene, LoadSceneMode::Additive);
    load->Completed.Subscribe(this, unloadLogin);
}

} // namespace Zorva
