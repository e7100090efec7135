/*
 * Answers the badge and engagement calls of an app. A call goes through the same stages: the JSON
 * body is parsed and its members read, CallerAccount matches the e-mail, with a token or account
 * id where the operation takes one, to an account of the calling institution, and BadgeStore is
 * then read or changed for that account alone. A body of the wrong shape ends in 400, an unmatched
 * account in 403, a failed write of a badge or events in 500. request.Caller must be set, since
 * its Id picks the institution.
 */
#include "service/BadgeOperations.h"

#include "service/BadgeStore.h"
#include "service/CallerAccount.h"
#include "service/ServiceClock.h"
#include "service/TourCatalogue.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

// At most this many badge ids or events in one call.
constexpr size_t MaxItems = 100;

// Parsing runs with exceptions off, so broken JSON comes back as a discarded value. That and valid
// JSON of another kind, such as [1], both end as nothing, so the lookups by name that follow can
// count on an object.
std::optional<Json> ParseObject(const std::string& body) {
    Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return json;
}

// A member that must be a string when present; absent or null: "".
bool Text(const Json& object, const char* name, std::string& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        // Afterwards absent, null and "" look the same, so a text that is required has to be
        // tested for emptiness by whoever uses it.
        out.clear();
        return true;
    }
    if (!it->is_string())
        return false;
    out = it->get<std::string>();
    return true;
}

// A member that must be a whole number of int's range when present.
bool Number(const Json& object, const char* name, std::optional<int>& out) {
    auto it = object.find(name);
    // Emptied before any return, so no earlier value is left behind; a caller that needs the
    // number tests the optional as well as the result.
    out.reset();
    if (it == object.end() || it->is_null())
        return true;
    // A number written with a fraction is refused even when it is whole: 2.0 parses as floating
    // point.
    if (!it->is_number_integer())
        return false;
    // Read wide and compared before narrowing: 3000000000 is refused here, where a direct read as
    // int would change its value.
    const auto value = it->get<long long>();
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Dumping through Json makes the sentence a JSON string, so the body carries the quotes and not
// bare text.
OperationResult Done(const std::string& what) {
    return OperationResult::Json(Json(what).dump());
}

} // namespace

// Only references are kept, so the stores, the catalogue and the clock must outlive this object.
BadgeOperations::BadgeOperations(const AccountStore& accounts, BadgeStore& badges, const TourCatalogue& tours,
                                 const ServiceClock& clock)
    : _accounts(accounts), _badges(badges), _tours(tours), _clock(clock) {}

OperationResult BadgeOperations::GetAccountBadges(const OperationRequest& request) const {
    const auto body = ParseObject(request.Body);
    std::string email, token;
    // An absent e-mail or token passes here as an empty string and is turned away by the account
    // lookup, so {} gets 403 and not 400.
    if (!body || !Text(*body, "Email", email) || !Text(*body, "AccountToken", token))
        return OperationResult::Empty(400);
    const CallerAccount caller = CallerAccount::ByEmailAndToken(_accounts, request.Caller->Id, email, token);
    if (!caller)
        return OperationResult::Empty(403);
    const int accountId = caller.Account->Id;
    const auto earned = _badges.Earned(accountId);
    Json list = Json::array();
    // The catalogue belongs to one institution; a caller from another gets an empty array, not an
    // error.
    if (_tours.InstitutionId() == request.Caller->Id) {
        // The catalogue decides which badges are listed and in what order, and the earned map only
        // marks them: an earned id that the catalogue does not have is left out.
        for (const TourCatalogue::Badge& badge : _tours.Badges()) {
            const auto it = earned.find(badge.BadgeId);
            const bool isEarned = it != earned.end();
            // An earned badge stored with an empty time still carries the account id and only its
            // time is null, so the id is what tells earned from not earned.
            list.push_back(Json{
                {"AppId", badge.AppId},
                {"AppEnumId", 0},
                {"AppDescription", badge.AppDescription},
                {"BadgeId", badge.BadgeId},
                {"BadgeName", badge.BadgeName},
                {"BadgeDescription", badge.BadgeDescription},
                {"BadgeImageAchievedUrl", ReplaceBase(badge.BadgeImageAchievedUrl, request.BaseUrl)},
                {"BadgeImageNotAchievedUrl", ReplaceBase(badge.BadgeImageNotAchievedUrl, request.BaseUrl)},
                {"AccountId", isEarned ? Json(accountId) : Json(nullptr)},
                {"AccountBadgeAchievementDateTime",
                 isEarned && !it->second.empty() ? Json(it->second) : Json(nullptr)},
                {"SortOrder", badge.SortOrder},
                {"IsRetired", false}});
        }
    }
    return OperationResult::Json(list.dump());
}

