// The desktop user-report client: screenshots from the screen capture, made to fit and encoded (on
// the main thread or a worker), reports of the device's data, and uploads to the local report service
// over verified HTTPS.
#include "platform/base/Log.h"
#include "platform/desktop/http/CurlHttpService.h"
#include "platform/desktop/image/PictureDecoder.h"
#include "platform/desktop/reports/DesktopUserReportService.h"
#include "platform/desktop/reports/UserReportJson.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "tests/desktop_http/PollUntil.h"
#include "tests/service/TestService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Zorva;
using namespace Zorva::Testing;
using namespace std::chrono_literals;

namespace {

// The ping test spells this name out in its address, so the two must change together.
constexpr const char* Project = "zorva-demo";

// Runs its tests once per platform type, each with a new runtime, fake services and client. The
// client is declared last so that it is destroyed first, while the runtime it was built on still
// exists.
struct ReportClient : ::testing::TestWithParam<UserReportingPlatformType> {
    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    std::unique_ptr<DesktopUserReportService> client;

    void SetUp() override {
        fakes.System.Platform = "Linux";
        fakes.System.Version = "2.4.1";
        fakes.System.Model = "Test Board";
        fakes.Screen.Screen = RecordingScreenCapture::MakeGrey(1080, 1920);
        Make({"https://reports.test", Project});
    }

    // Replaces the client, so a test can call this again after SetUp() to use other settings. The
    // new client is built before the old one is destroyed, so both exist for a moment.
    void Make(DesktopUserReportService::Settings settings,
              UserReportingClientConfiguration configuration = {}) {
        client = std::make_unique<DesktopUserReportService>(runtime.Services(), std::move(settings));
        client->Configure(configuration, GetParam());
    }

    // Runs frames and the client's updater until done() holds or a few seconds pass.
    bool UpdateUntil(const std::function<bool()>& done, IHttpService* http = nullptr) {
        return PollUntil(
            [&] {
                // A real HTTP service has to be polled for its transfers to move on. It goes
                // first, so that whatever it delivers can be handled by the update in the same
                // round. Tests on the fake service pass none.
                if (http)
                    http->Poll();
                runtime.Step(1.0 / 60.0);
                client->Update();
            },
            done, 10s);
    }

    // Asks for a report and runs updates until the callback hands it over. If none comes in time,
    // a failure is recorded and the result is null, so callers check it before going on.
    UserReportPtr Create() {
        UserReportPtr report;
        client->CreateUserReport([&](UserReportPtr made) { report = std::move(made); });
        EXPECT_TRUE(UpdateUntil([&] { return report != nullptr; }));
        return report;
    }
};

TEST_P(ReportClient, ReportsCarryTheScreenshotItsThumbnailAndTheDevicesData) {
    client->SetIsSelfReporting(true);
    // The 1080 x 1920 screen lies within this box, so the screenshot keeps its full size.
    client->TakeScreenshot(2048, 2048);
    EXPECT_EQ(fakes.Screen.Captures, 1);
    UserReportPtr report;
    client->CreateUserReport([&](UserReportPtr made) { report = std::move(made); });
    EXPECT_FALSE(report); // callbacks come from the updater only
    ASSERT_TRUE(UpdateUntil([&] { return report != nullptr; }));

    EXPECT_EQ(report->ProjectIdentifier, Project);
    ASSERT_EQ(report->Screenshots.size(), 1u);
    EXPECT_EQ(report->Screenshots[0].Width, 1080);
    EXPECT_EQ(report->Screenshots[0].Height, 1920);
    // The thumbnail is fitted into 512 x 512 here: the height sets the scale, and 1080 * 512 /
    // 1920 = 288.
    EXPECT_EQ(report->Thumbnail.Width, 288);
    EXPECT_EQ(report->Thumbnail.Height, 512);
    std::shared_ptr<const Picture> thumbnail = client->DecodeScreenshot(report->Thumbnail);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->Width(), 288);
    // The screen is one even grey, so averaging pixels for the thumbnail must leave its value as
    // it was.
    EXPECT_EQ(thumbnail->Pixels()[0], 0x80);
    std::shared_ptr<const Picture> screenshot = client->DecodeScreenshot(report->Screenshots[0]);
    ASSERT_TRUE(screenshot);
    EXPECT_EQ(screenshot->Pixels(), fakes.Screen.Screen->Pixels());

