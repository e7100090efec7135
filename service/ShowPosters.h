#pragma once

#include <string_view>

namespace Zorva::Service {

class RgbImage;

// The pictures of the shows, drawn in code: a poster with the show's title over a night-sky or
// daylight backdrop in a colour of its own, and a square thumbnail of the same.
class ShowPosters {
public:
    static constexpr int PosterWidth = 1200;
    static constexpr int PosterHeight = 675;
    static constexpr int ThumbnailSize = 360;

    static RgbImage Draw(int showId, std::string_view title, std::string_view museumName, bool thumbnail);
};

} // namespace Zorva::Service
