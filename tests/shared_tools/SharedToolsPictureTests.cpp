/*
 * Tests how the shared tools turn picture links into pictures on screen. The first part checks the
 * link rules alone. The second loads through the real HTTP service and image loader from a local
 * HTTPS server, with the runtime stepped by hand until callbacks arrive. Results are judged by the
 * sprite on the image, the callback values and the server's request counts, which also show
 * whether the cache was used.
 */
#include "core/ApplicationManagerScript.h"
#include "core/SharedToolsScript.h"
#include "platform/base/Log.h"
#include "platform/desktop/http/CurlHttpService.h"
#include "platform/desktop/image/CachedImageLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/ui/Image.h"
#include "tests/desktop_http/TestCertificates.h"
#include "tests/desktop_image/PictureServer.h"
#include "tests/desktop_image/PictureServing.h"
#include "tests/desktop_image/TestPictures.h"
#include "tests/support/TestManager.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <thread>
#include <unistd.h>

namespace Zorva::Testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Picture paths ------------------------------------------------------------------------------------

struct PathCase {
    std::string Url;
    std::string Loaded; // empty: nothing is loaded
};

// GoogleTest finds this by the argument's type and shows the link of a failed case instead of the
// bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(c.Url);
}

class PicturePaths : public ::testing::TestWithParam<PathCase> {};

// Leading slashes are dropped before the path is joined to the site, so one, three or no slashes
// give the same address. A link of slashes alone has nothing left and resolves to empty, like an
// empty one.
TEST_P(PicturePaths, ResolveAgainstTheSite) {
    EXPECT_EQ(SharedToolsScript::ResolvePictureUrl(GetParam().Url, "https://site.example/"),
              GetParam().Loaded);
}

INSTANTIATE_TEST_SUITE_P(Paths, PicturePaths,
                         ::testing::Values(PathCase{"/media/a.png", "https://site.example/media/a.png"},
                                           PathCase{"///media/a.png", "https://site.example/media/a.png"},
                                           PathCase{"media/a.png", "https://site.example/media/a.png"},
                                           PathCase{"https://cdn.example/a.png", "https://cdn.example/a.png"},
                                           PathCase{"HTTPS://cdn.example/a.png", "HTTPS://cdn.example/a.png"},
                                           // plain http counts as a path on the site
                                           PathCase{"http://cdn.example/a.png",
                                                    "https://site.example/http://cdn.example/a.png"},
                                           PathCase{"", ""}, PathCase{"//", ""}));

// Loads through the real loader ---------------------------------------------------------------------

struct Outcome {
    // A list rather than a flag, so a test can tell no callback, one callback and a repeated one
    // apart.
    std::vector<bool> Results;
};

