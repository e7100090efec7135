/*
 * Runs the app-wide work of one long-lived object: start-up settings, service calls, scene loads,
 * the back key, release checks and tracking. Awake writes the build settings into the preferences;
 * GatherInitialApplicationSettings reads them back, sends them to the settings service and stores
 * the answer. The service key derived from that answer is then added to later Azure calls, so the
 * settings must arrive before those calls can carry it. Service calls and LoadScene are coroutines
 * that raise OnLoadEvent once a frame while they wait. Release checks read the stored settings
 * afresh each time, so new settings count at once.
 */
#include "core/ApplicationManagerScript.h"

#include "core/AppClientIdEnum.h"
#include "core/LogRedaction.h"
#include "core/NetworkManagerScript.h"
#include "core/ServiceKeyCipher.h"
#include "core/UrlEncoding.h"
#include "entities/account/ProfileEntity.h"
#include "hardware/HardwareAccess.h"
#include "platform/base/Log.h"
#include "platform/base/TextCase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ServiceRegistry.h"
#include "platform/json/Json.h"
#include "platform/json/ParameterDictionary.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/IHttpService.h"
#include "platform/services/ISystem.h"

#include <map>

namespace Zorva {

Ref<quav::hardware::mobile::HardwareAccess> ApplicationManagerScript::HardwareAccess;
bool ApplicationManagerScript::NetworkIsOnline = false;
int ApplicationManagerScript::NetworkCarrier = 0;

const char* ApplicationManagerScript::NotConfiguredMessage =
    "Your installation is not configured correctly.  \n\nPlease contact your institution's Guest Services.  "
    "\n\n\n "
    "Current Institution: ";
const char* ApplicationManagerScript::NoConnectionMessage =
    "Currently unable to communicate with our services.  \n\nPlease check your internet connection. \n\n "
    "Once "
    "fixed, please restart app.";

namespace {

std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    // Blank or empty text has no first character, and substr would throw if it were given npos as
    // its start. For " ab " b is 1 and e is 2, which gives a length of 2.
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

// The service is looked up before SafeCall is entered, so only the send itself runs inside it.
void Analytics(const std::function<void(IAnalytics&)>& send) {
    IAnalytics& analytics = ServiceRegistry::Current().Get<IAnalytics>();
    SafeCall("Analytics", [&] { send(analytics); });
}

} // namespace

// Creation ----------------------------------------------------------------------------------------

void ApplicationManagerScript::Awake() {
    SetUpdatePace(UpdatePace::OnChange); // it only looks for the back key
    // A name that matches no member becomes Unknown, which is 0; GatherInitialApplicationSettings
    // later refuses to start on that number.
    AppClientIdEnum id = ParseAppClientId(environmentVars.AzureInstitute);
    bool secretDrawer = ToLowerInvariant(environmentVars.SupportSecretDrawer) == "true";
    // This has to come before the first SetPreference, because the preference methods go through
    // this pointer and it is null until now.
    _localDataAccess = &Owner().AddComponent<LocalDataAccessScript>();
    // The canonical name is stored rather than the configured text, so "quav" is kept as "QUAV".
    // An unmatched name is stored as "Unknown" and appears at the end of the not-configured
    // message.
    SetPreference("AzureInstitute", AppClientIdName(id));
    SetPreference("AzureInstituteToken", environmentVars.AzureInstituteToken);
    SetPreference("AppClientId", int(id));
    SetPreference("SupportSecretDrawer", secretDrawer);
    // Used only as the access code of the settings download; other Azure calls take _azureToken,
    // which stays empty until DeriveServiceKey has run.
    _initialAzureToken = environmentVars.AzureInstituteToken;
    // When the claim is refused, the shared network flags keep their values and this object is not
    // kept across scenes. The preferences above have been written by then.
    if (!ClaimInstance())
        return;
    NetworkIsOnline = false; // a new run starts from (false, Offline)
    NetworkCarrier = 0;
    Owner().KeepAcrossScenes();
    Log::Info("ApplicationManagerScript Loaded");
    Analytics([](IAnalytics& a) { a.CustomEvent("Bootloader Awake"); });
}

void ApplicationManagerScript::Start() {
    // With no other action pushed above it, the back key quits the app.
    SetBackButtonAction(NavigationLayerTypeEnum::Top, [this] { GetRuntime().Quit(); });
    OnNetworkStatusChangeEvent.Subscribe(
        this, [this](bool connected, int status) { NetworkStatusChanged(connected, status); });
}

void ApplicationManagerScript::Update() {
    if (GetRuntime().GetInput().GetKeyDown(KeyCode::Escape))
        BackButtonTriggered();
}

// Start-up settings -------------------------------------------------------------------------------

void ApplicationManagerScript::GatherInitialApplicationSettings(const std::string& email,
                                                                std::function<void()> continuation,
                                                                std::function<void()> onFailure) {
    ISystem& system = GetRuntime().Services().Get<ISystem>();
    std::string platform = system.PlatformName();
    // App version "1.2" on platform "Android" with build version "7" gives "1.2 A-7". An empty
    // platform name simply leaves the letter out, since substr(0, 1) accepts an empty string.
    std::string version =
        system.AppVersion() + " " + platform.substr(0, 1) + "-" + environmentVars.AppBuildVersion;
    Log::Info("BuildVersion: " + version);
    SetPreference("Version", version);

    // The given address wins, then the stored one, then the placeholder for a user who has not
    // registered.
    std::string user = email.empty() ? GetPreference<std::string>("Email", "NotRegisteredYet") : email;
    // The address carries its own "?code=", which makes CallService leave it alone instead of
    // appending the service key, still unknown on a first start.
    std::string url = Configuration.InitialZorvaDataUrl + "?code=" + PercentEncode(_initialAzureToken);
    ParameterDictionary parameters;
    parameters.Set("Email", user);
    parameters.Set("Version", version);
    parameters.Set("AppClientId", GetPreference<int>("AppClientId", 0));

    // This is tested before the network, so a build without a valid institution is reported as
    // such even when the device is offline.
    if (GetPreference<int>("AppClientId", 0) == 0) {
        std::string message =
            std::string(NotConfiguredMessage) + GetPreference<std::string>("AzureInstitute", "Unknown");
        ShowStartupFailure(message.c_str(), url, parameters, onFailure);
        return;
    }
    NetworkManagerScript* network = NetworkManagerScript::Instance();
    // A missing network monitor counts as offline.
    if (!network || !network->GetCurrentStatus()) {
        ShowStartupFailure(NoConnectionMessage, url, parameters, onFailure);
        return;
    }
    // The local parameters need not outlive this method: AzureCall turns them into text before the
    // coroutine is created. The two callbacks are moved only here, after the branches above that
    // may still need onFailure.
    StartRoutine(CallAzureServiceASync<SettingsDictionary>(
        "InitialZorvaData", url, parameters,
        [this, continuation = std::move(continuation),
         onFailure = std::move(onFailure)](std::shared_ptr<SettingsDictionary> settings) {
            OnSettingsReceived(settings, continuation, onFailure);
        }));
}

void ApplicationManagerScript::ShowStartupFailure(const char* message, const std::string& url,
                                                  const ParameterDictionary& parameters,
                                                  const std::function<void()>& onFailure) {
    // The request described here was not sent. Address and parameters pass through redaction
    // because they hold the access code and the user's e-mail address.
    Log::Info("Initial App Settings: Url: " + RedactUrl(url) +
              " Parameters: " + RedactJsonText(parameters.ToJson()));
    OnSystemFullScreenErrorMessageEvent.Raise(message);
    if (onFailure)
        onFailure();
}

void ApplicationManagerScript::OnSettingsReceived(const std::shared_ptr<SettingsDictionary>& settings,
                                                  const std::function<void()>& continuation,
                                                  const std::function<void()>& onFailure) {
    Log::Info("InitialLoad results-function ran");
    // Null stands for every kind of failure: a network or HTTP error, an empty answer, or text
    // that could not be decoded.
    if (!settings) {
        // The call failed although the internet was reported available: nothing is stored.
        OnSystemFullScreenErrorMessageEvent.Raise(NoConnectionMessage);
        if (onFailure)
            onFailure();
        return;
    }
    // Storing must come before DeriveServiceKey. The dictionary may hold the key in encoded form
    // under "AzureServiceKey", and this loop would otherwise overwrite the decoded one.
    for (const auto& [key, value] : *settings)
        SetPreference(key, value);
    DeriveServiceKey(*settings);
    // Runs last, so calls started by the continuation already find the stored settings and the
    // decoded key.
    if (continuation)
        continuation();
}

void ApplicationManagerScript::DeriveServiceKey(const SettingsDictionary& settings) {
    // The encoded key comes from the dictionary just received: the stored one may already be decoded.
    const std::string* delivered = settings.Find("AzureServiceKey");
    // An absent entry and an empty one are treated alike: both lead to the fallback key from the
    // build configuration.
    std::string encoded = delivered ? *delivered : std::string();
    if (encoded.empty()) {
        Log::Error("ENCODE KEY IS NULL OR EMPTY");
        encoded = Configuration.FallbackEncodedServiceKey;
    }
    // The decoded key goes both to the member that CallService reads and to the preferences, where
    // it replaces the encoded text.
    _azureToken = DecodeAzureServiceKey(encoded, Configuration.ScramblingShift);
    SetPreference("AzureServiceKey", _azureToken);
}

// Profile -----------------------------------------------------------------------------------------

std::shared_ptr<ProfileEntity> ApplicationManagerScript::GetProfile() const {
    auto profile = std::make_shared<ProfileEntity>();
    profile->Accounts.push_back(GetPreference<std::shared_ptr<AccountEntity>>("Account"));
    profile->Contacts = GetPreference<std::vector<ContactEntity>>("Contacts");
    profile->Membership = GetPreference<std::shared_ptr<MembershipEntity>>("Membership");
    return profile;
}

// Cloud calls -------------------------------------------------------------------------------------

void ApplicationManagerScript::LogDecodeFailure(const std::string& text) {
    // Only the size is logged, which keeps the content of an answer that may be personal out of
    // the error line.
    Log::Error("The service's answer does not read as the expected record (" + std::to_string(text.size()) +
               " bytes)");
}

namespace {

const char* ResultsLine(bool azure) {
    return azure ? "AzureCall Results: " : "EContentCall Results: ";
}

} // namespace

void ApplicationManagerScript::LogAnswerDigest(bool azure, const std::string& digest) {
    Log::Info(ResultsLine(azure) + LimitLoggedText(digest));
}

ApplicationManagerScript::ServiceCall
ApplicationManagerScript::AzureCall(std::string tag, std::string url, const ParameterDictionary& parameters,
                                    bool personalAnswer) {
    // The body is made into text at once, so the call owns all it needs and the caller's
    // dictionary may go away.
    return ServiceCall{true, std::move(tag), std::move(url), parameters.ToJson(), personalAnswer};
}

// Both arguments are taken by value, so the coroutine keeps its own copies while it is suspended.
// Each path that runs to its end calls done once, with empty text and false on failure.
Routine ApplicationManagerScript::CallService(ServiceCall call, AnswerDone done) {
    NetworkManagerScript* network = NetworkManagerScript::Instance();
    bool online = network && network->GetCurrentStatus();
    // A call without an address fails at once: done runs before the first wait and no load event
    // is raised.
    if (call.Url.empty()) {
        done("", false);
        co_await NextFrame();
        co_return;
    }
    std::string url = call.Url;
    if (call.Azure && url.find("?code=") == std::string::npos)
        url += "?code=" + PercentEncode(_azureToken);
    Log::Info("Url: " + RedactUrl(Trim(url)));
    if (call.Azure)
        Log::Info("Params: " + RedactJsonText(call.Body));
    // Being offline does not cancel the call. Listeners get one event with zero progress, a frame
    // passes, and the request is still sent, so the transfer itself decides the outcome.
    if (!online) {
        LoadEventPayload offline{call.Tag, 0, false, 0};
        OnLoadEvent.Raise(offline);
        co_await NextFrame();
    }

    HttpRequest request;
    request.Method = call.Azure ? HttpMethod::Post : HttpMethod::Get;
    request.Url = url;
    request.Headers = {{"accept", "application/json; charset=UTF-8"}, {"Content-Type", "application/json"}};
    if (call.Azure)
        request.SetBody(call.Body);
    std::shared_ptr<HttpTransfer> transfer =
        GetRuntime().Services().Get<IHttpService>().Send(std::move(request));

    LoadEventPayload payload{call.Tag, 0, false, 0};
    while (!transfer->IsDone()) {
        payload.Progress = transfer->Progress();
        // The total size is estimated from the share already received: 500 bytes at progress 0.25
        // give 2000. The test avoids dividing by zero, and a frame that fails it keeps the
        // previous estimate.
        if (transfer->BytesReceived() > 0 && payload.Progress > 0)
            payload.PackageSize = float(double(transfer->BytesReceived()) / payload.Progress);
        OnLoadEvent.Raise(payload);
        co_await NextFrame();
    }
    payload.Progress = transfer->Progress();
    // Complete means that the transfer has ended, not that it succeeded; this event is raised for
    // failures too, and before done runs.
    payload.Complete = true;
    OnLoadEvent.Raise(payload);

    std::string text;
    bool received = false;
    // On an error text stays empty and received stays false, which DecodeAnswer turns into a null
    // result for the handler.
    if (transfer->IsNetworkError() || transfer->IsHttpError()) {
        const std::string& error = transfer->Error();
        if (call.Azure)
            Log::Error("Failure to call Azure.  Client Error: " + error + " Url: " + RedactUrl(url) +
                       " using " + RedactJsonText(call.Body));
        else
            Log::Error("Failure to call EContent.  Client Error: " + error + " Url: " + RedactUrl(url));
    } else {
        text = transfer->Body();
        received = true;
        // For a personal answer no info line is written here; the handler made by AnswerReader
        // logs its digest instead. The level is tested first so that the redaction work is skipped
        // when debug lines are off.
        if (!call.PersonalAnswer)
            Log::Info(ResultsLine(call.Azure) + RedactJsonText(text));
        else if (Log::IsEnabled(LogLevel::Debug))
            Log::Debug(ResultsLine(call.Azure) + RedactJsonText(text, UnreadableBody::SizeAndReadableStart));
    }
    done(text, received);
}

// Scenes ------------------------------------------------------------------------------------------

Routine ApplicationManagerScript::LoadScene(std::string sceneName, LoadSceneMode mode,
                                            std::function<void()> continuation) {
    auto& scenes = GetRuntime().Scenes();
    // A scene that is already loaded is only made active: mode is ignored, and neither a load
    // event nor a screen visit is sent.
    if (scenes.IsLoaded(sceneName)) {
        scenes.SetActiveScene(sceneName);
        if (continuation)
            continuation();
        co_return;
    }
    auto op = scenes.LoadSceneAsync(sceneName, mode);
    LoadEventPayload payload{sceneName, 0, false, 0};
    while (op->Progress < 0.95f && !op->IsDone) {
        payload.Progress = op->Progress;
        OnLoadEvent.Raise(payload);
        co_await NextFrame();
    }
    // Activation is switched off here and on again only after the continuation has returned. If
    // the load is already done, the loop below finishes on its first pass without waiting another
    // frame.
    op->AllowSceneActivation = false;
    for (;;) {
        payload.Progress = op->Progress;
        if (op->IsDone) {
            payload.Complete = true;
            OnLoadEvent.Raise(payload);
            if (continuation)
                continuation();
            op->AllowSceneActivation = true;
            ScreenVisitTracking(sceneName);
            co_return;
        }
        OnLoadEvent.Raise(payload);
        co_await NextFrame();
    }
}

// Unlike LoadScene, this raises no load events and leaves the activation flag alone. Its visit
// text starts with "PreLoad Scene: ", so the two kinds can be told apart in analytics.
Routine ApplicationManagerScript::PreloadScene(std::string sceneName, LoadSceneMode mode) {
    auto& scenes = GetRuntime().Scenes();
    if (scenes.IsLoaded(sceneName))
        co_return;
    auto op = scenes.LoadSceneAsync(sceneName, mode);
    while (!op->IsDone)
        co_await NextFrame();
    Analytics([&](IAnalytics& a) { a.ScreenVisit("PreLoad Scene: " + sceneName); });
}

// Back button -------------------------------------------------------------------------------------

void ApplicationManagerScript::SetBackButtonAction(NavigationLayerTypeEnum layer,
                                                   std::function<void()> action) {
    _backButtonTriggeredActions.Push(layer, std::move(action));
}

void ApplicationManagerScript::BackButtonTriggered() {
    _backButtonTriggeredActions.Trigger();
}

// Release gating ----------------------------------------------------------------------------------

FeatureReleaseEnum ApplicationManagerScript::GetFeatureReleaseEnumByString(const std::string& text) const {
    // Empty text selects the release stored in the preferences, which is how GetApplicationRelease
    // asks for the app's own channel.
    return ParseFeatureRelease(text.empty() ? GetPreference<std::string>("Release", "") : text);
}

FeatureReleaseEnum ApplicationManagerScript::GetApplicationRelease() const {
    return GetFeatureReleaseEnumByString("");
}

namespace {

// "Features" with keys compared without regard to case; absent or unreadable reads as empty.
std::map<std::string, std::string> FeatureTable(const std::string& features) {
    std::map<std::string, std::string> table;
    OrderedMap<std::string, std::string> parsed;
    if (!features.empty() && FromJson(features, parsed)) {
        // Names that differ only in case fall on one key, and emplace keeps the first one met.
        for (const auto& [name, channel] : parsed)
            table.emplace(ToLowerInvariant(name), channel);
    }
    return table;
}

} // namespace

bool ApplicationManagerScript::IsFeatureVisibleByRelease(const std::string& feature) const {
    auto table = FeatureTable(GetPreference<std::string>("Features", ""));
    auto it = table.find(ToLowerInvariant(feature));
    // A feature that is not listed is visible. Since an unreadable "Features" text gives an empty
    // table, it hides nothing.
    if (it == table.end())
        return true;
    return IsVisibleInRelease(ParseFeatureRelease(it->second), GetApplicationRelease());
}

FeatureReleaseEnum ApplicationManagerScript::GetFeatureReleaseOverlay(const std::string& feature) const {
    auto table = FeatureTable(GetPreference<std::string>("Features", ""));
    auto it = table.find(ToLowerInvariant(feature));
    // An unlisted feature counts as Official, in line with IsFeatureVisibleByRelease, which does
    // not restrict it.
    return it == table.end() ? FeatureReleaseEnum::Official : ParseFeatureRelease(it->second);
}

// Network and analytics ---------------------------------------------------------------------------

void ApplicationManagerScript::NetworkStatusChanged(bool isConnected, int networkStatus) {
    NetworkIsOnline = isConnected;
    NetworkCarrier = networkStatus;
}

// Hardware ----------------------------------------------------------------------------------------

void ApplicationManagerScript::InitHardwareAccess() {
    using Facade = quav::hardware::mobile::HardwareAccess;
    // The alias Facade is needed because inside this class the plain name HardwareAccess means the
    // static member, not the type. The earlier facade is stopped before the new one is added.
    if (Facade* earlier = HardwareAccess.Get()) {
        earlier->Shutdown();
        earlier->Destroy();
    }
    Facade& facade = Owner().AddComponent<Facade>();
    HardwareAccess = &facade;
    // The gates are worked out once, from the preferences as they stand, so the settings must be
    // stored before this call for a listed channel to count.
    facade.AllowBluetoothTools = IsFeatureVisibleByRelease("AllowBluetoothTools");
    facade.AllowCameraTools = IsFeatureVisibleByRelease("AllowCameraTools");
    facade.OnHardwareDebugEvent.Subscribe(&facade, [](const std::string& line) {
        Analytics([&](IAnalytics& a) { a.CustomEvent("Hardware Debug Event: " + line); });
    });
}

void ApplicationManagerScript::ScreenVisitTracking(const std::string& screen) {
    Analytics([&](IAnalytics& a) { a.ScreenVisit("Load Scene:" + screen); });
}

void ApplicationManagerScript::AchievementTracking(const std::string& name) {
    ISystem& system = GetRuntime().Services().Get<ISystem>();
    // The user name of the first stored account; no value when nobody is signed in.
    auto profile = GetProfile();
    // GetProfile always adds one account entry, which may be null, so testing the entry matters
    // more than testing for an empty list.
    std::string user = profile && !profile->Accounts.empty() && profile->Accounts.front()
                           ? profile->Accounts.front()->Username
                           : "";
    std::vector<std::pair<std::string, std::string>> data = {{"user:", user},
                                                             {"Device Model:", system.DeviceModel()}};
    Analytics([&](IAnalytics& a) { a.AchievementUnlocked(name, data); });
}

void ApplicationManagerScript::StoreTracking() {
    Analytics([](IAnalytics& a) { a.StoreOpened("Premium"); });
}

} // namespace Zorva