    auto value = [&](const std::string& name) { return report->DeviceMetadataValue(name, "(none)"); };
    EXPECT_EQ(value("Platform"), "Linux");
    EXPECT_EQ(value("Version"), "2.4.1");
    EXPECT_EQ(value("DeviceModel"), "Test Board");
    EXPECT_EQ(value("IsSelfReporting"), "True");
    EXPECT_EQ(value("ScreenWidth"), "1080");
    EXPECT_EQ(value("ScreenHeight"), "1920");
    // The value depends on the machine running the test, so it is only checked not to be the
    // fallback.
    EXPECT_NE(value("OperatingSystem"), "(none)");
    EXPECT_EQ(client->PendingCount(), 0u);

    // The screenshots went with that report; the next has none.
    UserReportPtr next = Create();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->Screenshots.empty());
    EXPECT_TRUE(next->Thumbnail.DataBase64.empty());
    EXPECT_EQ(client->DecodeScreenshot(next->Thumbnail), nullptr);
}

TEST_P(ReportClient, ScreenshotsAreMadeSmallerToFitAndTheOldestGoFirst) {
    // Three screenshots meet a limit of two, so the one of the wide screen is dropped. The 300 x
    // 600 screen is then kept whole once and fitted into 150 x 150 once, which gives 75 x 150.
    Make({"https://reports.test", Project}, {.MaximumScreenshotCount = 2, .ThumbnailSize = 100});
    fakes.Screen.Screen = RecordingScreenCapture::MakeGrey(4096, 1024);
    client->TakeScreenshot(2048, 2048);
    fakes.Screen.Screen = RecordingScreenCapture::MakeGrey(300, 600);
    client->TakeScreenshot(2048, 2048);
    client->TakeScreenshot(150, 150);
    UserReportPtr report = Create();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->Screenshots.size(), 2u);
    EXPECT_EQ(report->Screenshots[0].Width, 300);
    EXPECT_EQ(report->Screenshots[1].Width, 75);
    EXPECT_EQ(report->Screenshots[1].Height, 150);
    EXPECT_EQ(report->Thumbnail.Height, 100); // from the newest

    // A screen that cannot be read leaves no screenshot.
    fakes.Screen.Screen = nullptr;
    // Set up before the screenshot is asked for, so the message is caught whether it is logged by
    // that call or by a later update.
    LogCapture log;
    client->TakeScreenshot(2048, 2048);
    UserReportPtr bare = Create();
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->Screenshots.empty());
    EXPECT_THAT(log.Entries(), ::testing::Contains(::testing::Field(
                                   &LogEntry::Text, "User report: the screen could not be captured")));
}

TEST_P(ReportClient, WithoutAServiceAReportFailsAtTheNextUpdate) {
    Make({"", Project});
    auto report = std::make_shared<UserReport>();
    int calls = 0;
    bool succeeded = true;
    client->SendUserReport(report, nullptr, [&](bool success, UserReportPtr sent) {
        ++calls;
        succeeded = success;
        EXPECT_EQ(sent, report);
    });
    // Sending does not call back from within itself, even when the failure needs no network; the
    // next Update() does.
    EXPECT_EQ(calls, 0);
    client->Update();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(succeeded);
    // The report failed without a request being handed to the HTTP service.
    EXPECT_TRUE(fakes.Http.Sent.empty());
}

TEST_P(ReportClient, DestroyedWhileAScreenshotIsEncodedItWaitsForIt) {
    fakes.Screen.Screen = RecordingScreenCapture::MakeGrey(2048, 2048);
    client->TakeScreenshot(2048, 2048);
    client->CreateUserReport([](UserReportPtr) { ADD_FAILURE() << "no report after the client went"; });
    // No update has run since the screenshot was taken, so its encoding may still be under way.
    // The destructor must see that work to its end and drop the waiting callback, which would fail
    // the test if it ran.
    client.reset();
}

INSTANTIATE_TEST_SUITE_P(Platforms, ReportClient,
                         ::testing::Values(UserReportingPlatformType::Default,
                                           UserReportingPlatformType::Async),
                         [](const auto& info) {
                             // The name becomes the suffix of each test. GoogleTest requires these
                             // names to be unique, so another platform type in the list needs a
                             // name of its own here.
                             return info.param == UserReportingPlatformType::Async ? "Async" : "Default";
                         });

