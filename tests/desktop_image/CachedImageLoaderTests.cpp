/*
 * Runs the image loader against a local picture server, with a real HTTP client, a disk cache in a
 * temporary folder and a runtime whose frames the tests step by hand. A load goes from the cache
 * or the server through a decoding thread back to the frame loop, which sets the sprite and raises
 * the callbacks. Each test records those callbacks in an Outcome and compares them with the
 * server's request counts and the files in the cache folder. The server and the decoder work in
 * real time, so waiting means stepping frames with short sleeps in between.
 */
#include "platform/base/Log.h"
#include "platform/desktop/http/CurlHttpService.h"
#include "platform/desktop/image/CachedImageLoader.h"
#include "platform/desktop/image/PictureCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "tests/desktop_http/TestCertificates.h"
#include "tests/desktop_image/PictureServer.h"
#include "tests/desktop_image/PictureServing.h"
#include "tests/desktop_image/TestPictures.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace Zorva::Testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr double Frame = 1.0 / 60.0;

// Counters instead of flags, so a callback that comes twice is noticed. Ends is what the tests
// wait for. The alpha starts at -1, which no colour here uses, to show that it was not recorded.
struct Outcome {
    int Loaded = 0;
    int Errors = 0;
    int Ends = 0;
    std::string Error;
    PicturePtr Picture;
    float AlphaWhenLoaded = -1;
};

// The server, the client and the folder belong to _pictures, and the raw pointers below are
// shortcuts into it. The loader uses the client and the runtime and must go before both.
class CachedImageLoaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { _certificates.reset(); }

    void SetUp() override {
        ASSERT_TRUE(_certificates->IsValid()) << "openssl could not make the test certificates";
        // Made for each test, so request counts and the cache folder start out empty.
        _pictures = std::make_unique<PictureServing>(_runtime, *_certificates, "zorva-image-tests");
        _server = &_pictures->Server();
        _http = &_pictures->Http();
        _cacheDirectory = _pictures->Folder();
        ASSERT_TRUE(_server->IsRunning());
        // Has to be set before the first call of Loader(), which hands the settings over when it
        // creates the object.
        _settings.CacheDirectory = _cacheDirectory / "pictures";
        _server->Serve("/pictures/wide.png", MakePng(40, 20));
        _server->Serve("/pictures/tall.png", MakePng(10, 30));
    }

    void TearDown() override {
        // The loader goes first because it works with the client that _pictures owns. The runtime
        // is a member and outlives both.
        _loader.reset();
        _pictures.reset();
    }

    CachedImageLoader& Loader() {
        // Created on first use, so a test can change _settings beforehand. Resetting _loader and
        // calling this again gives a new loader with the current settings on the same cache
        // folder.
        if (!_loader)
            _loader = std::make_unique<CachedImageLoader>(_runtime, *_http, _settings);
        return *_loader;
    }

    Image& MakeImage(const char* name = "Picture") {
        return _runtime.CreateObject(name).AddComponent<Image>();
    }

    // The callbacks refer to the outcome by reference, so it has to live until the load is over.
    // The target is optional and serves to read the image's alpha at the moment of the callback.
    static ImageLoadOptions Record(Outcome& outcome, Image* target = nullptr) {
        ImageLoadOptions options;
        options.OnLoaded = [&outcome, target](const PicturePtr& picture) {
            ++outcome.Loaded;
            outcome.Picture = picture;
            if (target)
                outcome.AlphaWhenLoaded = target->GetColor().a;
        };
        options.OnError = [&outcome](const std::string& message) {
            ++outcome.Errors;
            outcome.Error = message;
        };
        options.OnEnd = [&outcome] { ++outcome.Ends; };
        return options;
    }

    // Runs frames until done() holds, sleeping a little between them so the server and the decoder work.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            // Each step moves the runtime by a sixtieth of a second, however long it really took.
            // The limit counts real time, so the two clocks drift apart.
            _runtime.Step(Frame);
            if (done())
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    bool RunToEnd(const Outcome& outcome) {
        // Relies on OnEnd coming after success and failure alike. A load that raises no callbacks
        // would run into the five second limit and return false.
        return RunUntil([&] { return outcome.Ends > 0; });
    }

    std::vector<std::string> CacheFileNames() const {
        std::vector<std::string> names;
        std::error_code error;
        // With the error code a folder that does not exist yet gives an empty list instead of an
        // exception.
        for (const auto& entry : fs::directory_iterator(_settings.CacheDirectory, error))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted to make comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    static PicturePtr Placeholder(int width, int height) {
        // Pictures are compared by pointer in the tests, so each placeholder is recognised as that
        // very object and not by its size.
        return std::make_shared<const Picture>(width, height);
    }

    static inline std::unique_ptr<TestCertificates> _certificates;
    std::unique_ptr<PictureServing> _pictures;
    PictureServer* _server = nullptr;
    CurlHttpService* _http = nullptr;
    Runtime _runtime;
    fs::path _cacheDirectory;
    CachedImageLoader::Settings _settings;
    std::unique_ptr<CachedImageLoader> _loader;
};

