#include "service/MediaLibrary.h"

#include "service/FloorPlans.h"
#include "service/PelnorFeed.h"
#include "service/PngWriter.h"
#include "service/RgbImage.h"

namespace Zorva::Service {

MediaLibrary::MediaLibrary(std::string museumName) : _museumName(std::move(museumName)) {}

std::string MediaLibrary::FloorMapName(int floor) {
    return "floor" + std::to_string(floor) + ".png";
}

namespace {

// A cover of the publication: a coloured page with the magazine's name and the issue's number.
RgbImage DrawCover(int number, const std::string& museum) {
    const Rgb faces[] = {{0xC2, 0x33, 0x4D}, {0x2E, 0x3C, 0x5E}, {0x2E, 0x9E, 0x6B}, {0xD9, 0x82, 0x2B}};
    RgbImage cover(360, 480, faces[number % 4]);
    const Rgb white{0xFF, 0xFF, 0xFF};
    cover.FillRect(0, 0, 360, 90, Rgb{0xF4, 0xF1, 0xEC});
    cover.DrawText(24, 28, "PELNOR", 5, faces[number % 4]);
    cover.Hatch(24, 140, 312, 200, 18, white);
    cover.DrawText(24, 380, "ISSUE " + std::to_string(number), 5, white);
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

std::optional<std::string> MediaLibrary::Find(const std::string& name) {
    std::optional<RgbImage> drawn;
    if (name == "message-preview.png")
        drawn = DrawMessagePicture();
    for (const PublicationIssue& issue : PelnorFeed::Issues()) {
        if (name == PelnorFeed::CoverName(issue.Number))
            drawn = DrawCover(issue.Number, _museumName);
    }
    if (drawn) {
        std::lock_guard guard(_lock);
        auto it = _made.find(name);
        if (it == _made.end())
            it = _made.emplace(name, PngWriter::Encode(*drawn)).first;
        return it->second;
    }
    for (int floor = 1; floor <= FloorPlans::FloorCount; ++floor) {
        if (name != FloorMapName(floor)) {
            continue;
        }
        std::lock_guard guard(_lock);
        auto it = _made.find(name);
        if (it == _made.end()) {
            it = _made.emplace(name, PngWriter::Encode(FloorPlans::Draw(floor, _museumName))).first;
        }
        return it->second;
    }
    return std::nullopt;
}

} // namespace Zorva::Service
