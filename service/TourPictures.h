#pragma once

#include <string>
#include <string_view>

namespace Zorva::Service {

class RgbImage;

// The pictures of the tours, drawn in code: a printable QR poster for each place (an A4 page at
// 150 dpi whose code holds the place's QR text), a hint picture for a place, and a badge, earned or
// not yet.
class TourPictures {
public:
    static constexpr int PosterWidth = 1240;
    static constexpr int PosterHeight = 1754;
    static constexpr int HintWidth = 800;
    static constexpr int HintHeight = 600;
    static constexpr int BadgeSize = 256;

    static RgbImage Poster(std::string_view qrText, std::string_view placeName, std::string_view tourName,
                           std::string_view museumName);
    static RgbImage Hint(std::string_view locationId, std::string_view placeName);
    static RgbImage Badge(int badgeId, bool earned);
};

} // namespace Zorva::Service
