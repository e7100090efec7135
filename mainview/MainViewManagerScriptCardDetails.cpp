// The card details update and the unregistration of this device.
#include "core/BootloaderScene.h"
#include "core/SoundEffectManagerScript.h"
#include "entities/account/AccountEntity.h"
#include "entities/account/ZorvaDetailEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/json/JsonValue.h"
#include "platform/json/ParameterDictionary.h"

namespace Zorva {

namespace {

// Offline the update is skipped, not queued.
constexpr CloudOperation UpdateZorvaDetailsCall{.ProgressTag = "UpdateZorvaDetails",
                                                .UrlPreference = "UpdateZorvaDetails",
                                                .Offline = OfflineRule::DoNothing};

// What the service hears as the registration's token when the device withdraws it.
constexpr const char* UnregisterToken = "unregister";

// The preferences saved with the card details.
constexpr const char* PreferencesSavedRemotely[] = {"InstalledModules"};

// What an unregistration deletes, in this order; the settings, the caches and the sound switch stay.
constexpr const char* SignedInUserKeys[] = {"AccessToken", "Account",          "Contacts",
                                            "Membership",  "MembershipStatus", "Email"};

constexpr float EffectVolume = 0.3f;

} // namespace

bool MainViewManagerScript::UpdateZorvaDetails(bool unregisterAccount, AnswerHandler<std::string> handler) {
    return CallOperation(UpdateZorvaDetailsCall, std::move(handler), [&](ParameterDictionary& parameters) {
        auto account = StoredAccount();
        if (!account) {
            Log::Info("No account is stored: the card details are not sent");
            return false;
        }
        if (account->Username.IsEmpty())
            return false;
        SetPreference("Email", account->Username);
        const AppEntity* registration = account->FindZorvaApp();
        if (!registration) {
            Log::Warning(
                "The signed-in account holds no registration of this app: the card details are not sent");
            return false;
        }
        ZorvaDetailEntity details;
        details.DeviceUUID = GetPreference<std::string>("DeviceUuid", "NoDeviceUuid");
        details.AppSettings = GetAllPreferencesToSaveRemotely();
        details.DeviceNickname = GetPreference<std::string>("DeviceNickname", "NoDeviceNickname");
        details.AppVersion = GetPreference<NullableString>("Version", nullptr);
        details.Id = registration->Id;
        details.Token = unregisterAccount ? NullableString(UnregisterToken) : registration->Token;
        parameters.Set("Email", account->Username);
        parameters.Set("AppId", std::to_string(registration->Id));
        parameters.Set("AppDetails", details);
        return true;
    });
}

std::string MainViewManagerScript::GetAllPreferencesToSaveRemotely() const {
    ParameterDictionary saved;
    for (const char* key : PreferencesSavedRemotely)
        saved.Set(key, GetPreference<NullableString>(key, nullptr));
    return saved.ToJson();
}

void MainViewManagerScript::MergeRemoteZorvaDetailsWithLocalPrefs(
    const std::shared_ptr<ZorvaDetailEntity>& detail) {
    if (!detail || detail->AppSettings.IsEmpty())
        return;
    // Read, not applied: this device's own settings win.
    if (!JsonValue::Parse(detail->AppSettings.Text()))
        Log::Warning("The remote app settings of this registration do not read as JSON");
}

void MainViewManagerScript::UnregisterApp() {
    // A second request while the first waits for the service changes nothing.
    if (_unregistering)
        return;
    _unregistering = true;
    if (auto* sounds = SoundEffectManagerScript::Instance())
        sounds->PlayLogOutSound(EffectVolume);
    auto answered = std::make_shared<bool>(false);
    bool called = UpdateZorvaDetails(true, [answered](std::shared_ptr<std::string>) { *answered = true; });
    StartRoutine(FinishUnregistration(answered, called));
}

Routine MainViewManagerScript::FinishUnregistration(std::shared_ptr<bool> answered, bool called) {
    // The app ends once the service has heard of it, or has had its time: the request must not die
    // with the app, or the service keeps the registration.
    if (called) {
        const double giveUpAt = GetRuntime().Time() + UnregisterAnswerSeconds;
        co_await WaitUntil([&] { return *answered || GetRuntime().Time() >= giveUpAt; });
        if (!*answered)
            Log::Warning(
                "The service did not answer the unregistration in time: the app ends without its answer");
    }
    ForgetSignedInUser();
    DeactivateHardware();
    GetRuntime().Scenes().LoadScene(BootloaderSceneName, LoadSceneMode::Single);
    Log::Info("This device is unregistered: the app ends");
    OnExit();
}

void MainViewManagerScript::ForgetSignedInUser() {
    auto* manager = ApplicationManagerScript::Instance();
    if (!manager)
        return;
    for (const char* key : SignedInUserKeys)
        manager->DeletePreference(key);
}

} // namespace Zorva
