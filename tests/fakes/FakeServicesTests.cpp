/*
 * Checks the in-memory services that stand in for the platform in other tests. Installing them on
 * a runtime fills its registry, and the tests then act through the returned FakeServices while
 * reading results from callbacks, events and recorded requests. Barcode answers and reachability
 * events arrive while the runtime steps, so a test asks, sees nothing yet, steps one frame and
 * looks again. HTTP and key store calls give their result directly, and those tests need no
 * runtime.
 */
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Zorva {
namespace {

constexpr double Frame = 1.0 / 60.0;

TEST(FakeServices, OneLineRegistersAFakeOfEveryService) {
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    ServiceRegistry& services = runtime.Services();
    // Addresses are compared, so a registry holding some other instance fails even if it behaves
    // alike.
    EXPECT_EQ(&services.Get<IKeyValueStore>(), &fakes.Store);
    EXPECT_EQ(&services.Get<IKeyStore>(), &fakes.Keys);
    EXPECT_EQ(&services.Get<IHttpService>(), &fakes.Http);
    EXPECT_EQ(&services.Get<IReachability>(), &fakes.Reachability);
    EXPECT_EQ(&services.Get<ISystem>(), &fakes.System);
    EXPECT_EQ(&services.Get<IAnalytics>(), &fakes.Analytics);
    EXPECT_EQ(&services.Get<IAudioOutput>(), &fakes.Audio);
    EXPECT_EQ(&services.Get<IImageLoader>(), &fakes.Images);
    EXPECT_EQ(&services.Get<IBarcodeEncoder>(), &fakes.Barcodes);
    EXPECT_EQ(&services.Get<AssetsFolder>(), &fakes.Assets);
}

TEST(FakeServices, BarcodesAreAnsweredNextFrameOrWhenTheTestSays) {
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    std::vector<PicturePtr> answers;
    auto keep = [&](PicturePtr p) { answers.push_back(std::move(p)); };
    fakes.Barcodes.Encode({"ZRV-42", 512, 256, BarcodeSymbology::Code128}, keep);
    EXPECT_TRUE(answers.empty());
    runtime.Step(Frame);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->Width(), 512);
    EXPECT_EQ(fakes.Barcodes.Requests[0].Asked.Text, "ZRV-42");

    // Held: nothing until the test answers, with what it chose.
    fakes.Barcodes.Answer = nullptr;
    // With Answer empty the request outlives the frame and counts as waiting. AnswerWaiting
    // without an argument then delivers a null picture, the way a failed encoding looks to the
    // caller.
    fakes.Barcodes.Encode({"ZRV-43", 512, 256, BarcodeSymbology::Code128}, keep);
    runtime.Step(Frame);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(fakes.Barcodes.WaitingCount(), 1u);
    fakes.Barcodes.AnswerWaiting();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], nullptr);
}

TEST(FakeServices, HttpWithoutAServerFailsAtOnceAndKeepsTheRequest) {
    RecordingHttpService http;
    HttpRequest request;
    request.Url = "https://service.example/api/Ping?code=1";
    auto transfer = http.Send(request);
    ASSERT_TRUE(transfer);
    EXPECT_TRUE(transfer->IsDone());
    EXPECT_TRUE(transfer->IsNetworkError());
    EXPECT_FALSE(transfer->Error().empty());
    ASSERT_EQ(http.Sent.size(), 1u);
    EXPECT_EQ(http.Sent[0].Url, request.Url);

    // With an inner client the request goes on to it, and is still kept.
    RecordingHttpService server;
    // The first request went out before Inner was set, hence two kept here but one on the server.
    http.Inner = &server;
    http.Send(request);
    EXPECT_EQ(http.Sent.size(), 2u);
    EXPECT_EQ(server.Sent.size(), 1u);
}

TEST(FakeServices, ReachabilityCompletesEachAskedForTestInTheNextFrame) {
    Runtime runtime;
    RecordingReachability& reachability = FakeServices::Install(runtime).Reachability;
    std::vector<std::string> heard;
    reachability.OnOnlineStatusChanged.Subscribe(
        [&](bool on) { heard.push_back(on ? "online" : "offline"); });
    reachability.OnOnlineCheckComplete.Subscribe(
        [&](bool, ReachabilityKind kind) { heard.push_back("complete " + std::to_string(int(kind))); });

    runtime.Step(Frame);
    EXPECT_TRUE(heard.empty()); // it tests only when asked
    // Measured is what the next check will find; Refresh just asks for that check. The status
    // change is heard before the completion.
    reachability.Measured = ReachabilityKind::ViaCarrier;
    reachability.Refresh();
    EXPECT_TRUE(heard.empty());
    runtime.Step(Frame);
    EXPECT_EQ(heard, (std::vector<std::string>{"online", "complete 1"}));

    heard.clear();
    // Forcing changes the state at once, but its events wait for the next frame. Lifting it brings
    // back the measured kind, and neither call counts as a refresh.
    reachability.Force(ReachabilityKind::NotReachable);
    EXPECT_FALSE(reachability.IsAvailable());
    runtime.Step(Frame);
    EXPECT_EQ(heard, (std::vector<std::string>{"offline", "complete 0"}));
    reachability.Force(std::nullopt);
    EXPECT_EQ(reachability.Kind(), ReachabilityKind::ViaCarrier);
    EXPECT_EQ(reachability.Refreshes(), 1);
}

TEST(FakeServices, TheKeyStoreOpensOnlyWhatItSealed) {
    MemoryKeyStore keys;
    std::string sealed = keys.Seal("app-token-123");
    EXPECT_EQ(sealed.find("app-token-123"), std::string::npos);
    EXPECT_EQ(keys.Open(sealed), "app-token-123");
    EXPECT_NE(keys.Seal("app-token-123"), sealed); // each seal is its own
    // Plain text, a sealed string made longer or shorter, and strings that merely look sealed must
    // all give nullopt rather than a wrong text.
    for (std::string other : {std::string("app-token-123"), sealed + "0", sealed.substr(0, 7),
                              std::string("sealed:9"), std::string("sealed:-1"), std::string("")})
        EXPECT_EQ(keys.Open(other), std::nullopt) << other;
    // A failed seal returns an empty string and is not counted: the two are the successful seals
    // above.
    keys.FailsToSeal = true;
    EXPECT_EQ(keys.Seal("secret"), "");
    EXPECT_EQ(keys.SealCount(), 2u);
}

TEST(FakeServices, TheRuntimeKeepsThemUntilItGoes) {
    std::weak_ptr<const AudioClip> clip;
    {
        Runtime runtime;
        FakeServices& fakes = FakeServices::Install(runtime);
        auto made = RecordingAudioOutput::MakeClip("click");
        // A weak pointer does not keep the clip alive. Once the block ends, a surviving clip would
        // mean that the fakes, whose music holds it, outlived their runtime.
        clip = made;
        fakes.Audio.PlayMusic(made, true);
    }
    EXPECT_TRUE(clip.expired());
}

} // namespace
} // namespace Zorva