TEST_F(CachedImageLoaderTest, AServedPngLandsWithItsSizeAndAspectAndFadesIn) {
    Image& image = MakeImage();
    const Color colour{1.0f, 0.5f, 0.25f, 0.8f};
    image.SetColor(colour);
    Outcome outcome;
    ImageLoadOptions options = Record(outcome, &image);
    options.LoadingPicture = Placeholder(1, 1);
    options.ErrorPicture = Placeholder(2, 2);
    options.FadeInSeconds = 0.5f;
    options.PreserveAspect = true;

    Loader().Load(_server->Url("/pictures/wide.png"), image, options);
    // Checked before any frame has run: the loading picture and the aspect setting take effect
    // inside Load() itself.
    EXPECT_EQ(image.GetSprite(), options.LoadingPicture);
    EXPECT_TRUE(image.PreservesAspect());
    ASSERT_TRUE(RunToEnd(outcome));

    EXPECT_EQ(outcome.Loaded, 1);
    EXPECT_EQ(outcome.Errors, 0);
    EXPECT_EQ(outcome.Ends, 1);
    ASSERT_TRUE(image.GetSprite());
    EXPECT_EQ(image.GetSprite(), outcome.Picture);
    EXPECT_EQ(image.GetSprite()->Width(), 40);
    EXPECT_EQ(image.GetSprite()->Height(), 20);
    EXPECT_FLOAT_EQ(image.GetSprite()->Aspect(), 2.0f);
    // The picture is twice as wide as high, so in a square of 100 it becomes 100 by 50, and the 50
    // left over are split into 25 above and 25 below.
    EXPECT_EQ(image.PictureRect({0, 0, 100, 100}), (Rect{0, 25, 100, 50}));
    // RGBA rows top to bottom: red first, blue last.
    const auto& pixels = image.GetSprite()->Pixels();
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(pixels.end() - 4, pixels.end()), (std::vector<uint8_t>{0, 0, 255, 255}));

    // The fade has already set the alpha to zero when OnLoaded is called, so the picture is not
    // shown at full strength first.
    EXPECT_EQ(outcome.AlphaWhenLoaded, 0.0f);
    // A fade asks for every frame while it runs, and for none once it is over.
    EXPECT_LE(_runtime.NextDueTime(), _runtime.Time());
    // The fade ends at the image's own alpha of 0.8, not at 1. Half of the 0.5 s gives 0.4, with a
    // tolerance because time moves in whole frames.
    _runtime.Advance(0.25, Frame);
    EXPECT_NEAR(image.GetColor().a, 0.4f, 0.01f);
    EXPECT_EQ(image.GetColor().r, colour.r);
    // Now 0.55 s have passed and the fade is over. The colour must equal the original exactly,
    // with no rounding left from the last step.
    _runtime.Advance(0.3, Frame);
    EXPECT_EQ(image.GetColor(), colour);
    _runtime.Step(Frame);
    EXPECT_EQ(_runtime.NextDueTime(), Runtime::Never) << _runtime.DescribeNextDue();
}

