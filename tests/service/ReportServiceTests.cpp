// The report service over HTTPS: the ping, the upload with its refusals and size limits, and the
// loopback pages that show what arrived.
#include "tests/service/TestPngs.h"
#include "tests/service/TestService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace Zorva::Testing;
using ::testing::HasSubstr;

namespace {

// Upload path of the one project the demo service is expected to know; requests for an unknown
// project spell out their own path.
constexpr const char* Reports = "/api/userreporting/projects/zorva-demo/reports";

// Builds one picture object as the upload carries it, with the PNG bytes as Base64 text. Width and
// height are not read from the PNG, so a caller must pass the size it was made with.
nlohmann::json Picture(const std::string& png, int width, int height) {
    return {{"Width", width}, {"Height", height}, {"DataBase64", TestPng::Base64(png)}};
}

// gtest builds a new fixture for each test, so each starts a service that holds no reports and
// numbers its first one 1. The client is declared after the service because its initializer asks
// the service for it; it is also destroyed before it.
struct ReportService : ::testing::Test {
    TestService service;
    std::unique_ptr<httplib::SSLClient> client = service.Client();

    // Gives back an empty result when no answer came, so callers assert on it before they read the
    // status.
    httplib::Result Upload(const std::string& body, const char* type = "application/json") {
        return client->Post(Reports, body, type);
    }
    // Checks the status and returns the body. It uses EXPECT because gtest's fatal assertions
    // cannot be used in a function that returns a value; with no answer the caller goes on with an
    // empty string.
    std::string Get(const std::string& path, int status = 200) {
        auto answer = client->Get(path);
        EXPECT_TRUE(answer) << path;
        if (!answer)
            return {};
        EXPECT_EQ(answer->status, status) << path << ": " << answer->body;
        return answer->body;
    }
};

TEST_F(ReportService, APingIsAnsweredForKnownProjectsOnly) {
    auto known = client->Post("/api/userreporting/projects/zorva-demo/ping", "\"Ping\"", "application/json");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->status, 200);
    EXPECT_EQ(known->body, "\"Pong\"");
    auto unknown = client->Post("/api/userreporting/projects/nobody/ping", "\"Ping\"", "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(unknown->body, "there is no report project \"nobody\"\n");
    // The body is an empty object, yet the expected 404 concerns the project named in the path.
    auto report = client->Post("/api/userreporting/projects/nobody/reports", "{}", "application/json");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->status, 404);
}

TEST_F(ReportService, AReportIsKeptAndShownWithItsPicturesAndFields) {
    // The two pictures differ in size, so a thumbnail served in place of the screenshot would show
    // in the byte comparisons below.
    const std::string screenshot = TestPng(12, 20).Whole();
    const std::string thumbnail = TestPng(3, 5).Whole();
    // A braced list of pairs that begin with a string becomes a JSON object, so each Name and
    // Value group needs one more level of braces to sit in an array. The summary holds markup to
    // test escaping, and Preferences is itself JSON sent as text.
    const nlohmann::json body = {
        {"ProjectIdentifier", "zorva-demo"},
        {"Summary", "<b>Map</b> & grey"},
        {"Dimensions",
         {{{"Name", "Platform.Version"}, {"Value", "Linux.0.1.0"}},
          {{"Name", "Category"}, {"Value", "Bug"}}}},
        {"Fields",
         {{{"Name", "Category"}, {"Value", "Bug"}},
          {{"Name", "Description"}, {"Value", "Floor 2 stays grey"}},
          {{"Name", "Preferences"}, {"Value", R"({"Email":"maya@mail.example","Release":"Official"})"}}}},
        {"DeviceMetadata", {{{"Name", "Platform"}, {"Value", "Linux"}}}},
        {"Thumbnail", Picture(thumbnail, 3, 5)},
        {"Screenshots", {Picture(screenshot, 12, 20)}},
    };
    auto sent = Upload(body.dump());
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 200) << sent->body;
    // The identifier is a string, not a number, and the paths requested below are built on it
    // being 1.
    EXPECT_EQ(sent->body, R"({"Identifier":"1"})");
    EXPECT_THAT(service.LogLines(),
                ::testing::Contains("Report 1 received for zorva-demo: 1 screenshots, 3 fields, " +
                                    std::to_string(body.dump().size()) + " bytes"));
    // Both the summary and the Description field contain "grey", so this one word stands for
    // either of them leaking into the log.
    for (const std::string& line : service.LogLines())
        EXPECT_THAT(line, ::testing::Not(HasSubstr("grey"))) << "what a report says stays out of the log";

    const nlohmann::json list = nlohmann::json::parse(Get("/reports.json"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["Identifier"], "1");
    EXPECT_EQ(list[0]["Summary"], "<b>Map</b> & grey");
    const nlohmann::json stored = nlohmann::json::parse(Get("/reports/1.json"));
    EXPECT_EQ(stored["ProjectIdentifier"], "zorva-demo");
    EXPECT_EQ(stored["Dimensions"], body["Dimensions"]);
    EXPECT_EQ(stored["Fields"], body["Fields"]);
    EXPECT_EQ(stored["DeviceMetadata"], body["DeviceMetadata"]);
    // The stored report gives the picture's decoded size, so it is compared with the PNG itself
    // and not with the longer Base64 text.
    EXPECT_EQ(stored["Thumbnail"]["Bytes"], thumbnail.size());
    EXPECT_EQ(stored["Screenshots"][0]["Width"], 12);
    // The time differs from run to run, so only the ending is fixed.
    EXPECT_THAT(stored["ReceivedAt"].get<std::string>(), ::testing::EndsWith("Z"));

    const std::string page = Get("/reports");
    // The summary was sent with raw markup; the page must show it as text, with the angle brackets
    // and the ampersand escaped.
    EXPECT_THAT(page, HasSubstr("&lt;b&gt;Map&lt;/b&gt; &amp; grey"));
    EXPECT_THAT(page, HasSubstr("<a href=\"/reports/1\">1</a>"));
    EXPECT_THAT(page, HasSubstr("<td>Bug</td>"));
    // This value was sent only under Dimensions, while "Bug" is in both Dimensions and Fields.
    EXPECT_THAT(page, HasSubstr("<td>Linux.0.1.0</td>"));
    const std::string report = Get("/reports/1");
    EXPECT_THAT(report, HasSubstr("<img src=\"/reports/1/screenshots/0.png\""));
    EXPECT_THAT(report, HasSubstr("<img src=\"/reports/1/thumbnail.png\""));
    EXPECT_THAT(report, HasSubstr("Floor 2 stays grey"));
    // Preferences was sent on one line. The page lays it out again with two spaces of indent and
    // escapes its quotes.
    EXPECT_THAT(report, HasSubstr("<pre>{\n  &quot;Email&quot;: &quot;maya@mail.example&quot;,"));
    EXPECT_EQ(Get("/reports/1/screenshots/0.png"), screenshot);
    EXPECT_EQ(Get("/reports/1/thumbnail.png"), thumbnail);
    // Screenshots count from 0, so with one stored, 1 is the first index without a picture.
    // Reports count from 1, so 2 is the first missing one.
    Get("/reports/1/screenshots/1.png", 404);
    Get("/reports/2", 404);
    Get("/reports/2.json", 404);
}

