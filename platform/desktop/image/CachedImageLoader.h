#pragma once

#include "platform/services/IImageLoader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace Zorva {

class IHttpService;
class Runtime;

// Picture loader of the desktop: downloads through the HTTP service, keeps every picture it decoded
// in a disk cache, decodes PNG and JPEG on a background thread. It runs in an input frame hook of the
// runtime (added when it is made; the HTTP service's own hook should come first), which collects
// finished downloads and decodes and puts pictures on their images at that frame boundary, and steps
// the fade-ins (asking the runtime for every frame while one runs). Loads of the same URL at the same time share one download. A picture larger than
// the images that show it is kept at the size they need (layout units: a pixel each at the
// reference resolution), to spare memory. Pictures over the size limits are refused with a log line
// and take the error path.
// It must not outlive the HTTP service; it may outlive the runtime's frames (its hook ends with it).
class CachedImageLoader final : public IImageLoader {
public:
    struct Settings {
        std::filesystem::path CacheDirectory;
        // Larger downloads are stopped and refused.
        std::uint64_t MaxBytes = 20ull * 1024 * 1024;
        // Pictures with more pixels are refused before they are decoded.
        std::uint64_t MaxPixels = 40'000'000;
        // Called on the decoding thread when a picture is ready, so that a frame loop asleep on its
        // work wakes to take it.
        std::function<void()> OnDecoded = nullptr;
    };

    CachedImageLoader(Runtime& runtime, IHttpService& http, Settings settings);
    ~CachedImageLoader() override;
    CachedImageLoader(const CachedImageLoader&) = delete;
    CachedImageLoader& operator=(const CachedImageLoader&) = delete;

    void Load(const std::string& url, Image& target, ImageLoadOptions options) override;
    void ClearCache() override;

    // Pictures being downloaded or decoded.
    std::size_t PendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva
