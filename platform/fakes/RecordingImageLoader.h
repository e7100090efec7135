#pragma once

#include "platform/engine/Ref.h"
#include "platform/services/IImageLoader.h"
#include "platform/ui/Image.h"

#include <string>
#include <vector>

namespace Zorva {

// Loads nothing: it keeps every request, and none is ever answered. Tests that need pictures use
// the real loader against a picture server on loopback.
class RecordingImageLoader final : public IImageLoader {
public:
    struct Request {
        std::string Url;
        Ref<Image> Target;
    };

    void Load(const std::string& url, Image& target, ImageLoadOptions) override {
        Requests.push_back({url, Ref<Image>(target)});
    }
    void ClearCache() override { ++CacheClears; }

    std::vector<Request> Requests;
    int CacheClears = 0;
};

} // namespace Zorva