// Uploads to the local report service, with libcurl verifying it against the service's CA.
struct ReportUpload : ReportClient {
    TestService service;
    std::unique_ptr<CurlHttpService> http;

    // The base set-up comes first because it installs the fakes, of which the HTTP service is then
    // replaced by a real one. The client is made again at the end, now with the local service's
    // address.
    void SetUp() override {
        ReportClient::SetUp();
        CurlHttpService::Settings settings;
        settings.CaBundlePath = service.CaFile().string();
        http = std::make_unique<CurlHttpService>(settings);
        runtime.Services().Register<IHttpService>(*http);
        Make({service.BaseUrl(), Project});
    }

    // Sends the report and waits for its end; whether the service took it.
    bool Send(const UserReportPtr& report, std::vector<std::pair<float, float>>* progress = nullptr) {
        // Stays empty until the callback runs, which tells a report still under way from one that
        // failed. Running out of time records a failure and returns false.
        std::optional<bool> outcome;
        client->SendUserReport(
            report,
            [&](float upload, float download) {
                if (progress)
                    progress->emplace_back(upload, download);
            },
            [&](bool success, UserReportPtr) { outcome = success; });
        EXPECT_TRUE(UpdateUntil([&] { return outcome.has_value(); }, http.get()));
        return outcome.value_or(false);
    }

    // Reads a report back through the service's own test client, independent of the client under
    // test. A body that is not JSON gives a discarded value instead of an exception, and no answer
    // gives a null one.
    nlohmann::json Stored(const std::string& id) {
        auto answer = service.Client()->Get("/reports/" + id + ".json");
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
    }
};

TEST_P(ReportUpload, TheServiceKeepsTheReportWithItsPictures) {
    client->SetSendEventsToAnalytics(true);
    client->TakeScreenshot(2048, 2048);
    UserReportPtr report = Create();
    ASSERT_TRUE(report);
    report->Summary = "The map stays grey";
    report->Dimensions.push_back({"Category", "Something does not work"});
    report->Fields.push_back({"Description", "Floor 2 never loads"});
    std::vector<std::pair<float, float>> progress;
    ASSERT_TRUE(Send(report, &progress));
    ASSERT_FALSE(progress.empty());
    // The pairs hold upload, then download; the last one must show both complete.
    EXPECT_EQ(progress.back(), (std::pair<float, float>{1.0f, 1.0f}));
    // The service files the report under this identifier, and the requests below need it for their
    // paths.
    EXPECT_FALSE(report->Identifier.empty());
    EXPECT_THAT(fakes.Analytics.Events, ::testing::Contains("custom: User report sent"));

    nlohmann::json stored = Stored(report->Identifier);
    EXPECT_EQ(stored["Summary"], "The map stays grey");
    EXPECT_EQ(stored["Dimensions"][0]["Value"], "Something does not work");
    EXPECT_EQ(stored["Fields"][0]["Value"], "Floor 2 never loads");
    EXPECT_EQ(stored["Screenshots"][0]["Width"], 1080);
    EXPECT_EQ(stored["Thumbnail"]["Height"], 512);
    // The picture is sent as Base64 text within the report and served as a PNG file of its own.
    // Equal pixels therefore cover the whole way: capture, encoding, upload and storage.
    auto picture = service.Client()->Get("/reports/" + report->Identifier + "/screenshots/0.png");
    ASSERT_TRUE(picture && picture->status == 200);
    PictureDecoder::Result decoded = PictureDecoder::Decode(picture->body);
    ASSERT_TRUE(decoded.Picture) << decoded.Error;
    EXPECT_EQ(decoded.Picture->Pixels(), fakes.Screen.Screen->Pixels());
}

TEST_P(ReportUpload, ARefusedOrUnreachableServiceFailsTheReport) {
    auto report = std::make_shared<UserReport>();
    LogCapture log;
    // Here the service does answer, but with 404 for a project it does not know. That has to count
    // as a failed report, with the status line in the log.
    Make({service.BaseUrl(), "no-such-project"});
    EXPECT_FALSE(Send(report));
    EXPECT_THAT(log.Entries(),
                ::testing::Contains(::testing::Field(
                    &LogEntry::Text, ::testing::StartsWith("User report could not be sent: HTTP/1.1 404"))));

    // The address is put together while the service still runs. It is stopped only afterwards, so
    // this send meets a port where the service no longer listens.
    Make({"https://127.0.0.1:" + std::to_string(service.Port()), Project});
    service.Stop();
    EXPECT_FALSE(Send(report));
}

