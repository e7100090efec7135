#include "service/MediaLibrary.h"

#include "service/FloorPlans.h"
#include "service/PngWriter.h"
#include "service/RgbImage.h"
#include "service/ShowPosters.h"
#include "service/TourCatalogue.h"
#include "service/TourPictures.h"

namespace Zorva::Service {

MediaLibrary::MediaLibrary(std::string museumName, std::map<int, std::string> showTitles)
    : _museumName(std::move(museumName)), _showTitles(std::move(showTitles)) {}

std::string MediaLibrary::FloorMapName(int floor) {
    return "floor" + std::to_string(floor) + ".png";
}

std::string MediaLibrary::ShowPictureName(int showId, bool thumbnail) {
    return "show-" + std::to_string(showId) + (thumbnail ? "-thumb.png" : ".png");
}

std::string MediaLibrary::PosterName(std::string_view locationId) {
    return "qr-" + std::string(locationId) + ".png";
}

std::string MediaLibrary::HintName(std::string_view locationId) {
    return "hint-" + std::string(locationId) + ".png";
}

std::string MediaLibrary::BadgeName(int badgeId, bool earned) {
    return "badge-" + std::to_string(badgeId) + (earned ? ".png" : "-locked.png");
}

std::optional<std::string> MediaLibrary::DrawTourPicture(const std::string& name) const {
    if (!_tours)
        return std::nullopt;
    for (const TourCatalogue::Place& place : _tours->Places()) {
        if (name == PosterName(place.LocationId))
            return PngWriter::Encode(
                TourPictures::Poster(place.QrText, place.Description, place.Tour, _museumName));
        if (name == HintName(place.LocationId))
            return PngWriter::Encode(TourPictures::Hint(place.LocationId, place.Description));
    }
    for (const TourCatalogue::Badge& badge : _tours->Badges()) {
        for (bool earned : {true, false}) {
            if (name == BadgeName(badge.BadgeId, earned))
                return PngWriter::Encode(TourPictures::Badge(badge.BadgeId, earned));
        }
    }
    return std::nullopt;
}

std::optional<std::string> MediaLibrary::Draw(const std::string& name) const {
    for (int floor = 1; floor <= FloorPlans::FloorCount; ++floor) {
        if (name == FloorMapName(floor)) {
            return PngWriter::Encode(FloorPlans::Draw(floor, _museumName));
        }
    }
    for (const auto& [id, title] : _showTitles) {
        for (bool thumbnail : {false, true}) {
            if (name == ShowPictureName(id, thumbnail)) {
                return PngWriter::Encode(ShowPosters::Draw(id, title, _museumName, thumbnail));
            }
        }
    }
    return DrawTourPicture(name);
}

std::optional<std::string> MediaLibrary::Find(const std::string& name) {
    std::lock_guard guard(_lock);
    if (auto it = _made.find(name); it != _made.end()) {
        return it->second;
    }
    std::optional<std::string> picture = Draw(name);
    if (picture) {
        _made.emplace(name, *picture);
    }
    return picture;
}

} // namespace Zorva::Service