TEST_F(ReportService, BadReportsAreRefusedWithTheirReasonAndNothingIsKept) {
    // In order: JSON cut short, a well-formed report whose picture bytes are not a PNG, and a
    // field with a value but no name. Only the picture is a matter of media type, hence 415
    // instead of 400.
    const std::pair<std::string, int> cases[] = {
        {"{\"Summary\":", 400},
        {nlohmann::json{{"Screenshots", {Picture("\xff\xd8\xff\xe0", 4, 4)}}}.dump(), 415},
        {nlohmann::json{{"Fields", {{{"Value", "v"}}}}}.dump(), 400},
    };
    for (const auto& [body, status] : cases) {
        auto answer = Upload(body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status) << body;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "text/plain; charset=utf-8");
        EXPECT_FALSE(answer->body.empty());
    }
    auto form = Upload("Summary=x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 415);
    EXPECT_THAT(service.LogLines(), ::testing::Contains(HasSubstr("Report refused (415): ")));
    // Three bad bodies and one form were sent, and the list must still be an empty array.
    EXPECT_EQ(Get("/reports.json"), "[]");
}

TEST_F(ReportService, ReportsMayBeLargerThanOtherRequestsUpToTheirOwnLimit) {
    // A report of 3 MiB: more than any other request may carry.
    const std::string big(1u << 20, 'd');
    const nlohmann::json large = {{"Fields",
                                   {{{"Name", "A"}, {"Value", big}},
                                    {{"Name", "B"}, {"Value", big}},
                                    {{"Name", "C"}, {"Value", big}}}}};
    auto kept = Upload(large.dump());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, 200) << kept->body;

    // Larger bodies are refused from their announced length, before they are read: the client sees 413,
    // or the connection cut while it still sends.
    auto refused = [](const httplib::Result& result) { return !result || result->status == 413; };
    // 2 MiB is less than the report accepted above, so a refusal here shows that the limit depends
    // on the path.
    auto operation =
        client->Post("/api/InitialZorvaData?code=x", std::string(2u << 20, ' '), "application/json");
    // The status is read only when the check fails, and it can fail only with a result present, so
    // an empty result is never dereferenced.
    EXPECT_TRUE(refused(operation)) << operation->status; // a wrong code would get 401
    // One byte over 16 MiB: 16,777,217. It goes out on a client of its own, so what the refusal
    // before did to the first connection plays no part.
    auto tooLarge = service.Client()->Post(Reports, std::string((16u << 20) + 1, ' '), "application/json");
    EXPECT_TRUE(refused(tooLarge)) << tooLarge->status;
    EXPECT_THAT(service.LogLines(), ::testing::Contains(HasSubstr("POST /api/InitialZorvaData 413")));
    // The service goes on serving.
    EXPECT_EQ(nlohmann::json::parse(Get("/reports.json")).size(), 1u);
}

} // namespace