TEST_P(ReportUpload, TheServiceIsVerifiedAgainstItsCertificate) {
    CurlHttpService untrusting; // the system's certificates only
    // This takes the fixture's HTTP service's place after the client was made, so the test relies
    // on the client using the one registered when it sends. UpdateUntil() is therefore given this
    // one to poll.
    runtime.Services().Register<IHttpService>(untrusting);
    auto report = std::make_shared<UserReport>();
    std::optional<bool> outcome;
    client->SendUserReport(report, nullptr, [&](bool success, UserReportPtr) { outcome = success; });
    ASSERT_TRUE(UpdateUntil([&] { return outcome.has_value(); }, &untrusting));
    EXPECT_FALSE(*outcome);
    auto list = service.Client()->Get("/reports.json");
    ASSERT_TRUE(list);
    // The empty list shows that the report never got through, rather than being stored and only
    // its answer lost.
    EXPECT_EQ(list->body, "[]");
}

TEST_P(ReportUpload, APingReachesTheProject) {
    std::optional<bool> outcome;
    std::string answer;
    // Post() takes a full address and a ready-made body. The quotes belong to the body, which is a
    // JSON string, and the answer comes back just as raw, with its own quotes.
    client->Post(service.BaseUrl() + "/api/userreporting/projects/zorva-demo/ping", "application/json",
                 "\"Ping\"", nullptr, [&](bool success, const std::string& body) {
                     outcome = success;
                     answer = body;
                 });
    ASSERT_TRUE(UpdateUntil([&] { return outcome.has_value(); }, http.get()));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(answer, "\"Pong\"");
}

INSTANTIATE_TEST_SUITE_P(Platforms, ReportUpload,
                         ::testing::Values(UserReportingPlatformType::Default,
                                           UserReportingPlatformType::Async),
                         [](const auto& info) {
                             return info.param == UserReportingPlatformType::Async ? "Async" : "Default";
                         });

TEST(UserReportJson, WritesTheReportsWireForm) {
    UserReport report;
    report.ProjectIdentifier = "p";
    report.Summary = "Zoë's \"map\"";
    report.Dimensions = {{"Platform.Version", "Linux.1.0"}};
    report.Fields = {{"Description", "d"}};
    report.DeviceMetadata = {{"Platform", "Linux"}};
    report.Screenshots = {{2, 3, "AAAA"}};
    // Parsing both sides makes key order and spacing irrelevant, while a missing or additional key
    // still fails. The thumbnail was never set, so it is expected as null rather than as an empty
    // object.
    const nlohmann::json written = nlohmann::json::parse(UserReportJson::Write(report));
    EXPECT_EQ(written, nlohmann::json::parse(R"({"ProjectIdentifier":"p","Summary":"Zoë's \"map\"",
        "Dimensions":[{"Name":"Platform.Version","Value":"Linux.1.0"}],"Fields":[{"Name":"Description","Value":"d"}],
        "DeviceMetadata":[{"Name":"Platform","Value":"Linux"}],"Thumbnail":null,
        "Screenshots":[{"Width":2,"Height":3,"DataBase64":"AAAA"}]})"));
    // Text that is not UTF-8 still makes a report.
    report.Summary = "\xff";
    // The byte 0xFF cannot occur in UTF-8, and nlohmann's dump() throws on such text by default.
    // The writer has to cope with it, though how the summary then reads is left open.
    EXPECT_TRUE(nlohmann::json::accept(UserReportJson::Write(report)));

    // Only a string counts as an identifier: a number, or text that is not JSON, gives an empty
    // result instead of an exception.
    EXPECT_EQ(UserReportJson::ReadIdentifier(R"({"Identifier":"12"})"), "12");
    EXPECT_EQ(UserReportJson::ReadIdentifier(R"({"Identifier":12})"), "");
    EXPECT_EQ(UserReportJson::ReadIdentifier("not json"), "");
}

} // namespace