TEST_F(CachedImageLoaderTest, FailuresShowTheErrorPictureAndTakeTheErrorPath) {
    const std::string png = MakePng(40, 20);
    _server->Serve("/pictures/text.png", "this is not a picture", "text/plain");
    // The first 40 bytes still carry the PNG signature, so the data is recognised as a picture and
    // fails later, in decoding. The text above fails at recognition.
    _server->Serve("/pictures/cut.png", png.substr(0, 40));
    struct Case {
        const char* Path;
        const char* ErrorFragment;
    } cases[] = {
        {"/pictures/missing.png", "404"},
        {"/pictures/text.png", "not a PNG or JPEG"},
        {"/pictures/cut.png", "cannot decode"},
    };
    for (const Case& c : cases) {
        // A capture for each case, so a log line from an earlier failure cannot satisfy the check.
        LogCapture log;
        Image& image = MakeImage(c.Path);
        Outcome outcome;
        ImageLoadOptions options = Record(outcome);
        options.LoadingPicture = Placeholder(1, 1);
        options.ErrorPicture = Placeholder(3, 2);
        Loader().Load(_server->Url(c.Path), image, options);
        ASSERT_TRUE(RunToEnd(outcome)) << c.Path;
        EXPECT_EQ(outcome.Loaded, 0) << c.Path;
        EXPECT_EQ(outcome.Errors, 1) << c.Path;
        EXPECT_EQ(outcome.Ends, 1) << c.Path;
        EXPECT_NE(outcome.Error.find(c.ErrorFragment), std::string::npos) << c.Path << ": " << outcome.Error;
        // Also shows that the loading picture, which was set at the start, has been replaced.
        EXPECT_EQ(image.GetSprite(), options.ErrorPicture) << c.Path;
        EXPECT_TRUE(log.Contains("Image load failed")) << c.Path;
    }
    EXPECT_TRUE(CacheFileNames().empty()) << "failed pictures are not cached";

    // Without an error picture the image keeps what it showed.
    Image& image = MakeImage();
    PicturePtr before = Placeholder(5, 5);
    image.SetSprite(before);
    Outcome outcome;
    // These options carry neither a loading nor an error picture, so nothing may touch the sprite
    // from start to finish.
    Loader().Load(_server->Url("/pictures/missing.png"), image, Record(outcome));
    ASSERT_TRUE(RunToEnd(outcome));
    EXPECT_EQ(image.GetSprite(), before);
}

TEST_F(CachedImageLoaderTest, AnEmptyUrlLoadsNothingAndLeavesTheImageAsItWas) {
    Image& image = MakeImage();
    PicturePtr before = Placeholder(4, 4);
    image.SetSprite(before);
    image.SetColor(Color{0.2f, 0.3f, 0.4f, 0.5f});
    Outcome outcome;
    ImageLoadOptions options = Record(outcome, &image);
    options.LoadingPicture = Placeholder(1, 1);
    options.ErrorPicture = Placeholder(2, 2);
    options.FadeInSeconds = 1;
    options.PreserveAspect = true;

    Loader().Load("", image, options);
    // An empty URL is not treated as a failure: nothing is queued, no callback comes and even the
    // aspect option is not applied.
    EXPECT_EQ(Loader().PendingCount(), 0u);
    // Runs about a dozen frames, so that a late change or a started fade would show.
    _runtime.Advance(0.2, Frame);
    EXPECT_EQ(image.GetSprite(), before);
    EXPECT_FALSE(image.PreservesAspect());
    EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(outcome.Loaded + outcome.Errors + outcome.Ends, 0);
    EXPECT_EQ(_server->CountAllRequests(), 0u);
}

