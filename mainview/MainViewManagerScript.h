#pragma once

#include "core/LoadEventPayload.h"
#include "core/SystemWideMessageEntity.h"
#include "hardware/CameraViewTemplate.h"
#include "mainview/CloudOperation.h"
#include "mainview/MainViewEnums.h"
#include "mainview/MiniAppSceneIdEntity.h"
#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quav::hardware::mobile {
class HardwareAccess;
struct BeaconItem;
struct CloudServiceBeaconItem;
} // namespace quav::hardware::mobile

namespace Zorva {

class Animator;
class ApplicationManagerScript;
class Button;
class DateTime;
class GameObject;
class ParameterDictionary;
struct AccountEntity;
struct AccountIssueTicketRequestEntity;
struct AccountIssueTicketResponseEntity;
struct AccountLoginResponseEntity;
struct AccountTicketsResponseEntity;
struct ContactEntity;
struct AccountValidationOptionsResponseEntity;
struct AvailableReservationsResponseEntity;
struct BadgeEntity;
struct BarcodeAndSkuEntity;
struct EngagementApp;
struct FoundTourItems;
struct HasTicketBeenScannedEntity;
struct InAppMessageEntity;
struct InAppMessageFilterSettingsEntity;
struct MembershipEntity;
struct MyMembershipContentEntity;
struct PelnorFeedDataEntity;
struct ProfileEntity;
struct TourData;
struct TourItem;
struct SharedTicketDestinationEntity;
struct ShareTicketResponseEntity;
struct ZorvaDetailEntity;
struct EngagementActivityEvent;
enum class HardwareScanSource;
enum class EngagementAppStatus;
enum class BluetoothLowEnergyState;

// The controller of "ZorvaMainScene": it starts the signed-in life of the app, is the hub of the
// main scene's events, keeps the registry of mini-apps and loads and unloads them behind a
// full-screen transition. The features call the cloud operations through it.
//
// One class, one source file per feature, all in this folder: MainViewManagerScript.cpp (the
// shell: start, registry, mini-app loading), MainViewManagerScriptOperations.cpp (the operation
// helper), MainViewManagerScriptSignIn.cpp (sign-in), MainViewManagerScriptTickets.cpp (tickets). A
// feature adds its operations so:
//  1. it declares them in a section of its own in this class, each taking an AnswerHandler<Record>;
//  2. it implements them in MainViewManagerScript<Feature>.cpp (the folder's CMake list builds new
//     sources as they come): one CloudOperation constant per operation (progress tag, URL
//     preference, offline rule, rule for unmet preconditions), each call made by CallOperation;
//  3. each record it receives, stores or sends whole has its JsonCodec instantiated in the record's
//     own source (see JsonCodec.h), so that this header and its includers stay clear of the JSON
//     layer.
class MainViewManagerScript : public Component, public Singleton<MainViewManagerScript> {
public:
    static std::string CurrentActiveSceneName;
    static constexpr const char* HomeMenuScene = "LoggedInHomeMenu";

    // Set in the main scene.
    Ref<Button> CloseMiniAppButton;
    Ref<Animator> LoadingTransition;

    Event<const LoadEventPayload&> OnMainViewLoadEvent;
    Event<const SystemWideMessageEntity&> OnSetMainSceneHeaderMessageEvent;
    Event<const std::string&> OnUpdateHeaderTitleEvent;
    Event<std::shared_ptr<ProfileEntity>, bool> OnUpdateProfileEvent;
    Event<bool> OnShowMyCardButtonEvent;
    Event<bool> OnLoadUnloadMiniAppEvent;
    Event<int> OnActivateDeactivateOverlayTabsEvent;
    Event<int, TabsEnum> OnActivateDeactivateTabsEvent;
    Event<int> OnActivateDeactivateAppDrawerEvent;
    Event<int> OnActivateDeactivateLoadingViewEvent;
    Event<const std::vector<InAppMessageEntity>&, int> OnInAppMessagesUpdatedEvent;
    Event<const std::vector<BadgeEntity>&> OnAppBadgesUpdatedEvent;
    Event<const std::vector<FoundTourItems>&, HardwareScanSource> OnTourItemsFoundEvent;
    Event<bool> OnBluetoothAvailabilityEvent;
    Event<bool> OnMasterAudioSetEvent;

    void InitLoginChecks();
    void ShowMyCardButton(bool showMe);
    std::shared_ptr<ProfileEntity> GetProfile();

    // The mini-app registry.
    void RegisterApp(const std::string& scene, int appId, const std::string& description);
    void UnRegisterApp(int appId);
    const std::vector<MiniAppSceneIdEntityPtr>& GetRegisteredApps() const { return _registeredApps; }
    MiniAppSceneIdEntityPtr GetActiveMiniApp() const { return _loadedMiniApp; }

    void LoadMiniApp(const MiniAppSceneIdEntityPtr& appToLoad, const MiniAppSceneIdEntityPtr& appToUnload);
    void LoadMiniApp(int appIdToLoad, std::optional<int> appIdToUnload);
    Routine LoadLevel(std::string sceneToLoad, std::string sceneToUnload);
    void UnLoadMiniApp() { UnLoadMiniApp(nullptr); }
    void UnLoadMiniApp(const MiniAppSceneIdEntityPtr& appToLoad);
    Routine UnloadLevel(std::string unloadSceneName, std::string newSceneName);
    // Whether a mini-app load or unload transition is running.
    bool IsInTransition() const { return _transitionRunning; }

    void OnExit();
    // Age in whole years on today's date (0 without a birth date).
    int CalculateBirthday(const std::optional<DateTime>& birthDate) const;

    template <typename T>
    T GetPreference(std::string_view key, T defaultValue) const;
    template <typename T>
    void SetPreference(std::string_view key, const T& value);

    // What an operation hands over: its answer record, or null when the call failed.
    template <typename T>
    using AnswerHandler = std::function<void(std::shared_ptr<T>)>;

    // Sign-in (MainViewManagerScriptSignIn.cpp).
    void CheckLoginByToken();
    // Every sign-in step calls its handler (when given) exactly once: with the service's answer, with
    // an answer made here for a local refusal, or with null when the call failed or no request could
    // be made.
    using LoginAnswerHandler = AnswerHandler<AccountLoginResponseEntity>;
    using ValidationOptionsHandler = AnswerHandler<AccountValidationOptionsResponseEntity>;
    void GoToLoginView();
    void LoginByZorvaToken(LoginAnswerHandler handler);
    void SubmitEmailForValidationOptions(const std::string& email, ValidationOptionsHandler handler);
    void SendValidationCode(const std::string& email, const std::string& accountToken,
                            const std::string& destinationEmail, const std::string& phoneNumber,
                            LoginAnswerHandler handler);
    void VerifyValidationCode(const std::string& email, const std::string& accountToken,
                              const std::string& code, LoginAnswerHandler handler);
    // Store a successful answer (and, for ProcessSuccessfulLogin, go home). An answer that is not a
    // usable sign-in (null, a code other than 0, or no account) stores nothing and gives false.
    bool ProcessSuccessfulLogin(const std::shared_ptr<AccountLoginResponseEntity>& answer);
    bool ProcessLoginResults(const std::shared_ptr<AccountLoginResponseEntity>& answer);
    void GoToLoggedInHome();

    // Tickets (MainViewManagerScriptTickets.cpp). Each gives whether its handler was or will be
    // called: false when, online, its preconditions do not hold (no stored account, or one without
    // an id or user name where the call needs them): then no call is made and no answer comes, so a
    // caller raises its busy indicator only on true.
    // Offline: the tickets stored under "AccountTickets" (null when none). The screens store every
    // refreshed record themselves.
    bool UpdateAccountTickets(AnswerHandler<AccountTicketsResponseEntity> function);
    // Offline: not scanned.
    bool CheckIfTicketHasBeenScanned(const std::string& visualId,
                                     AnswerHandler<HasTicketBeenScannedEntity> function);
    // Offline: an empty answer, so that a caller that refreshes on completion refreshes from the store.
    bool IssueTicket(const std::vector<AccountIssueTicketRequestEntity>& issueRequests,
                     AnswerHandler<AccountIssueTicketResponseEntity> function);
    // The codes of the product codes, online or not: an empty list without product codes (at once,
    // with or without an account), on a failed call, or when the service answers a code other than 0.
    using BarcodesHandler = std::function<void(const std::vector<BarcodeAndSkuEntity>&)>;
    bool GetBarcodesBySKUs(const std::vector<std::string>& skus, BarcodesHandler function);
    // The discount notifications' name for GetBarcodesBySKUs.
    bool GetDiscountBarcodeFromSKU(const std::vector<std::string>& skus, BarcodesHandler function);

