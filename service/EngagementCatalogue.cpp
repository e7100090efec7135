/*
 * Serves a fixed list of mini-apps to callers whose e-mail belongs to an account of their
 * institution. The e-mail only decides whether the list is given: the answer is built from the
 * constant table alone and is the same for each account.
 */
#include "service/EngagementCatalogue.h"

#include "service/AccountStore.h"
#include "service/RequestFields.h"

#include <iterator>
#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

// The hug-man hunt is still tried out on alpha builds, the states tour on beta ones.
constexpr EngagementAppEntry Catalogue[] = {
    {7001, 50, "Discounts", 0, true, "Discounts"},
    {7002, 100, "Badges", 0, false, "Badges"},
    {7003, 101, "Elf hunt", 0, false, "ElfTour"},
    {7004, 102, "States tour", 1, false, "StatesTour"},
    {7005, 103, "Hug-man hunt", 2, false, "HugManTour"},
    {7006, 104, "Behind the scenes", 0, true, "BehindTheScenesTour"},
    {7007, 201, "Block game", 0, false, "RarorAzeDirur"},
    {7008, 300, "Member magazine", 0, true, "Pelnor"},
    {7009, 301, "Birthday reward", 0, true, "BirthdayReward"},
};

} // namespace

EngagementCatalogue::EngagementCatalogue(const AccountStore& accounts) : _accounts(accounts) {}

std::span<const EngagementAppEntry> EngagementCatalogue::Entries() {
    // The span points into a constant with static storage, so callers may keep it for as long as
    // the program runs.
    return {std::begin(Catalogue), std::end(Catalogue)};
}

std::string EngagementCatalogue::ToJson() {
    // The ordered type writes members in the order they are listed here; the plain json type would
    // sort them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const EngagementAppEntry& app : Entries()) {
        // Status is passed on, not filtered by: entry 7005, with status 2, is listed like the
        // released ones.
        list.push_back({{"Id", app.Id},
                        {"AppId", app.AppId},
                        {"Description", app.Description},
                        {"Status", app.Status},
                        {"MembersOnly", app.MembersOnly},
                        {"SceneName", app.SceneName}});
    }
    return list.dump();
}

OperationResult EngagementCatalogue::operator()(const OperationRequest& request) const {
    std::string email;
    if (!RequestFields::Read(request.Body, {{"Email", &email}})) {
        return OperationResult::Empty(400);
    }
    // Blanks around the e-mail are removed here, before the store compares it.
    if (!_accounts.FindByUsername(request.Caller->Id, RequestFields::Trim(email))) {
        return OperationResult::Empty(404);
    }
    return OperationResult::Json(ToJson());
}

} // namespace Zorva::Service
