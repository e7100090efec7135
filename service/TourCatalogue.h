#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Service {

// The tours of the demo institution (seed/tours.json): one tour per mini-app with its places, hints,
// quizzes and badges, and the badge catalogue the accounts earn from. Read once at start; read-only.
class TourCatalogue {
public:
    struct Place {
        std::string LocationId; // "46-1-1001"
        std::string Description;
        std::string Tour;
        std::string QrText; // what the place's poster encodes: the prefix and "1-1001"
    };
    struct Badge {
        int AppId = 0; // the service's record id of the badge's engagement app
        std::string AppDescription;
        int BadgeId = 0;
        std::string BadgeName;
        std::string BadgeDescription;
        std::string BadgeImageAchievedUrl; // may hold {Base}
        std::string BadgeImageNotAchievedUrl;
        int SortOrder = 0;
    };

    ~TourCatalogue();
    TourCatalogue(const TourCatalogue&) = delete;
    TourCatalogue& operator=(const TourCatalogue&) = delete;

    static std::unique_ptr<TourCatalogue> Load(const std::filesystem::path& file, std::string& error);
    // seed/tours.json beside the seed file when there is one, else the source tree's.
    static std::filesystem::path FileFor(const std::filesystem::path& seedFile);

    int InstitutionId() const { return _institutionId; }
    // The mini-app's tour as JSON text, {Base} replaced by `base`; none when it has no tour.
    std::optional<std::string> TourJson(int appId, std::string_view base) const;
    // Every place of every tour, once each, in tour order.
    const std::vector<Place>& Places() const { return _places; }
    const Place* FindPlace(std::string_view locationId) const;
    const std::vector<Badge>& Badges() const { return _badges; }
    bool IsBadge(int badgeId) const;

private:
    struct Tour {
        int AppId = 0;
        std::string Json;
    };
    TourCatalogue() = default;

    int _institutionId = 0;
    std::vector<Tour> _tours;
    std::vector<Place> _places;
    std::vector<Badge> _badges;
};

// "{Base}" replaced by `base` everywhere in `text`.
std::string ReplaceBase(std::string text, std::string_view base);

} // namespace Zorva::Service