OperationResult BadgeOperations::AddAccountBadge(const OperationRequest& request) const {
    const auto body = ParseObject(request.Body);
    std::string email, achievedAt;
    std::optional<int> badgeId, accountId;
    if (!body || !Text(*body, "Email", email))
        return OperationResult::Empty(400);
    const auto badge = body->find("AccountBadge");
    // A missing BadgeId is a 400, but a missing AccountId passes as empty and is refused by
    // ByEmailAndId with 403.
    if (badge == body->end() || !badge->is_object() || !Number(*badge, "BadgeId", badgeId) || !badgeId ||
        !Number(*badge, "AccountId", accountId) ||
        !Text(*badge, "AccountBadgeAchievementDateTime", achievedAt))
        return OperationResult::Empty(400);
    const CallerAccount caller = CallerAccount::ByEmailAndId(_accounts, request.Caller->Id, email, accountId);
    if (!caller)
        return OperationResult::Empty(403);
    // An unknown badge is answered with a sentence and nothing is stored; without this test the
    // store would collect ids that GetAccountBadges does not list.
    if (_tours.InstitutionId() != request.Caller->Id || !_tours.IsBadge(*badgeId))
        return Done("No badge " + std::to_string(*badgeId));
    // The app's time is kept as the text it sent, unparsed; the service clock steps in only when
    // there is none.
    if (achievedAt.empty())
        achievedAt = ServiceClock::FormatUtc(_clock.Seconds());
    if (!_badges.Earn(caller.Account->Id, *badgeId, achievedAt))
        return OperationResult::Empty(500);
    return Done("Badge " + std::to_string(*badgeId) + " added");
}

OperationResult BadgeOperations::RemoveAccountBadges(const OperationRequest& request) const {
    const auto body = ParseObject(request.Body);
    std::string email, token;
    if (!body || !Text(*body, "Email", email) || !Text(*body, "AccountToken", token))
        return OperationResult::Empty(400);
    std::vector<int> ids;
    const auto list = body->find("BadgeIds");
    // Without BadgeIds, or with null, the list stays empty: nothing is deleted and the answer
    // reads "0 of 0 badges removed".
    if (list != body->end() && !list->is_null()) {
        if (!list->is_array() || list->size() > MaxItems)
            return OperationResult::Empty(400);
        for (const Json& id : *list) {
            if (!id.is_number_integer())
                return OperationResult::Empty(400);
            ids.push_back(id.get<int>());
        }
    }
    const CallerAccount caller = CallerAccount::ByEmailAndToken(_accounts, request.Caller->Id, email, token);
    if (!caller)
        return OperationResult::Empty(403);
    const int removed = _badges.Remove(caller.Account->Id, ids);
    // The second number counts the ids as sent, repeats included: 5 sent twice for one earned
    // badge gives "1 of 2 badges removed".
    return Done(std::to_string(removed) + " of " + std::to_string(ids.size()) + " badges removed");
}

OperationResult BadgeOperations::AddEngagementEvents(const OperationRequest& request) const {
    const auto body = ParseObject(request.Body);
    std::string email;
    if (!body || !Text(*body, "Email", email))
        return OperationResult::Empty(400);
    const auto list = body->find("EngagementEvents");
    if (list == body->end() || !list->is_array() || list->size() > MaxItems)
        return OperationResult::Empty(400);
    const CallerAccount caller = CallerAccount::ByEmail(_accounts, request.Caller->Id, email);
    if (!caller)
        return OperationResult::Empty(403);
    // Every item is read and checked into this local list first, so one bad item or foreign
    // account id refuses the whole call before anything is stored.
    std::vector<BadgeStore::Event> events;
    for (const Json& item : *list) {
        std::optional<int> accountId, type;
        BadgeStore::Event event;
        // Type has to be there, AppId may be missing. A missing AccountId gets through this test
        // but fails the comparison below, because an empty optional equals no number.
        if (!item.is_object() || !Number(item, "AccountId", accountId) ||
            !Number(item, "AppId", event.AppId) || !Number(item, "Type", type) || !type ||
            !Text(item, "LocationId", event.LocationId) || !Text(item, "Description", event.Description) ||
            !Text(item, "EngagementContent", event.Content))
            return OperationResult::Empty(400);
        // An event names the account it is of: the caller's.
        if (accountId != caller.Account->Id)
            return OperationResult::Empty(403);
        event.Type = *type;
        events.push_back(std::move(event));
    }
    // The events of one call share a single receipt time, taken from the service clock.
    if (!_badges.AddEvents(caller.Account->Id, events, ServiceClock::FormatUtc(_clock.Seconds())))
        return OperationResult::Empty(500);
    return Done(std::to_string(events.size()) + " events kept");
}

} // namespace Zorva::Service
