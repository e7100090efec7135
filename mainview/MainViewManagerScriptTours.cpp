// The tours of the main view controller: the "TourData" cache, refreshed from the e-content service
// for every released engagement app, and the lookups the tour mini-apps use.
#include "core/LogRedaction.h"
#include "entities/engagement/EngagementApp.h"
#include "entities/engagement/EngagementAppStatus.h"
#include "entities/tickets/CMSKeyLabel.h"
#include "entities/tours/TourData.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/json/Json.h"

#include <algorithm>

namespace Zorva {

namespace {

using TourList = std::vector<TourData>;

} // namespace

// Collects the ids of the apps whose status is allowed, then starts one request for each. Every
// answer is merged into the cached list by itself, so a failed request costs only its own app's
// refresh.
void MainViewManagerScript::GatherTourDataItems() {
    Log::Info("GatherTourDataItems");
    std::vector<int> appIds;
    for (const EngagementApp& app : GetAppsInfo()) {
        if (DoesAppReleaseAllowEngagementAppStatus(EngagementAppStatus(app.Status), false))
            appIds.push_back(app.AppId);
    }
    const std::string base = GetPreference<std::string>("GetTourData", "");
    Log::Info("GatherTourDataItems for appIDs" + ToJson(appIds) + " from URL " + RedactUrl(base));
    auto* manager = ApplicationManagerScript::Instance();
    if (!manager)
        return;
    // An answer may arrive after the controller is gone, so the handlers hold a Ref and test it
    // instead of capturing the bare pointer.
    Ref<MainViewManagerScript> self(this);
    // All requests at once; each handler re-reads the cache, so none loses another's update.
    for (int appId : appIds) {
        const std::string id = std::to_string(appId);
        StartRoutine(manager->CallEContentServiceASync<TourData>(
            "GetTourItem_" + id, base + "/?appId=" + id, [self, appId](std::shared_ptr<TourData> tour) {
                MainViewManagerScript* controller = self.Get();
                if (!controller)
                    return;
                auto stored = controller->GetPreference<std::shared_ptr<TourList>>("TourData", nullptr);
                TourList tours = stored ? std::move(*stored) : TourList{};
                // Entries without an app id are swept out on each answer, even on one that brings
                // no usable tour.
                std::erase_if(tours, [](const TourData& t) { return t.AppId.IsEmpty(); });
                // A failed answer leaves the app's earlier tour in the cache; only the swept list
                // is written back.
                if (!tour || tour->AppId.IsEmpty()) {
                    controller->SetPreference("TourData", tours);
                    return;
                }
                // The old entry goes before the new one is appended, so the app is not listed
                // twice. With apps 7 and 4 cached, an answer for 7 leaves 4 and then the new 7:
                // the order follows the answers, not the app list.
                auto earlier = std::find_if(tours.begin(), tours.end(),
                                            [appId](const TourData& t) { return t.AppIdInt() == appId; });
                if (earlier != tours.end())
                    tours.erase(earlier);
                tours.push_back(std::move(*tour));
                controller->SetPreference("TourData", tours);
                Log::Info("Saving TourData" + RedactJsonText(ToJson(tours)));
            }));
    }
}

// Gives null when there is no id, no cache or no matching tour, and logs the outcome in each case.
// A match is returned as an object of its own, not as a pointer into the list.
std::shared_ptr<TourData> MainViewManagerScript::GetTourDataItemByAppId(std::optional<int> appId) {
    std::shared_ptr<TourData> found;
    if (appId) {
        auto tours = GetPreference<std::shared_ptr<TourList>>("TourData", nullptr);
        if (tours) {
            auto it = std::find_if(tours->begin(), tours->end(),
                                   [&](const TourData& t) { return t.AppIdInt() == *appId; });
            if (it != tours->end())
                found = std::make_shared<TourData>(std::move(*it));
        }
    }
    Log::Info("TourItemData: AppId: " + (appId ? std::to_string(*appId) : std::string()) +
              " TourData: " + RedactJsonText(found ? ToJson(*found) : "null"));
    return found;
}

std::shared_ptr<TourItem> MainViewManagerScript::GetPartyTourItemByAppId(int appId) {
    auto tour = GetTourDataItemByAppId(appId);
    if (!tour)
        return nullptr;
    for (TourItem& item : tour->TourItems) {
        // The first item without a location is the party's. The lookup made this tour for this
        // call alone, so moving the item out empties nothing that others hold.
        if (item.LocationId.IsEmpty())
            return std::make_shared<TourItem>(std::move(item));
    }
    return nullptr;
}

// The property's text is itself JSON and is parsed here as a list of labels. Only the first label
// counts: with keys 12 and 15, just 12 goes to ParseDecimal.
std::optional<int> MainViewManagerScript::GetBadgeIdFromTourItem(const TourItem& item) const {
    const NullableString* badge = item.Properties.Find("badge");
    if (!badge)
        return std::nullopt;
    // A value that is not a list of key/label objects names no badge.
    std::vector<CMSKeyLabel> labels;
    if (!FromJson(badge->Text(), labels) || labels.empty())
        return std::nullopt;
    return TourData::ParseDecimal(labels.front().key.Text());
}

} // namespace Zorva
