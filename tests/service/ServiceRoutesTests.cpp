#include "tests/service/TestService.h"

#include <cstring>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <set>
#include <zlib.h>

namespace Zorva::Testing {
namespace {

std::uint32_t ReadUint32(const std::string& data, std::size_t at) {
    return (std::uint32_t(std::uint8_t(data[at])) << 24) | (std::uint32_t(std::uint8_t(data[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(data[at + 2])) << 8) | std::uint32_t(std::uint8_t(data[at + 3]));
}

struct DecodedPng {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::string Pixels; // filter byte + RGB per row
};

// Walks the chunks, checks every CRC, and inflates the picture data.
::testing::AssertionResult DecodePng(const std::string& png, DecodedPng& out) {
    if (png.size() < 8 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) {
        return ::testing::AssertionFailure() << "no PNG signature";
    }
    std::string idat;
    bool ended = false;
    for (std::size_t at = 8; at + 12 <= png.size() && !ended;) {
        const std::uint32_t length = ReadUint32(png, at);
        const std::string type = png.substr(at + 4, 4);
        if (at + 12 + length > png.size()) {
            return ::testing::AssertionFailure() << "chunk " << type << " runs past the end";
        }
        const auto* start = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        if (crc32(0, start, length + 4) != ReadUint32(png, at + 8 + length)) {
            return ::testing::AssertionFailure() << "bad CRC in " << type;
        }
        if (type == "IHDR") {
            out.Width = ReadUint32(png, at + 8);
            out.Height = ReadUint32(png, at + 12);
            if (png[at + 16] != 8 || png[at + 17] != 2) {
                return ::testing::AssertionFailure() << "not 8-bit RGB";
            }
        } else if (type == "IDAT") {
            idat += png.substr(at + 8, length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || out.Width == 0 || out.Height == 0) {
        return ::testing::AssertionFailure() << "incomplete PNG";
    }
    uLongf size = (out.Width * 3 + 1) * out.Height;
    out.Pixels.assign(size, '\0');
    if (uncompress(reinterpret_cast<Bytef*>(out.Pixels.data()), &size,
                   reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size())) != Z_OK ||
        size != out.Pixels.size()) {
        return ::testing::AssertionFailure() << "picture data does not inflate to its size";
    }
    return ::testing::AssertionSuccess();
}

TEST(ServiceRoutes, ServiceKeyOperationsCheckTheKeyBeforeAnythingElse) {
    TestService service;
    const std::string key = service.Demo().ServiceKey;
    struct Case {
        const char* Name;
        std::string Path;
        int Status;
    };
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
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.Status);
        EXPECT_EQ(result->body, "");
    }
    // Tour definitions are read with a GET that carries no code.
    auto tours = client->Get("/api/GetTourData/?appId=101");
    ASSERT_TRUE(tours);
    EXPECT_EQ(tours->status, 404);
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
        const std::size_t stride = png.Width * 3 + 1;
        for (std::size_t row = 0; row < png.Height; row += 7) {
            EXPECT_EQ(png.Pixels[row * stride], 0) << "filter of row " << row;
            for (std::size_t x = 0; x < png.Width; x += 5) {
                const char* p = &png.Pixels[row * stride + 1 + x * 3];
                colours.insert(std::uint32_t(std::uint8_t(p[0])) << 16 |
                               std::uint32_t(std::uint8_t(p[1])) << 8 | std::uint8_t(p[2]));
            }
        }
        EXPECT_GE(colours.size(), 5u);
        pictures.insert(result->body);
    }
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
        const std::string url = dictionary.value(key, "");
        ASSERT_EQ(url.rfind(prefix, 0), 0u);
        auto page = client->Get(url.substr(prefix.size()));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
        EXPECT_NE(page->body.find(service.Demo().Name), std::string::npos);
    }
    const std::string receiptPath = dictionary.value("SharedTicketReceiptUrl", "").substr(prefix.size());
    auto receipt = client->Get(receiptPath + "?TicketIds=%3Cscript%3E7");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->body.find("<script>"), std::string::npos);
    EXPECT_NE(receipt->body.find("&lt;script&gt;7"), std::string::npos);

    auto store = client->Get(dictionary.value("LoginToOnlineStoreUrl", "").substr(prefix.size()) +
                             "?inapp=1&AccountToken=secret-account-token&ZorvaToken=secret-app-token");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->body.find("secret-"), std::string::npos) << "tokens are never shown";
}

} // namespace
} // namespace Zorva::Testing
