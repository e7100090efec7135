// Pictures the local service serves, through the real loader and its cache.
#include "CoreWorld.h"
#include "platform/desktop/image/CachedImageLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/service/TestService.h"

#include <gtest/gtest.h>

using namespace Zorva;
using Zorva::Testing::CoreWorld;
using Zorva::Testing::TestService;

namespace {

TEST(PictureLoad, AFloorMapOfTheServiceLandsInAnImageAndMissingOnesFail) {
    TestService service;
    ASSERT_TRUE(service.Start());
    // The world is given the service's own certificate file, so its HTTP client can verify the
    // local server.
    CoreWorld world(service.CaFile().string());
    auto cache = TestService::MakeTempDir();
    CachedImageLoader loader(world.runtime, *world.Http, {cache});
    auto& image = world.runtime.CreateObject("Map").AddComponent<Image>();

    PicturePtr loaded;
    ImageLoadOptions options;
    options.PreserveAspect = true;
    options.OnLoaded = [&](const PicturePtr& p) { loaded = p; };
    loader.Load(service.BaseUrl() + "/media/floor1.png", image, options);
    // Loading finishes in later frames, so the test runs the world until the callback has set the
    // picture. The callbacks capture locals by reference, which must therefore outlive the load.
    ASSERT_TRUE(world.RunUntil([&] { return loaded != nullptr; }));
    EXPECT_EQ(image.GetSprite(), loaded);
    EXPECT_TRUE(image.PreservesAspect());
    EXPECT_GT(loaded->Width(), loaded->Height()); // a landscape plan
    EXPECT_FALSE(std::filesystem::is_empty(cache));

    std::string error;
    ImageLoadOptions missing;
    missing.OnError = [&](const std::string& message) { error = message; };
    auto& other = world.runtime.CreateObject("Other").AddComponent<Image>();
    loader.Load(service.BaseUrl() + "/media/floor9.png", other, missing);
    ASSERT_TRUE(world.RunUntil([&] { return !error.empty(); }));
    // A failed load reports through OnError and leaves the image without a sprite.
    EXPECT_EQ(other.GetSprite(), nullptr);

    loader.ClearCache();
    // The cache folder itself survives clearing; is_empty would throw if it were gone. The test
    // removes the folder afterwards.
    EXPECT_TRUE(std::filesystem::is_empty(cache));
    std::filesystem::remove_all(cache);
}

} // namespace