    // Membership and profile (MainViewManagerScriptMembership.cpp).
    // The stored "MembershipStatus"; 99 (no membership) when none is stored.
    int GetMembershipStatus() const;
    // The level name to show for a membership: the last "-" piece of its type's description, trimmed
    // ('Family - Premium' gives 'Premium'); "None" without a membership, a type or a description.
    static std::string FormatMemberType(const MembershipEntity* membershipInfo);
    // The content of the stored membership's level. Offline: the list stored under
    // "AboutMyMembershipInfo" (null when none). Online it needs a stored account with a user name and a
    // stored membership whose type, when it has one, has an id above 0; without them nothing happens
    // (false). A list that arrives is stored; a failed call hands null and keeps what was stored.
    bool GetMembershipData(AnswerHandler<std::vector<MyMembershipContentEntity>> function);
    // Opens the institution's online store in the browser, signed in with the stored tokens; a return
    // path that is not blank is added as it is (its "#" becomes the address's fragment).
    void LoginToOnlineStore(const std::string& returnUrl);
    // The address LoginToOnlineStore opens: the token values percent-encoded, the return path not.
    std::string OnlineStoreUrl(const std::string& returnUrl) const;
    // Sends a changed contact record of the signed-in user to the service; the answer only tells that
    // the call ended. Without a signed-in user name, or without this app's registration on the stored
    // account, nothing is sent (false).
    bool UpdateContactInfo(const ContactEntity& contact, AnswerHandler<std::string> handler = {});
    // Sends a contact record that holds only the id and the birthday.
    bool UpdateContactBirthday(int contactId, const DateTime& birthday,
                               AnswerHandler<std::string> handler = {});

    // Card details and unregistration (MainViewManagerScriptCardDetails.cpp).
    // Online, reports this installation to the service (its registration, device and settings saved
    // remotely), or, with unregisterAccount, that the registration is withdrawn. Gives whether a call
    // was made (the handler then hears its end, with the answer text or null).
    bool UpdateZorvaDetails(bool unregisterAccount, AnswerHandler<std::string> handler = {});
    // The JSON object of the settings saved remotely: each key with its stored text, null when absent.
    std::string GetAllPreferencesToSaveRemotely() const;
    // Reads the remote settings of the sign-in answer's registration; nothing of them is applied.
    void MergeRemoteZorvaDetailsWithLocalPrefs(const std::shared_ptr<ZorvaDetailEntity>& detail);
    // Withdraws this device: tells the service (online, waiting for its answer up to
    // UnregisterAnswerSeconds), deletes the signed-in user's data and ends the app.
    void UnregisterApp();
    static constexpr double UnregisterAnswerSeconds = 3;

    // Location capture (MainViewManagerScriptHardware.cpp): beacons, QR codes and typed numbers,
    // turned into location ids and looked up in the cached tours.
    using BeaconItem = quav::hardware::mobile::BeaconItem;
    using CloudServiceBeaconItem = quav::hardware::mobile::CloudServiceBeaconItem;
    // The current hardware facade (null before the first sign-in, or once it is gone).
    static Ref<quav::hardware::mobile::HardwareAccess> _hwAccess;
    // The camera view put into a mini-app's container while it reads QR codes.
    quav::hardware::mobile::CameraViewTemplate _qRCameraPrefab =
        quav::hardware::mobile::CameraViewTemplate::Default();
    void InitPhoneHardwareAccess();
    void InitBluetoothHardwareAccess();
    void InitCameraHardwareAccess();
    std::vector<CloudServiceBeaconItem> GetBeaconItems() const;
    bool IsBluetoothEnabled() const;
    bool IsCameraEnabled() const;
    // "46-1-1001" for "1-1001" (client id 46); none for anything but digits, a hyphen and digits.
    std::optional<std::string> BuildLocationId(const std::string& received) const;
    std::vector<FoundTourItems> GetTourItemsByLocationId(const std::string& locationId,
                                                         std::optional<double> distance);
    void OnBeaconDetected(const std::vector<BeaconItem>& beacons);
    void OnQRCodeRead(const std::string& text);
    void TriggerBeaconCheck();
    void SimulateBeaconDetection(const std::vector<BeaconItem>& beacons);
    void ActivateQRCapture(GameObject& container);
    void DeactivateQRCapture(GameObject& container);
    void OnBluetoothAvailabilityEventTriggered(BluetoothLowEnergyState state);
    void OnHardwareDebugReported(const std::string& line);
    void DeactivateHardware();

