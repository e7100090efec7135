#pragma once

#include "platform/ui/Picture.h"

#include <utility>
#include <vector>

namespace Zorva {

// Keeps pictures no larger than they are shown: a picture decoded larger than every place that
// shows it is made smaller, each new pixel the average of the ones it covers.
class PictureScaler {
public:
    // A place a picture is shown in, in layout units (a pixel each at the reference resolution). A
    // picture that keeps its aspect fits inside it; one that does not is stretched over it.
    struct Room {
        float Width = 0;
        float Height = 0;
        bool KeepsAspect = false;
    };

    // The size to keep a picture of width x height at so that it shows in every room without
    // being enlarged: never larger than it is, and as it is when a room has no size yet.
    static std::pair<int, int> SizeToKeep(int width, int height, const std::vector<Room>& rooms);
    // The picture at width x height, no larger than it is; each pixel averages the part of the
    // picture it covers, weighted by alpha so that clear pixels lend no colour.
    static PicturePtr Reduce(const Picture& picture, int width, int height);
};

} // namespace Zorva
