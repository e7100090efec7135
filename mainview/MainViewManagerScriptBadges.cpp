// The badges and engagement events of the main view controller: the account's badges kept under
// "AccountBadges", the tours' questions answered from them, and finds and earned badges reported.
#include "entities/account/AccountEntity.h"
#include "entities/badges/BadgeEntity.h"
#include "entities/badges/EngagementActivityEvent.h"
#include "entities/engagement/EngagementApp.h"
#include "entities/engagement/EngagementAppStatus.h"
#include "entities/tours/TourData.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/json/Json.h"
#include "platform/json/ParameterDictionary.h"

#include <algorithm>
#include <cctype>

namespace Zorva {

namespace {

// Downloads the account's badges, keeps them as a stored list and answers questions about them
// from that list alone. GetBadges ties each badge it can to an app of the stored catalogue, saves
// the list and raises OnAppBadgesUpdatedEvent; the lookups read the saved copy and never call the
// service. Adding or removing a badge does not edit the list: once the service answers, GetBadges
// runs again and replaces it. The catalogue must therefore be stored before GetBadges runs, or the
// per-app lookup misses the badges that were not tied.
constexpr CloudOperation GetBadgesCall{.ProgressTag = "GetBadges", .UrlPreference = "GetAccountBadges"};
constexpr CloudOperation AddBadgeCall{.ProgressTag = "SubmitAddBadgeToAccount",
                                      .UrlPreference = "AddAccountBadge"};
constexpr CloudOperation RemoveBadgesCall{.ProgressTag = "RemoveAccountBadges",
                                          .UrlPreference = "RemoveAccountBadges"};
constexpr CloudOperation EngagementEventsCall{.ProgressTag = "SubmitEngagementEvent",
                                              .UrlPreference = "AddEngagementEvents"};

// The null test comes first, so the fields are read only on an existing account. Request fillers
// use this to return false, which keeps a request without a user name or token from being sent.
bool HasCredentials(const std::shared_ptr<AccountEntity>& account) {
    return account && !account->Username.IsEmpty() && !account->Token.IsEmpty();
}

// An empty text counts as blank too, since all_of is true over no characters. The unsigned char
// parameter matters: isspace is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

} // namespace

void MainViewManagerScript::GetBadges() {
    Ref<MainViewManagerScript> self(this);
    CallOperation<std::vector<BadgeEntity>>(
        GetBadgesCall,
        [self](std::shared_ptr<std::vector<BadgeEntity>> badges) {
            // The answer can arrive after the controller is gone, so it is reached through the Ref
            // and tested before use.
            MainViewManagerScript* controller = self.Get();
            if (!controller)
                return;
            // A failed download keeps the badges known so far.
            if (!badges) {
                Log::Warning("GetBadges: no answer, the stored badges are kept");
                // Listeners hear an update after a failed download as well, with the stored list,
                // or an empty one if nothing was ever stored.
                controller->OnAppBadgesUpdatedEvent.Raise(controller->GetAllBadges());
                return;
            }
            // Matches the badge's AppId with the catalogue's Id, then copies the catalogue's own
            // AppId into AppEnumId. For example, a badge with AppId 12 and an app with Id 12 and
            // AppId 3 give AppEnumId 3, the number GetBadgesByAppId compares.
            const std::vector<EngagementApp> apps = controller->GetAppsInfo();
            for (BadgeEntity& badge : *badges) {
                auto app = std::find_if(apps.begin(), apps.end(),
                                        [&](const EngagementApp& a) { return a.Id == badge.AppId; });
                // Skipping here only leaves the badge untied: it stays in the list that is saved
                // and raised, with AppEnumId as it was downloaded.
                if (app == apps.end() || !controller->DoesAppReleaseAllowEngagementAppStatus(
                                             EngagementAppStatus(app->Status), false))
                    continue;
                badge.AppEnumId = app->AppId;
                badge.IsRetired = app->Status == int(EngagementAppStatus::Retired);
            }
            // Saved before the event is raised, so a listener that calls GetAllBadges or
            // HasBadgeBeenFound already reads the new list.
            controller->SetPreference("AccountBadges", *badges);
            controller->OnAppBadgesUpdatedEvent.Raise(*badges);
        },
        [this](ParameterDictionary& parameters) {
            auto account = StoredAccount();
            if (!HasCredentials(account))
                return false;
            parameters.Set("Email", account->Username);
            parameters.Set("AccountToken", account->Token);
            return true;
        });
}

// Returns a copy, empty when nothing is stored, so callers may change the result without touching
// the preference.
std::vector<BadgeEntity> MainViewManagerScript::GetAllBadges() const {
    auto badges = GetPreference<std::shared_ptr<std::vector<BadgeEntity>>>("AccountBadges", nullptr);
    return badges ? *badges : std::vector<BadgeEntity>{};
}

// Takes the number held in AppEnumId, not the badge's AppId; the two are different keys, joined in
// GetBadges.
std::vector<BadgeEntity> MainViewManagerScript::GetBadgesByAppId(int appId) const {
    std::vector<BadgeEntity> badges = GetAllBadges();
    std::erase_if(badges, [appId](const BadgeEntity& b) { return b.AppEnumId != appId; });
    return badges;
}

// The result is a separate copy of the first match, or null; changing it does not change the
// stored list.
std::shared_ptr<BadgeEntity> MainViewManagerScript::GetBadgeById(int badgeId) const {
    for (BadgeEntity& badge : GetAllBadges()) {
        if (badge.BadgeId == badgeId)
            return std::make_shared<BadgeEntity>(std::move(badge));
    }
    return nullptr;
}

// Being in the list is not enough, because the list can hold badges without an owner. A badge with
// no AccountId, or with 0, counts as not found; one with AccountId 57 counts as found.
bool MainViewManagerScript::HasBadgeBeenFound(const TourItem& item) const {
    auto badge = GetBadgeById(GetBadgeIdFromTourItem(item).value_or(0));
    return badge && badge->AccountId.value_or(0) > 0;
}

// Gives the badge id of the tour's closing item once the badges of all items with a location are
// found. With locations A and B and one item without a location whose badge is 9, the result is 9
// when A and B are both found, and empty while either is open. An unknown tour, or one without
// such an item, also gives an empty result.
std::optional<int> MainViewManagerScript::CheckIfAllBadgesFoundByAppId(int appId) {
    auto tour = GetTourDataItemByAppId(appId);
    if (!tour)
        return std::nullopt;
    const TourItem* party = nullptr;
    for (const TourItem& item : tour->TourItems) {
        if (item.LocationId.IsEmpty()) {
            // Only the first item without a location is kept; later ones neither replace it nor
            // block the result.
            if (!party)
                party = &item;
        } else if (!HasBadgeBeenFound(item)) {
            return std::nullopt;
        }
    }
    return party ? GetBadgeIdFromTourItem(*party) : std::nullopt;
}

// The event is reported for each scan by a stored account with a positive id; the badge is added
// only when one was found and the item carries an id above 0.
void MainViewManagerScript::AddEngagementEventAndBadge(std::optional<int> appId, const TourItem* item,
                                                       const std::string& detail, bool badgeFound) {
    if (!item)
        return;
    const int badgeId = GetBadgeIdFromTourItem(*item).value_or(0);
    auto account = StoredAccount();
    if (!account || account->Id <= 0)
        return;
    AddEngagementEvent(account->Id, appId, *item, detail, badgeFound);
    if (badgeFound && badgeId > 0)
        AddBadgeToAccount(badgeId);
}

void MainViewManagerScript::AddEngagementEvent(int accountId, std::optional<int> appId, const TourItem& item,
                                               const std::string& detail, bool badgeFound) {
    // The whole tour item travels as JSON in the event, beside its location id. A blank detail is
    // replaced by a fixed text, so the description is never empty.
    EngagementActivityEvent event;
    event.AccountId = accountId;
    event.AppId = appId;
    event.LocationId = item.LocationId;
    event.Type = int(badgeFound ? EngagementActivityEventType::BadgeEarned
                                : EngagementActivityEventType::LocationScan);
    event.Description = IsBlank(detail) ? std::string("Location scanned") : detail;
    event.EngagementContent = ToJson(item);
    SubmitEngagementEvent({event});
}

void MainViewManagerScript::SubmitEngagementEvent(const std::vector<EngagementActivityEvent>& events) {
    CallOperation<std::string>(EngagementEventsCall, nullptr, [&](ParameterDictionary& parameters) {
        auto account = StoredAccount();
        if (!HasCredentials(account))
            return false;
        parameters.Set("Email", account->Username);
        parameters.Set("EngagementEvents", events);
        return true;
    });
}

// Builds a badge with just its id, the owner and the time of earning; the fuller record comes back
// with the download that follows.
void MainViewManagerScript::AddBadgeToAccount(int badgeId) {
    auto account = StoredAccount();
    if (!account || account->Id <= 0)
        return;
    BadgeEntity badge;
    badge.BadgeId = badgeId;
    badge.AccountId = account->Id;
    badge.AccountBadgeAchievementDateTime = DateTime::Now();
    SubmitAddBadgeToAccount(badge);
}

// The stored list shows the new badge only after the GetBadges started by the answer has saved its
// result.
void MainViewManagerScript::SubmitAddBadgeToAccount(const BadgeEntity& badge) {
    Ref<MainViewManagerScript> self(this);
    CallOperation<std::string>(
        AddBadgeCall,
        [self](std::shared_ptr<std::string>) {
            Log::Info("Account Badges added");
            if (MainViewManagerScript* controller = self.Get())
                controller->GetBadges();
        },
        [&](ParameterDictionary& parameters) {
            auto account = StoredAccount();
            if (!account || account->Username.IsEmpty())
                return false;
            parameters.Set("Email", account->Username);
            parameters.Set("AccountBadge", badge);
            return true;
        });
}

// Takes badge ids, as in BadgeEntity::BadgeId. The local list keeps the removed badges until the
// refresh succeeds.
void MainViewManagerScript::RemoveAccountBadges(const std::vector<int>& badgeIds) {
    Ref<MainViewManagerScript> self(this);
    CallOperation<std::string>(
        RemoveBadgesCall,
        [self](std::shared_ptr<std::string>) {
            Log::Info("Account Badges removed");
            if (MainViewManagerScript* controller = self.Get())
                controller->GetBadges();
        },
        [&](ParameterDictionary& parameters) {
            auto account = StoredAccount();
            if (!HasCredentials(account))
                return false;
            parameters.Set("Email", account->Username);
            parameters.Set("AccountToken", account->Token);
            parameters.Set("BadgeIds", badgeIds);
            return true;
        });
}

} // namespace Zorva