    // Tours (MainViewManagerScriptTours.cpp), cached under "TourData".
    void GatherTourDataItems();
    std::shared_ptr<TourData> GetTourDataItemByAppId(std::optional<int> appId);
    std::shared_ptr<TourItem> GetPartyTourItemByAppId(int appId);
    std::optional<int> GetBadgeIdFromTourItem(const TourItem& item) const;

    // Badges and engagement events (MainViewManagerScriptBadges.cpp), cached under "AccountBadges".
    void GetBadges();
    std::vector<BadgeEntity> GetAllBadges() const;
    std::vector<BadgeEntity> GetBadgesByAppId(int appId) const;
    std::shared_ptr<BadgeEntity> GetBadgeById(int badgeId) const;
    bool HasBadgeBeenFound(const TourItem& item) const;
    std::optional<int> CheckIfAllBadgesFoundByAppId(int appId);
    void AddEngagementEventAndBadge(std::optional<int> appId, const TourItem* item, const std::string& detail,
                                    bool badgeFound);
    void AddEngagementEvent(int accountId, std::optional<int> appId, const TourItem& item,
                            const std::string& detail, bool badgeFound);
    void SubmitEngagementEvent(const std::vector<EngagementActivityEvent>& events);
    void AddBadgeToAccount(int badgeId);
    void SubmitAddBadgeToAccount(const BadgeEntity& badge);
    void RemoveAccountBadges(const std::vector<int>& badgeIds);

    // Engagement apps (MainViewManagerScriptEngagementApps.cpp).
    // Refreshes the stored catalogue ("EngagementApps") from the service; a failed call keeps the
    // stored one.
    void GetEngagementApps();
    // The stored catalogue (empty when none is stored).
    std::vector<EngagementApp> GetAppsInfo() const;
    // Whether this build's release channel may use an engagement app in that state.
    bool DoesAppReleaseAllowEngagementAppStatus(EngagementAppStatus engagementAppStatus,
                                                bool allowRetired) const;

    // In-app messages (MainViewManagerScriptMessages.cpp).
    // Downloads the user's messages, stores them ("InAppMessages") and prunes the local statuses
    // ("InAppMessageStatus") to the messages received, then counts and runs the completion. Offline, or
    // when the download fails, the stored ones are counted instead. Without a signed-in account nothing
    // happens, and the completion does not run.
    void RefreshInAppMessages(std::function<void()> completion);
    // The description of the user the service chooses messages by.
    InAppMessageFilterSettingsEntity GatherInAppMessageFilterValues() const;
    // Raises OnInAppMessagesUpdatedEvent with the stored messages and the number of them without a
    // local status.
    void RefreshMessageIconCount();

    // The member publication (MainViewManagerScriptPelnor.cpp): the issues offered to the member.
    // Without a stored account no call is made and false comes back.
    bool GatherPelnorData(AnswerHandler<std::vector<PelnorFeedDataEntity>> handler);

    // Reservations and sharing (MainViewManagerScriptReservations.cpp), with the same result as the
    // ticket operations.
    // The time slots of these reservation types from `startDate` to `endDate`. A new empty answer at
    // once offline, or online when the account has no user name or no type is given; no answer without
    // a stored account.
    bool GatherAvailableReservations(const std::vector<int>& reservationTypeIds, const DateTime& startDate,
                                     const DateTime& endDate,
                                     AnswerHandler<AvailableReservationsResponseEntity> function);
    // Sends the tickets to the destination. Offline an answer with code 0; online without a user name
    // or without ids, at once an answer with code 1 "No tickets to share"; no answer without a stored
    // account.
    bool ShareAccountTickets(const std::vector<int>& sharedTicketIds,
                             const SharedTicketDestinationEntity& ticketDestination,
                             AnswerHandler<ShareTicketResponseEntity> function);

protected:
    void Awake() override;
    void Start() override;