TEST_F(CachedImageLoaderTest, ASecondLoadComesFromTheDiskCacheUntilTheCacheIsCleared) {
    const std::string path = "/pictures/wide.png";
    Outcome first;
    Image& a = MakeImage("A");
    Loader().Load(_server->Url(path), a, Record(first));
    ASSERT_TRUE(RunToEnd(first));
    ASSERT_EQ(first.Loaded, 1);
    // The baseline for the counts below: still 1 after the second load, which reads the disk, and
    // 2 after the cache has been cleared.
    EXPECT_EQ(_server->CountRequests(path), 1u);

    // The cache file is named by the URL's hash only.
    ASSERT_TRUE(RunUntil([&] { return CacheFileNames().size() == 1; }));
    // Read after waiting for the file, since the test does not count on its being there the moment
    // the load ends.
    const std::string name = CacheFileNames()[0];
    EXPECT_EQ(name, PictureCache::KeyFor(_server->Url(path)) + ".picture");
    EXPECT_EQ(name.find("wide"), std::string::npos);

    // Read from the disk cache on the decoding thread, which wakes a frame loop asleep on it.
    std::atomic<int> wakeUps = 0;
    // Atomic because the callback runs on the decoding thread. It is set before the loader is
    // rebuilt, as an existing loader would not see the change.
    _settings.OnDecoded = [&wakeUps] { ++wakeUps; };
    // A new loader has nothing in memory from the first load, so the picture can come without a
    // request from the disk alone.
    _loader.reset();
    Outcome second;
    Image& b = MakeImage("B");
    Loader().Load(_server->Url(path), b, Record(second));
    ASSERT_TRUE(RunToEnd(second));
    EXPECT_EQ(second.Loaded, 1);
    EXPECT_EQ(wakeUps, 1);
    EXPECT_EQ(b.GetSprite()->Width(), 40);
    EXPECT_EQ(_server->CountRequests(path), 1u) << "served from the disk cache";

    // Clearing removes the cache's own files only.
    std::ofstream(_settings.CacheDirectory / "keep.txt") << "not ours";
    Loader().ClearCache();
    EXPECT_EQ(CacheFileNames(), (std::vector<std::string>{"keep.txt"}));

    Outcome third;
    // The same loader showed this picture a moment ago. The second request proves that clearing
    // leaves no copy in memory that would be used instead.
    Loader().Load(_server->Url(path), b, Record(third));
    ASSERT_TRUE(RunToEnd(third));
    EXPECT_EQ(third.Loaded, 1);
    EXPECT_EQ(_server->CountRequests(path), 2u);
}

TEST_F(CachedImageLoaderTest, ADamagedCacheFileIsDownloadedAgain) {
    const std::string url = _server->Url("/pictures/tall.png");
    // The loader does not exist yet, so the test makes the folder itself and plants a file under
    // the exact name the loader will look for.
    fs::create_directories(_settings.CacheDirectory);
    std::ofstream(_settings.CacheDirectory / (PictureCache::KeyFor(url) + ".picture")) << "garbage";
    Image& image = MakeImage();
    Outcome outcome;
    Loader().Load(url, image, Record(outcome));
    ASSERT_TRUE(RunToEnd(outcome));
    // An undecodable cache file counts as a miss, not as an error: the load succeeds after one
    // download.
    EXPECT_EQ(outcome.Loaded, 1);
    EXPECT_EQ(image.GetSprite()->Height(), 30);
    EXPECT_EQ(_server->CountRequests("/pictures/tall.png"), 1u);
}

