#pragma once

#include "platform/ui/Picture.h"

#include <functional>
#include <string>

namespace Zorva {

// How one picture is loaded into an image element.
struct ImageLoadOptions {
    // Shown while loading; none leaves the image as it is until the picture arrives.
    PicturePtr LoadingPicture;
    // Shown when loading fails; none leaves the image as it is.
    PicturePtr ErrorPicture;
    // The loaded picture fades in from transparent to the image's colour over this time; 0 shows it at once.
    float FadeInSeconds = 0;
    // Sets PreserveAspect on the image whenever a picture is put on it.
    bool PreserveAspect = false;

    // Each runs at most once, on the main thread; OnEnd after OnLoaded or OnError.
    std::function<void(const PicturePtr&)> OnLoaded;
    std::function<void(const std::string& message)> OnError;
    std::function<void()> OnEnd;
};

} // namespace Zorva
