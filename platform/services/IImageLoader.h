#pragma once

#include "platform/services/ImageLoadOptions.h"

#include <string>

namespace Zorva {

class Image;

// Downloads pictures into image elements through a cache. Load returns at once; the picture and the
// callbacks arrive in a later frame, on the main thread.
//   - An empty URL loads nothing: the image stays as it was and no callback runs.
//   - A later load into the same image replaces an earlier one still running; the earlier one then
//     touches nothing and calls nothing.
//   - An image destroyed before its picture arrives is skipped, callbacks included.
class IImageLoader {
public:
    virtual ~IImageLoader() = default;

    virtual void Load(const std::string& url, Image& target, ImageLoadOptions options) = 0;
    // Empties the picture cache.
    virtual void ClearCache() = 0;
};

} // namespace Zorva