// Wires a picture server, the HTTP client, the caching loader and the runtime together. The tools
// themselves are not made here but on the first call of Tools, so a test can fill the cache before
// they exist.
class PictureLoads : public ::testing::Test {
protected:
    // The certificates are made once and shared by the tests of the suite; the server and the
    // runtime are new for each test.
    static void SetUpTestSuite() { _certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { _certificates.reset(); }

    void SetUp() override {
        ASSERT_TRUE(_certificates->IsValid()) << "openssl could not make the test certificates";
        _pictures = std::make_unique<PictureServing>(_runtime, *_certificates, "zorva-shared-tools");
        _server = &_pictures->Server();
        _http = &_pictures->Http();
        _cacheDirectory = _pictures->Folder();
        ASSERT_TRUE(_server->IsRunning());
        _server->Serve("/site/media/wide.png", MakePng(40, 20));
        _server->Serve("/cdn/tall.png", MakePng(10, 30));
        // The loader works with the HTTP service owned by _pictures, so _pictures has to exist
        // first and go last.
        _loader = std::make_unique<CachedImageLoader>(
            _runtime, *_http, CachedImageLoader::Settings{_cacheDirectory / "pictures"});
        FakeServices::Install(_runtime);
        // Registered after the fakes, so that the tools reach the real loader; the request counts
        // below depend on it.
        _runtime.Services().Register<IImageLoader>(*_loader);

        Testing::CreateTestManager(
            _runtime, {"QUAV", "code", "1", "false"}, [this](ApplicationManagerScript& manager) {
                manager.Configuration.SiteBaseUrl = _server->Url("/site"); // the slash is added
            });
    }

    // Left to the destructor, _runtime would go before _pictures, which is declared above it and
    // was built on it. The resets here take both users down while the runtime still lives.
    void TearDown() override {
        _loader.reset();
        _pictures.reset();
    }

    // The tools are a singleton, so an instance that exists is reused and the cache is not emptied
    // a second time.
    SharedToolsScript& Tools() {
        if (!SharedToolsScript::Instance()) {
            _runtime.CreateObject("Tools").AddComponent<SharedToolsScript>();
            _runtime.Step(Frame); // first active: empties the cache
        }
        return *SharedToolsScript::Instance();
    }

    Image& MakeImage(const char* name = "Picture") {
        return _runtime.CreateObject(name).AddComponent<Image>();
    }

    // The callback keeps a reference, so the outcome has to live until the load has reported.
    std::function<void(bool)> Record(Outcome& outcome) {
        return [&outcome](bool loaded) { outcome.Results.push_back(loaded); };
    }

    // Waits in real time, because the answers come over a real connection, while each pass moves
    // the runtime on by one frame. The condition is checked once more after the limit, so a result
    // that came with the last pause still counts.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            _runtime.Step(Frame);
            if (done())
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    // Runs a few frames with pauses, for loads that must not happen.
    void Settle() {
        // Twenty frames with 2 ms pauses give a wrong load or a second callback at least 40 ms to
        // show up.
        for (int i = 0; i < 20; ++i) {
            _runtime.Step(Frame);
            std::this_thread::sleep_for(2ms);
        }
    }

    // Each call makes a separate picture, and the tests compare pointers, so two placeholders are
    // never taken for each other.
    static PicturePtr Placeholder(int width, int height) {
        return std::make_shared<const Picture>(width, height);
    }

    static constexpr double Frame = 1.0 / 60.0;
    static inline std::unique_ptr<TestCertificates> _certificates;
    std::unique_ptr<PictureServing> _pictures;
    PictureServer* _server = nullptr;
    Runtime _runtime;
    CurlHttpService* _http = nullptr;
    fs::path _cacheDirectory;
    std::unique_ptr<CachedImageLoader> _loader;
};

TEST_F(PictureLoads, PathsAndAbsoluteLinksLoadFromTheRightPlaces) {
    SharedToolsScript& tools = Tools();
    // Started after the tools are made, so the counts at the end cover just the three loads of
    // this test.
    LogCapture log;
    Image& relative = MakeImage("Relative");
    // The 40x20 picture fits a 100x100 area at 2.5 times its size, which is the height of 50
    // expected below.
    relative.SetPreserveAspect(true);
    Image& absolute = MakeImage("Absolute");
    Image& plainHttp = MakeImage("Plain http");
    Outcome a, b, c;

    tools.GetCachedTextureFromUrl("//media/wide.png", relative, 0, nullptr, nullptr, Record(a));
    // Skips the five letters of "https" and puts them back in capitals, so the scheme has to be
    // recognised whatever its case.
    std::string upper = "HTTPS" + _server->Url("/cdn/tall.png").substr(5);
    tools.GetCachedTextureFromUrl(upper, absolute, 0, nullptr, nullptr, Record(b));
    // Trades "https" for "http" and leaves host, port and path alone. The picture exists on the
    // server, so a success here would mean the link was followed as it stands.
    tools.GetCachedTextureFromUrl(_server->Url("/cdn/tall.png").replace(0, 5, "http"), plainHttp, 0, nullptr,
                                  nullptr, Record(c));
    EXPECT_TRUE(a.Results.empty()); // the call returns at once
    ASSERT_TRUE(RunUntil([&] { return !a.Results.empty() && !b.Results.empty() && !c.Results.empty(); }));

    EXPECT_EQ(a.Results, std::vector<bool>{true});
    ASSERT_TRUE(relative.GetSprite());
    EXPECT_EQ(relative.GetSprite()->Width(), 40);
    EXPECT_EQ(_server->CountRequests("/site/media/wide.png"), 1u);
    // the image keeps the picture's proportions
    EXPECT_FLOAT_EQ(relative.PictureRect({0, 0, 100, 100}).height, 50);

    EXPECT_EQ(b.Results, std::vector<bool>{true});
    ASSERT_TRUE(absolute.GetSprite());
    EXPECT_EQ(absolute.GetSprite()->Height(), 30);
    EXPECT_EQ(_server->CountRequests("/cdn/tall.png"), 1u);

    // "http://host/cdn/tall.png" was asked of the site, which has no such picture
    EXPECT_EQ(c.Results, std::vector<bool>{false});
    EXPECT_FALSE(plainHttp.GetSprite());
    // One request for each of the three loads; the failed one is not tried again.
    EXPECT_EQ(_server->CountAllRequests(), 3u);

    EXPECT_EQ(log.Count("GetCachedTextureFromUrl"), 3u);
    // The relative path and the plain http link are trimmed; the absolute https link is left
    // whole.
    EXPECT_EQ(log.Count("trim for https"), 2u);
}

TEST_F(PictureLoads, FailedLoadShowsTheErrorPictureAndReportsFalse) {
    SharedToolsScript& tools = Tools();
    LogCapture log;
    PicturePtr loading = Placeholder(4, 4);
    PicturePtr error = Placeholder(8, 8);
    Image& withCallback = MakeImage("With callback");
    Image& without = MakeImage("Without callback");
    Outcome outcome;

    tools.GetCachedTextureFromUrl("/media/missing.png", withCallback, 1, loading, error, Record(outcome));
    tools.GetCachedTextureFromUrl("/media/missing.png", without, 1, loading, error);
    // The loading picture is in place as soon as the call returns, before a frame has run.
    EXPECT_EQ(withCallback.GetSprite(), loading);
    // The second image has no callback, so its sprite is the one sign that its load has ended.
    ASSERT_TRUE(RunUntil([&] { return !outcome.Results.empty() && without.GetSprite() == error; }));

    EXPECT_EQ(outcome.Results, std::vector<bool>{false});
    EXPECT_EQ(withCallback.GetSprite(), error);
    EXPECT_TRUE(log.Contains("Got error : "));
    // Gives a second report time to arrive before the count is checked.
    Settle();
    EXPECT_EQ(outcome.Results.size(), 1u);
}

TEST_F(PictureLoads, EmptyUrlLeavesTheImageAsItWas) {
    SharedToolsScript& tools = Tools();
    PicturePtr shown = Placeholder(2, 2);
    Image& image = MakeImage();
    image.SetSprite(shown);
    Outcome outcome;

    tools.GetCachedTextureFromUrl("", image, 0, Placeholder(4, 4), Placeholder(8, 8), Record(outcome));
    // A lone slash is trimmed to nothing and has to behave like the empty link.
    tools.GetCachedTextureFromUrl("/", image, 0, Placeholder(4, 4), Placeholder(8, 8), Record(outcome));
    // There is no event to wait for, so some frames pass before the image, the callbacks and the
    // server are checked.
    Settle();

    EXPECT_EQ(image.GetSprite(), shown);
    EXPECT_TRUE(outcome.Results.empty());
    EXPECT_EQ(_server->CountAllRequests(), 0u);
}

TEST_F(PictureLoads, PicturesAreCachedForTheCurrentRunOnly) {
    // A picture cached before the tools start (an earlier run) is fetched again.
    Image& early = MakeImage("Early");
    bool earlyDone = false;
    ImageLoadOptions options;
    options.OnEnd = [&earlyDone] { earlyDone = true; };
    // Goes straight to the loader with the address the tools will later build from
    // "/media/wide.png", so a kept cache entry would be found again.
    _loader->Load(_server->Url("/site/media/wide.png"), early, options);
    ASSERT_TRUE(RunUntil([&] { return earlyDone; }));

    // Making the tools empties the cache. The requests for this picture therefore run 1 for the
    // early load, 2 for the first load by the tools, still 2 from the cache, and 3 after the
    // clearing.
    SharedToolsScript& tools = Tools();
    auto loadOnce = [&] {
        Outcome outcome;
        Image& image = MakeImage();
        tools.GetCachedTextureFromUrl("/media/wide.png", image, 0, nullptr, nullptr, Record(outcome));
        // True when the load reported in time and exactly once with success. Waiting here also
        // keeps the local outcome alive for the callback.
        return RunUntil([&] { return !outcome.Results.empty(); }) &&
               outcome.Results == std::vector<bool>{true};
    };
    ASSERT_TRUE(loadOnce());
    EXPECT_EQ(_server->CountRequests("/site/media/wide.png"), 2u);
    ASSERT_TRUE(loadOnce()); // from the cache
    EXPECT_EQ(_server->CountRequests("/site/media/wide.png"), 2u);

    tools.ClearCachedTextures();
    ASSERT_TRUE(loadOnce());
    EXPECT_EQ(_server->CountRequests("/site/media/wide.png"), 3u);
}

} // namespace
} // namespace Zorva::Testing
