/*
 * Reads the tours file into memory and answers lookups from it. FileFor picks the path; Load
 * parses the document and hands back either a complete catalogue or none with an error text, so
 * callers do not see a half-filled one. A tour stays as JSON text with its {Base} marks in place,
 * and TourJson fills them in on a copy for the base it is given.
 */
#include "service/TourCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

#ifndef ZORVA_SERVICE_DEFAULT_TOURS
#define ZORVA_SERVICE_DEFAULT_TOURS "service/seed/tours.json"
#endif

namespace Zorva::Service {

namespace {

constexpr std::string_view BasePlaceholder = "{Base}";

} // namespace

std::string ReplaceBase(std::string text, std::string_view base) {
    // The search goes on behind the inserted text, so a base that itself holds {Base} cannot keep
    // the loop running. With base "srv", "{Base}/a" becomes "srv/a" and the next search starts at
    // 3.
    for (size_t at = text.find(BasePlaceholder); at != std::string::npos;
         at = text.find(BasePlaceholder, at + base.size())) {
        text.replace(at, BasePlaceholder.size(), base);
    }
    return text;
}

TourCatalogue::~TourCatalogue() = default;

std::filesystem::path TourCatalogue::FileFor(const std::filesystem::path& seedFile) {
    std::filesystem::path beside = seedFile.parent_path() / "tours.json";
    // With an error_code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(beside, ignored)
               ? beside
               : std::filesystem::path(ZORVA_SERVICE_DEFAULT_TOURS);
}

std::unique_ptr<TourCatalogue> TourCatalogue::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return nullptr;
    }
    std::unique_ptr<TourCatalogue> catalogue(new TourCatalogue());
    try {
        // ordered_json keeps the members in file order, so dump() below writes the tour as it was
        // laid out. A missing required member, a wrong type or an AppId that std::stoi cannot read
        // throws, which fails the whole load.
        const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in);
        catalogue->_institutionId = doc.at("AppClientId").get<int>();
        const std::string prefix = doc.at("QrPrefix").get<std::string>();
        for (const auto& tour : doc.at("Tours")) {
            const std::string appId = tour.at("AppId").get<std::string>();
            catalogue->_tours.push_back({std::stoi(appId), tour.dump()});
            for (const auto& item : tour.at("TourItems")) {
                const std::string id = item.value("LocationId", "");
                // The first tour that names a place gives it its record; later mentions are
                // skipped.
                if (id.empty() || catalogue->FindPlace(id))
                    continue;
                // "46-1-1001" is posted as the prefix and "1-1001".
                const size_t hyphen = id.find('-');
                // For an id without a hyphen, npos + 1 wraps to 0 and the whole id follows the
                // prefix.
                catalogue->_places.push_back({id, item.value("LocationDescription", ""),
                                              tour.value("AppDescription", ""),
                                              prefix + id.substr(hyphen + 1)});
            }
        }
        for (const auto& badge : doc.at("Badges")) {
            catalogue->_badges.push_back(
                {badge.at("AppId").get<int>(), badge.at("AppDescription").get<std::string>(),
                 badge.at("BadgeId").get<int>(), badge.at("BadgeName").get<std::string>(),
                 badge.at("BadgeDescription").get<std::string>(),
                 badge.at("BadgeImageAchievedUrl").get<std::string>(),
                 badge.at("BadgeImageNotAchievedUrl").get<std::string>(), badge.at("SortOrder").get<int>()});
        }
    } catch (const std::exception& e) {
        error = file.string() + ": " + e.what();
        return nullptr;
    }
    return catalogue;
}

std::optional<std::string> TourCatalogue::TourJson(int appId, std::string_view base) const {
    for (const Tour& tour : _tours) {
        if (tour.AppId == appId)
            return ReplaceBase(tour.Json, base);
    }
    return std::nullopt;
}

// The pointer leads into _places, which does not change after Load, so it holds as long as the
// catalogue lives.
const TourCatalogue::Place* TourCatalogue::FindPlace(std::string_view locationId) const {
    for (const Place& place : _places) {
        if (place.LocationId == locationId)
            return &place;
    }
    return nullptr;
}

bool TourCatalogue::IsBadge(int badgeId) const {
    for (const Badge& badge : _badges) {
        if (badge.BadgeId == badgeId)
            return true;
    }
    return false;
}

} // namespace Zorva::Service