    // Fills the parameters of a call, in the order the service expects them, and says whether the
    // operation's preconditions hold. It runs only when a call can be made; what it does besides
    // (a sound, a log line) happens just before the call.
    using FillParameters = std::function<bool(ParameterDictionary&)>;

    // One operation: applies its offline rule; then, unless `fill` refuses (or no application
    // manager runs), posts the parameters to the URL held in its URL preference, as a routine of
    // this controller, and hands the decoded answer (null on any failure) to the handler, once.
    // Gives whether the handler was or will be called, so a caller can keep its busy indicator
    // only while an answer is to come. An empty handler is allowed; an empty `fill` sends no
    // parameters. T is read through its JsonCodec.
    template <typename T>
    bool CallOperation(const CloudOperation& operation, AnswerHandler<T> handler, const FillParameters& fill);

    // The stored "Account" (null when none), which most operations send as "Email".
    std::shared_ptr<AccountEntity> StoredAccount() const;

private:
    // The part of CallOperation that does not depend on its answer's type: the rules, the
    // parameters, the URL and, when the call goes on, the routine `start` makes.
    enum class OperationStep { Called, ServeStored, HandNewRecord, AnswerNull, Stop };
    using StartCall = std::function<Routine(ApplicationManagerScript& manager, std::string url,
                                            const ParameterDictionary&)>;
    OperationStep BeginOperation(const CloudOperation& operation, const FillParameters& fill,
                                 const StartCall& start);

    MiniAppSceneIdEntityPtr FindRegistered(int appId) const;
    // The back key's entry of a running mini-app (layer Sub1), and what it does.
    void PushMiniAppBackAction();
    void OnMiniAppBackPressed();
    // A mini-app is not unloaded while a transition runs (the load that opens it is not over yet).
    bool IsUnloadRefused() const { return _loadedMiniApp && _transitionRunning; }
    // The rest of the unregistration, once the service has answered (or could not be told).
    Routine FinishUnregistration(std::shared_ptr<bool> answered, bool called);
    void ForgetSignedInUser();
    void StartTransition(Routine routine);
    // "qr-capture on|off": QR reading in a full-screen view of this controller, as a tour's camera
    // screen would do it, for tests and demos.
    void RegisterQRCaptureCommand();

    // The one listener of beacon detections, and the facade it listens to.
    Subscription _beaconListener;
    Ref<quav::hardware::mobile::HardwareAccess> _beaconListenerOn;

    MiniAppSceneIdEntityPtr _loadedMiniApp;
    std::vector<MiniAppSceneIdEntityPtr> _registeredApps;
    bool _transitionRunning = false;
    bool _unregistering = false;
};

} // namespace Zorva

#include "core/ApplicationManagerScript.h"

namespace Zorva {

template <typename T>
T MainViewManagerScript::GetPreference(std::string_view key, T defaultValue) const {
    auto* manager = ApplicationManagerScript::Instance();
    return manager ? manager->GetPreference<T>(key, std::move(defaultValue)) : defaultValue;
}

template <typename T>
void MainViewManagerScript::SetPreference(std::string_view key, const T& value) {
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetPreference(key, value);
}

template <typename T>
bool MainViewManagerScript::CallOperation(const CloudOperation& operation, AnswerHandler<T> handler,
                                          const FillParameters& fill) {
    if (!handler)
        handler = [](std::shared_ptr<T>) {};
    auto start = [&](ApplicationManagerScript& manager, std::string url,
                     const ParameterDictionary& parameters) {
        return manager.CallAzureServiceASync<T>(operation.ProgressTag, std::move(url), parameters,
                                                std::move(handler));
    };
    switch (BeginOperation(operation, fill, start)) {
    case OperationStep::Called:
        return true;
    case OperationStep::ServeStored:
        handler(GetPreference<std::shared_ptr<T>>(operation.StoredKey, nullptr));
        return true;
    case OperationStep::HandNewRecord:
        handler(std::make_shared<T>());
        return true;
    case OperationStep::AnswerNull:
        handler(nullptr);
        return true;
    case OperationStep::Stop:
        break;
    }
    return false;
}

} // namespace Zorva
