/*
 * Drives a running test service over HTTP and checks what a client sees: status codes, content
 * types and page bodies. Each test starts its own service and takes a client from it. The page
 * test first asks the service for its settings and then follows the links found there, so it also
 * covers the agreement between the settings and the routes.
 */
#include "tests/service/TestPng.h"
#include "tests/service/TestService.h"

#include <cstring>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <set>

namespace Zorva::Testing {
namespace {

TEST(ServiceRoutes, ServiceKeyOperationsCheckTheKeyBeforeAnythingElse) {
    TestService service;
    const std::string key = service.Demo().ServiceKey;
    struct Case {
        const char* Name;
        std::string Path;
        int Status;
    };
    // A missing or wrong key gives 401, and the initial access code does not stand in for the
    // service key. Unknown operations and paths give 404. The escaped row sends the same key
    // percent-encoded, which must be accepted as well.
    const Case cases[] = {
        // Not served yet, but only a caller with the key learns that.
        {"right key", "/api/GetEngagementApps?code=" + key, 404},
        {"right key, escaped", "/api/GetEngagementApps?code=" + httplib::detail::encode_query_param(key),
         404},
        {"no key", "/api/GetEngagementApps", 401},
        {"wrong key", "/api/GetEngagementApps?code=nope", 401},
        {"initial code instead", "/api/GetEngagementApps?code=" + service.Demo().InitialAccessCode, 401},
        {"unknown operation", "/api/NoSuchOperation?code=" + key, 404},
        {"unknown path", "/nothing/here", 404},
    };
    auto client = service.Client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto result = client->Post(c.Path, "{\"Email\":\"a@b.example\"}", "application/json");
        // The result is empty when no response arrived, so it has to be checked before it is
        // dereferenced.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.Status);
        // Refusals carry no body, so the status is all the caller learns.
        EXPECT_EQ(result->body, "");
    }
    // Tour definitions are read with a GET that carries no code.
    auto tours = client->Get("/api/GetTourData/?appId=101");
    ASSERT_TRUE(tours);
    EXPECT_EQ(tours->status, 200);
    // The operation exists for POST only, so even the right key gets 405 with a GET.
    auto wrongMethod = client->Get("/api/GetEngagementApps?code=" + key);
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);
}

TEST(ServiceRoutes, FloorMapsArePngPictures) {
    TestService service;
    auto client = service.Client();
    std::set<std::string> pictures;
    for (int floor = 1; floor <= 3; ++floor) {
        SCOPED_TRACE(floor);
        auto result = client->Get("/media/floor" + std::to_string(floor) + ".png");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), "image/png");
        DecodedPng png;
        ASSERT_TRUE(DecodePng(result->body, png));
        EXPECT_GE(png.Width, 600u);
        EXPECT_GE(png.Height, 400u);
        // A drawing, not a blank: walls, rooms of several kinds and text.
        std::set<std::uint32_t> colours;
        // Each decoded row is one filter byte followed by three bytes per pixel. A picture 600
        // pixels wide therefore has rows of 1801 bytes.
        const std::size_t stride = png.Width * 3 + 1;
        for (std::size_t row = 0; row < png.Height; row += 7) {
            // Filter 0 means the row holds plain colour values. With another filter the bytes
            // would be differences from neighbouring pixels, and the colour count below would mean
            // nothing.
            EXPECT_EQ(png.Pixels[row * stride], 0) << "filter of row " << row;
            for (std::size_t x = 0; x < png.Width; x += 5) {
                // The added 1 skips the filter byte. At width 600, pixel 5 of row 7 starts at 7 *
                // 1801 + 1 + 15 = 12623.
                const char* p = &png.Pixels[row * stride + 1 + x * 3];
                // The bytes go through an unsigned type first, because a negative char would be
                // sign-extended and spill into the other colours.
                colours.insert(std::uint32_t(std::uint8_t(p[0])) << 16 |
                               std::uint32_t(std::uint8_t(p[1])) << 8 | std::uint8_t(p[2]));
            }
        }
        EXPECT_GE(colours.size(), 5u);
        pictures.insert(result->body);
    }
    // Identical pictures would collapse into one entry of the set, so three entries prove three
    // different maps.
    EXPECT_EQ(pictures.size(), 3u) << "every floor has its own map";
    auto missing = client->Get("/media/floor4.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST(ServiceRoutes, SiteLinksServePagesThatEscapeWhatTheyShow) {
    TestService service;
    auto client = service.Client();
    auto settings = client->Post("/api/InitialZorvaData?code=" + service.Demo().InitialAccessCode,
                                 R"({"Email":"NotRegisteredYet","Version":"1 A-1","AppClientId":46})",
                                 "application/json");
    ASSERT_TRUE(settings);
    const auto dictionary = nlohmann::json::parse(settings->body);
    const std::string prefix = service.BaseUrl();
    for (const char* key : {"BecomeAMemberUrl", "MembershipBenefitsUrl", "LoginToOnlineStoreUrl",
                            "MobileLoginHelp", "SharedTicketReceiptUrl"}) {
        SCOPED_TRACE(key);
        // A missing key yields an empty string, which fails the prefix check below with the key
        // named in the trace instead of throwing.
        const std::string url = dictionary.value(key, "");
        // Searching backwards from position 0 can only match at the start, so this tests that the
        // link begins with the service's own address. Only then may the prefix be cut off to get
        // the path the client needs.
        ASSERT_EQ(url.rfind(prefix, 0), 0u);
        auto page = client->Get(url.substr(prefix.size()));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
        EXPECT_NE(page->body.find(service.Demo().Name), std::string::npos);
    }
    const std::string receiptPath = dictionary.value("SharedTicketReceiptUrl", "").substr(prefix.size());
    // The query value decodes to a script tag followed by 7. The page must show it as text, which
    // is why the escaped form is looked for as well as the absence of the raw tag.
    auto receipt = client->Get(receiptPath + "?TicketIds=%3Cscript%3E7");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->body.find("<script>"), std::string::npos);
    EXPECT_NE(receipt->body.find("&lt;script&gt;7"), std::string::npos);

    // Both tokens begin with the same marker, so a single search of the page covers the two of
    // them.
    auto store = client->Get(dictionary.value("LoginToOnlineStoreUrl", "").substr(prefix.size()) +
                             "?inapp=1&AccountToken=secret-account-token&ZorvaToken=secret-app-token");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->body.find("secret-"), std::string::npos) << "tokens are never shown";
}

} // namespace
} // namespace Zorva::Testing