TEST_F(CachedImageLoaderTest, OversizedPicturesAreRefusedWithALogLine) {
    _server->Serve("/pictures/noisy.png", MakePng(200, 200, PictureKind::Noisy));
    struct Case {
        std::uint64_t MaxBytes;
        std::uint64_t MaxPixels;
        const char* Fragment;
    } cases[] = {
        {10'000, 40'000'000, "bytes refused"},
        {20'000'000, 39'999, "pixels refused"},
    };
    for (const Case& c : cases) {
        // The limits are passed on at construction, so each case needs a new loader.
        _loader.reset();
        _settings.MaxBytes = c.MaxBytes;
        _settings.MaxPixels = c.MaxPixels;
        LogCapture log;
        Image& image = MakeImage();
        Outcome outcome;
        ImageLoadOptions options = Record(outcome);
        options.ErrorPicture = Placeholder(2, 2);
        Loader().Load(_server->Url("/pictures/noisy.png"), image, options);
        ASSERT_TRUE(RunToEnd(outcome)) << c.Fragment;
        EXPECT_EQ(outcome.Loaded, 0) << c.Fragment;
        EXPECT_EQ(outcome.Errors, 1) << c.Fragment;
        EXPECT_NE(outcome.Error.find(c.Fragment), std::string::npos) << outcome.Error;
        EXPECT_EQ(image.GetSprite(), options.ErrorPicture);
        EXPECT_TRUE(log.Contains(c.Fragment));
    }
    EXPECT_TRUE(CacheFileNames().empty());
}

TEST_F(CachedImageLoaderTest, ADestroyedImageIsSkippedAndALaterLoadReplacesAnEarlierOne) {
    Outcome gone;
    Image& doomed = MakeImage("Doomed");
    Loader().Load(_server->Url("/pictures/wide.png"), doomed, Record(gone));
    // Destroyed before a single frame has run, so the download finishes for an image that no
    // longer exists.
    doomed.Owner().Destroy();

    Outcome earlier, later;
    Image& image = MakeImage("Reused");
    Loader().Load(_server->Url("/pictures/wide.png"), image, Record(earlier));
    // Replaces the load above on the same image. The replaced load ends silently, without even
    // OnEnd, so callers cannot count on that callback for every load they start.
    Loader().Load(_server->Url("/pictures/tall.png"), image, Record(later));

    ASSERT_TRUE(RunToEnd(later));
    // The later load may finish first. Waiting until nothing is pending, and then for a few more
    // frames, gives the two abandoned loads their chance to raise a wrong callback.
    ASSERT_TRUE(RunUntil([&] { return Loader().PendingCount() == 0; }));
    _runtime.Advance(0.1, Frame);
    EXPECT_EQ(gone.Loaded + gone.Errors + gone.Ends, 0);
    EXPECT_EQ(earlier.Loaded + earlier.Errors + earlier.Ends, 0);
    EXPECT_EQ(later.Loaded, 1);
    // The wide picture is 20 high and the tall one 30, so the height tells which load won.
    EXPECT_EQ(image.GetSprite()->Height(), 30);
}

TEST_F(CachedImageLoaderTest, LoadsOfOneUrlAtTheSameTimeShareOneDownload) {
    Outcome a, b;
    Image& first = MakeImage("First");
    Image& second = MakeImage("Second");
    Loader().Load(_server->Url("/pictures/wide.png"), first, Record(a));
    // Started before any frame runs, so the first download cannot have finished yet.
    Loader().Load(_server->Url("/pictures/wide.png"), second, Record(b));
    ASSERT_TRUE(RunUntil([&] { return a.Ends > 0 && b.Ends > 0; }));
    EXPECT_EQ(a.Loaded + b.Loaded, 2);
    // Compares pointers: both images hold one shared picture, not two decoded copies.
    EXPECT_EQ(first.GetSprite(), second.GetSprite());
    EXPECT_EQ(_server->CountRequests("/pictures/wide.png"), 1u);
}

TEST_F(CachedImageLoaderTest, APictureLargerThanItsImagesIsKeptAtTheSizeTheyShowIt) {
    _server->Serve("/pictures/large.png", MakePng(400, 200));
    // The kept picture has the 2 to 1 shape of the source and is just large enough for what is
    // shown. Fitted into a square of 100 it covers 100 by 50. Stretched, it needs a height of 100
    // and so keeps 200 by 100. In the band the height of 50 limits it to 100 by 50. It is not
    // enlarged, and a size of zero leaves it whole.
    struct Case {
        const char* What;
        Vector2 Shown;
        bool KeepsAspect;
        int Width;
        int Height;
    } cases[] = {
        {"fitted into a square", {100, 100}, true, 100, 50},
        {"stretched over a square", {100, 100}, false, 200, 100},
        {"fitted into a band", {300, 50}, true, 100, 50},
        {"shown larger", {800, 600}, true, 400, 200},
        {"not laid out yet", {0, 0}, true, 400, 200},
    };
    for (const Case& c : cases) {
        Image& image = MakeImage(c.What);
        // Set before the load, because the size of the image decides how far the picture is
        // reduced.
        image.Owner().Transform().SetSizeDelta(c.Shown);
        Outcome outcome;
        ImageLoadOptions options = Record(outcome, &image);
        options.PreserveAspect = c.KeepsAspect;
        Loader().Load(_server->Url("/pictures/large.png"), image, options);
        ASSERT_TRUE(RunToEnd(outcome)) << c.What;
        ASSERT_TRUE(image.GetSprite()) << c.What;
        EXPECT_EQ(image.GetSprite()->Width(), c.Width) << c.What;
        EXPECT_EQ(image.GetSprite()->Height(), c.Height) << c.What;
        // The callback receives the reduced picture, the same object the image shows.
        EXPECT_EQ(outcome.Picture, image.GetSprite()) << c.What;
    }
    // The cache keeps the picture as it came, for an image that shows it larger.
    EXPECT_EQ(_server->CountRequests("/pictures/large.png"), 1u);
}

} // namespace
} // namespace Zorva::Testing
