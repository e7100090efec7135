#pragma once

#include "core/BackButtonStack.h"
#include "core/BuildConfiguration.h"
#include "core/FeatureReleaseEnum.h"
#include "core/LoadEventPayload.h"
#include "core/LocalDataAccessScript.h"
#include "core/SystemWideMessageEntity.h"
#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Singleton.h"
#include "platform/json/JsonCodec.h"
#include "platform/json/OrderedMap.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quav::hardware::mobile {
class HardwareAccess;
}

namespace Zorva {

class ParameterDictionary;
struct ProfileEntity;

// The one object that lives for the whole run: build settings, the start-up settings download,
// the preference facade, the cloud service calls, scene loading with progress, the back-button
// stack, release gating and the network flags.
class ApplicationManagerScript : public Component, public Singleton<ApplicationManagerScript> {
public:
    using SettingsDictionary = OrderedMap<std::string, std::string>;

    // Last values received through OnNetworkStatusChangeEvent.
    static bool NetworkIsOnline;
    static int NetworkCarrier;

    // Set by the bootloader scene before the manager is created.
    BuildConfiguration Configuration;
    CloudBuildEnvironmentScriptableObject& environmentVars = Configuration.Environment;

    Event<const LoadEventPayload&> OnLoadEvent;
    Event<const SystemWideMessageEntity&> OnSystemWideMessageEvent;
    Event<const std::string&> OnSystemFullScreenErrorMessageEvent;
    Event<bool, int> OnNetworkStatusChangeEvent;

    // The start-up texts shown full screen.
    static const char* NotConfiguredMessage;
    static const char* NoConnectionMessage;

    // Downloads the settings dictionary, stores every entry and derives the service key, then runs
    // the continuation. When start-up cannot go on, raises the full-screen message (and calls
    // onFailure, when given) instead.
    void GatherInitialApplicationSettings(const std::string& email, std::function<void()> continuation,
                                          std::function<void()> onFailure = {});

    Routine LoadScene(std::string sceneName, LoadSceneMode mode, std::function<void()> continuation);
    Routine PreloadScene(std::string sceneName, LoadSceneMode mode);

    void SetBackButtonAction(NavigationLayerTypeEnum layer, std::function<void()> action);
    void BackButtonTriggered();
    const BackButtonStack& BackButtonActions() const { return _backButtonTriggeredActions; }

    FeatureReleaseEnum GetApplicationRelease() const;
    FeatureReleaseEnum GetFeatureReleaseEnumByString(const std::string& text) const;
    bool IsFeatureVisibleByRelease(const std::string& feature) const;
    FeatureReleaseEnum GetFeatureReleaseOverlay(const std::string& feature) const;

    // Preferences.
    template <typename T>
    T GetPreference(std::string_view key) const {
        return _localDataAccess->GetPreference<T>(key);
    }
    template <typename T>
    T GetPreference(std::string_view key, T defaultValue) const {
        return _localDataAccess->GetPreference<T>(key, std::move(defaultValue));
    }
    template <typename T>
    void SetPreference(std::string_view key, const T& value) {
        _localDataAccess->SetPreference(key, value);
    }
    void SetPreference(std::string_view key, const char* value) {
        _localDataAccess->SetPreference(key, value);
    }
    void DeletePreference(std::string_view key) { _localDataAccess->DeletePreference(key); }
    std::string GetAllPreferences() const { return _localDataAccess->GetAllPreferences(); }
    LocalDataAccessScript* _localDataAccess = nullptr;

    // A new profile of the stored records: Accounts holds exactly the stored "Account" (null when
    // nobody is signed in), Contacts the stored "Contacts" (empty when none) and Membership the
    // stored "Membership" (null when none).
    std::shared_ptr<ProfileEntity> GetProfile() const;

    // Cloud calls: routines the caller starts on its own component. The handler runs once, after
    // the last progress report, with the decoded answer or null on any failure. The answer is read
    // through JsonCodec<T>.
    template <typename T>
    Routine CallAzureServiceASync(std::string progressTag, std::string url,
                                  const ParameterDictionary& parameters,
                                  std::function<void(std::shared_ptr<T>)> handler) {
        return CallService(AzureCall(std::move(progressTag), std::move(url), parameters, LoggedAsDigest<T>),
                           AnswerReader<T>(true, std::move(handler)));
    }
    template <typename T>
    Routine CallEContentServiceASync(std::string progressTag, std::string url,
                                     std::function<void(std::shared_ptr<T>)> handler) {
        return CallService(ServiceCall{false, std::move(progressTag), std::move(url), {}, LoggedAsDigest<T>},
                           AnswerReader<T>(false, std::move(handler)));
    }

    // The decoded service key (empty until the settings are stored).
    const std::string& ServiceKey() const { return _azureToken; }

    // The hardware facade, made by InitHardwareAccess; absent before.
    static Ref<quav::hardware::mobile::HardwareAccess> HardwareAccess;
    // A new hardware facade on this object, gated by the "AllowBluetoothTools" and "AllowCameraTools"
    // releases, whose diagnostic lines go to analytics. An earlier one is stopped and destroyed, so
    // only one ever listens to the devices.
    void InitHardwareAccess();

    void AchievementTracking(const std::string& name);
    void ScreenVisitTracking(const std::string& screen);
    void StoreTracking();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Answers that carry personal data (addresses, phone numbers, birthdays, e-mail addresses of
    // contacts) give a digest of codes, counts and ids: the info line shows that, and the whole
    // answer (redacted) goes only to a debug line.
    template <typename T>
    static constexpr bool LoggedAsDigest = requires(const T& answer) {
        { answer.LogDigest() } -> std::convertible_to<std::string>;
    };

    struct ServiceCall {
        bool Azure = true; // false: the e-content service (GET, no access code)
        std::string Tag;
        std::string Url;
        std::string Body;
        bool PersonalAnswer = false; // the answer is logged as a digest
    };
    // Called once a call ends: with the answer's text (empty on failure) and whether one came.
    using AnswerDone = std::function<void(const std::string& text, bool received)>;

    static ServiceCall AzureCall(std::string tag, std::string url, const ParameterDictionary& parameters,
                                 bool personalAnswer);
    Routine CallService(ServiceCall call, AnswerDone done);
    void OnSettingsReceived(const std::shared_ptr<SettingsDictionary>& settings,
                            const std::function<void()>& continuation,
                            const std::function<void()>& onFailure);
    void DeriveServiceKey(const SettingsDictionary& settings);
    void NetworkStatusChanged(bool isConnected, int networkStatus);
    void ShowStartupFailure(const char* message, const std::string& url,
                            const ParameterDictionary& parameters, const std::function<void()>& onFailure);
    static void LogDecodeFailure(const std::string& text);
    static void LogAnswerDigest(bool azure, const std::string& digest);

    template <typename T>
    static std::shared_ptr<T> DecodeAnswer(const std::string& text) {
        if (text.empty())
            return nullptr;
        std::shared_ptr<T> value;
        if (!DecodeJson(text, value)) {
            LogDecodeFailure(text);
            return nullptr;
        }
        return value;
    }

    template <typename T>
    static AnswerDone AnswerReader(bool azure, std::function<void(std::shared_ptr<T>)> handler) {
        if constexpr (LoggedAsDigest<T>) {
            return [azure, handler = std::move(handler)](const std::string& text, bool received) {
                std::shared_ptr<T> value = DecodeAnswer<T>(text);
                if (received)
                    LogAnswerDigest(azure, value ? value->LogDigest() : "no readable answer");
                handler(std::move(value));
            };
        } else {
            return [handler = std::move(handler)](const std::string& text, bool) {
                handler(DecodeAnswer<T>(text));
            };
        }
    }

    std::string _initialAzureToken;
    std::string _azureToken;
    BackButtonStack _backButtonTriggeredActions;
};

} // namespace Zorva
