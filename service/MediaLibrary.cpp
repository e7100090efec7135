/*
 * Maps picture names to PNG bytes. Find looks in the cache and otherwise asks Draw, which tries
 * the message picture, covers, floor maps and shows, then leaves the rest to DrawTourPicture.
 * Names are not taken apart: the name of each known picture is built and compared, so the static
 * name functions define both what is handed out and what is served.
 */
#include "service/MediaLibrary.h"

#include "service/FloorPlans.h"
#include "service/PelnorFeed.h"
#include "service/PngWriter.h"
#include "service/RgbImage.h"
#include "service/ShowPosters.h"
#include "service/TourCatalogue.h"
#include "service/TourPictures.h"

namespace Zorva::Service {

namespace {

// A cover of the publication: a coloured page with the magazine's name and the issue's number.
RgbImage DrawCover(int number, const std::string& museum) {
    // The four colours repeat with the number: issue 12 takes the first, 13 the second, 14 the
    // third and 11 the fourth. The number must not be negative, or the index would fall before the
    // array.
    const Rgb faces[] = {{0xC2, 0x33, 0x4D}, {0x2E, 0x3C, 0x5E}, {0x2E, 0x9E, 0x6B}, {0xD9, 0x82, 0x2B}};
    RgbImage cover(360, 480, faces[number % 4]);
    const Rgb white{0xFF, 0xFF, 0xFF};
    cover.FillRect(0, 0, 360, 90, Rgb{0xF4, 0xF1, 0xEC});
    cover.DrawText(24, 28, "PELNOR", 5, faces[number % 4]);
    cover.Hatch(24, 140, 312, 200, 18, white);
    cover.DrawText(24, 380, "ISSUE " + std::to_string(number), 5, white);
    // The museum's name is cut to 28 bytes to bound the line; a shorter name is used whole.
    cover.DrawText(24, 440, museum.substr(0, 28), 2, white);
    return cover;
}

RgbImage DrawMessagePicture() {
    RgbImage picture(640, 320, Rgb{0x1F, 0x2A, 0x44});
    picture.Hatch(0, 0, 640, 320, 24, Rgb{0x2E, 0x3C, 0x5E});
    picture.DrawText(40, 130, "STONE & LIGHT", 6, Rgb{0xF4, 0xF1, 0xEC});
    return picture;
}

} // namespace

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
    // Until ServeTours is called no tour name is known. The catalogue is held by pointer, so it
    // must outlive this library.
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
        // Both forms of a badge are tried, since the name alone tells whether the earned or the
        // locked picture is wanted.
        for (bool earned : {true, false}) {
            if (name == BadgeName(badge.BadgeId, earned))
                return PngWriter::Encode(TourPictures::Badge(badge.BadgeId, earned));
        }
    }
    return std::nullopt;
}

// Works without touching the cache or the lock, so it must be called by someone who holds the
// lock, as Find does.
std::optional<std::string> MediaLibrary::Draw(const std::string& name) const {
    if (name == "message-preview.png") {
        return PngWriter::Encode(DrawMessagePicture());
    }
    for (const PublicationIssue& issue : PelnorFeed::Issues()) {
        if (name == PelnorFeed::CoverName(issue.Number)) {
            return PngWriter::Encode(DrawCover(issue.Number, _museumName));
        }
    }
    for (int floor = 1; floor <= FloorPlans::FloorCount; ++floor) {
        if (name == FloorMapName(floor)) {
            return PngWriter::Encode(FloorPlans::Draw(floor, _museumName));
        }
    }
    // Only shows given to the constructor are served; another id matches nothing and falls through
    // to the tour pictures.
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
    // The lock is held while drawing too, so two requests for one new name draw it once, though
    // requests for other names wait meanwhile. The mutex is not recursive: Draw must not call
    // Find.
    std::lock_guard guard(_lock);
    if (auto it = _made.find(name); it != _made.end()) {
        return it->second;
    }
    std::optional<std::string> picture = Draw(name);
    // Misses are not remembered. Unknown names therefore do not grow the map, and a tour picture
    // asked for before ServeTours can still be found afterwards.
    if (picture) {
        _made.emplace(name, *picture);
    }
    return picture;
}

} // namespace Zorva::Service
