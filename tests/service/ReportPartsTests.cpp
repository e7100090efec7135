// The parts of the report service without HTTP: Base64, the PNG check, the upload reader and the store.
#include "service/Base64.h"
#include "service/PngCheck.h"
#include "service/PngWriter.h"
#include "service/ReportStore.h"
#include "service/ReportUpload.h"
#include "service/RgbImage.h"
#include "tests/service/TestPngs.h"
#include "tests/service/TestService.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

using namespace Zorva;
using namespace Zorva::Testing;

namespace {

// Checks the parts an uploaded report passes through, from text and picture decoding to the checks
// on the body and the storing. Pictures are made in memory with TestPng, so one detail at a time
// can be spoiled while the rest stays valid. Tables of cases pair each input with its expected
// outcome, and for refusals also look at the reason given. The store works on a real SQLite file
// in a temporary folder, which is opened a second time with plain SQLite to count the rows that
// the store's own calls do not show.
TEST(ServiceBase64, ReadsOnlyStrictBase64) {
    // The last pair covers the two signs of the alphabet that are not letters or digits: + is 62
    // and / is 63, so the bits 111110 111111 111110 111111 regroup to the bytes fb ff bf.
    const std::pair<const char*, const char*> good[] = {
        {"", ""},        {"Zg==", "f"},          {"Zm8=", "fo"},
        {"Zm9v", "foo"}, {"Zm9vYmFy", "foobar"}, {"+/+/", "\xfb\xff\xbf"}};
    for (auto [text, bytes] : good) {
        // An empty text is valid and gives an empty result, which differs from no result at all.
        auto decoded = Service::Base64::Decode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(*decoded, bytes) << text;
    }
    // "Zh==" would give the same byte as "Zg==", but the four bits left over are 0001 and not
    // zero, so one value would have two spellings. "Zm-_" uses the URL alphabet, and " Zm9" has a
    // proper length, so only its space can make it fail.
    for (const char* bad : {"Zg=", "Zg", "Zh==", "Zm9v\n", "Z===", "====", "Zg==Zg==", "Zm-_", " Zm9"})
        EXPECT_FALSE(Service::Base64::Decode(bad)) << bad;
}

struct PngCase {
    const char* Name;
    std::string Bytes;
    bool Ok;
};

TEST(ServicePngCheck, AcceptsWholePicturesThatDecodeAndNothingElse) {
    // The arguments are width, height, bit depth, colour type and interlacing. The colour types
    // are PNG's own: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA.
    const TestPng rgb(5, 3);
    const std::string rows = rgb.Rows();
    const std::string idat = rgb.Chunk("IDAT", TestPng::Compress(rows));
    std::string badCrc = rgb.Whole();
    // From the end, IEND takes 12 bytes and the CRC before it 4, so 20 back lies in the last bytes
    // of the image data. The flipped bit no longer fits the CRC stored behind it.
    badCrc[badCrc.size() - 20] ^= 1;
    std::string badFilter = rows;
    // Each row starts with its filter type, and PNG knows 0 to 4, so 5 is the first unknown one.
    badFilter[0] = 5;
    // Kept without its chunk so that it can be cut after 5 bytes. Two IDAT chunks in a row are one
    // stream and pass; the same cut with a text chunk between them is refused, since PNG wants the
    // data chunks together.
    const std::string compressed = TestPng::Compress(rows);
    const PngCase cases[] = {
        {"written by the service", Service::PngWriter::Encode(Service::RgbImage(40, 30, {1, 2, 3})), true},
        {"RGB", rgb.Whole(), true},
        {"grey, 1 bit", TestPng(9, 4, 1, 0).Whole(), true},
        {"palette", TestPng(7, 7, 4, 3).Whole(), true},
        {"RGBA, 16 bits", TestPng(3, 3, 16, 6).Whole(), true},
        {"interlaced", TestPng(3, 5, 8, 2, true).Whole(), true},
        {"interlaced, one pixel", TestPng(1, 1, 8, 4, true).Whole(), true},
        {"data in two chunks",
         rgb.File({rgb.Chunk("IDAT", compressed.substr(0, 5)), rgb.Chunk("IDAT", compressed.substr(5))}),
         true},
        {"a text chunk before the data", rgb.File({rgb.Chunk("tEXt", "Title\0x"), idat}), true},
        {"palette missing",
         TestPng(7, 7, 4, 3).File({rgb.Chunk("IDAT", TestPng::Compress(TestPng(7, 7, 4, 3).Rows()))}), false},
        {"data a byte short", rgb.File({rgb.Chunk("IDAT", TestPng::Compress(rows.substr(1)))}), false},
        {"data a byte long", rgb.File({rgb.Chunk("IDAT", TestPng::Compress(rows + '\0'))}), false},
        {"bytes after the stream", rgb.File({rgb.Chunk("IDAT", compressed + "x")}), false},
        {"unknown filter", rgb.File({rgb.Chunk("IDAT", TestPng::Compress(badFilter))}), false},
        {"data split by a text chunk",
         rgb.File({rgb.Chunk("IDAT", compressed.substr(0, 5)), rgb.Chunk("tEXt", "a"),
                   rgb.Chunk("IDAT", compressed.substr(5))}),
         false},
        {"no data", rgb.File({}), false},
        {"a wrong CRC", badCrc, false},
        {"cut short", rgb.Whole().substr(0, 40), false},
        {"bytes after IEND", rgb.Whole() + "x", false},
        {"no IEND", rgb.Whole().substr(0, rgb.Whole().size() - 12), false},
        {"depth 3", TestPng(2, 2, 3, 0).Whole(), false},
        {"no pixels", TestPng(0, 2).Whole(), false},
        {"wider than allowed", TestPng(2049, 1, 1, 0).Whole(), false},
        {"a JPEG", "\xff\xd8\xff\xe0\x00\x10JFIF", false},
        {"nothing", "", false},
    };
    for (const PngCase& c : cases) {
        std::string why;
        auto size = Service::PngCheck::Inspect(c.Bytes, 2048, why);
        EXPECT_EQ(size.has_value(), c.Ok) << c.Name << ": " << why;
        // The reason must be empty exactly when the picture is accepted, so a refusal can't go
        // without an explanation.
        EXPECT_EQ(why.empty(), c.Ok) << c.Name;
    }
    std::string why;
    // Width and height differ, so a result with the two swapped would be noticed.
    auto size = Service::PngCheck::Inspect(TestPng(3, 5, 8, 2, true).Whole(), 2048, why);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->Width, 3);
    EXPECT_EQ(size->Height, 5);
}

TEST(ServicePngCheck, DataThatInflatesPastThePictureIsCutOffEarly) {
    // A 4 x 4 picture whose data would inflate to 20 MiB.
    const TestPng small(4, 4);
    // 20 << 20 is 20,971,520 zero bytes, which compress to a small file; the chunk is well formed
    // and only the amount of data is wrong.
    const std::string bomb =
        small.File({small.Chunk("IDAT", TestPng::Compress(std::string(20u << 20, '\0')))});
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    EXPECT_FALSE(Service::PngCheck::Inspect(bomb, 2048, why));
    EXPECT_EQ(why, "its image data does not decode");
    // The refusal alone would look the same after inflating everything. The time limit is what
    // shows that the decoder stops once it has more than the picture needs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

// The stated size is given apart from the picture, so a test can state one that does not match.
nlohmann::json Picture(const std::string& png, int width, int height) {
    return {{"Width", width}, {"Height", height}, {"DataBase64", TestPng::Base64(png)}};
}

TEST(ServiceReportUpload, ReadsTheReportTheAppWrites) {
    const std::string png = TestPng(4, 6).Whole();
    // In these brace lists, pairs that start with a text become an object, and the further braces
    // around them make the array that holds it.
    const nlohmann::json body = {
        {"ProjectIdentifier", "zorva-demo"},
        {"Summary", "Grey map"},
        {"Dimensions", {{{"Name", "Category"}, {"Value", "Bug"}}}},
        {"Fields",
         {{{"Name", "Description"}, {"Value", "Floor 2"}}, {{"Name", "Preferences"}, {"Value", "{}"}}}},
        {"DeviceMetadata", {{{"Name", "Platform"}, {"Value", "Linux"}}}},
        {"Thumbnail", Picture(png, 4, 6)},
        {"Screenshots", {Picture(png, 4, 6)}},
    };
    // The charset after the media type is allowed, and the later call with "Application/JSON"
    // shows that upper and lower case do not matter.
    auto outcome = Service::ReportUpload::Read(body.dump(), "application/json; charset=utf-8", "zorva-demo");
    ASSERT_TRUE(outcome.Report) << outcome.Status << " " << outcome.Reason;
    const Service::ReportRecord& report = *outcome.Report;
    EXPECT_EQ(report.Summary, "Grey map");
    EXPECT_EQ(report.Dimensions[0].Value, "Bug");
    ASSERT_NE(report.FieldValue("Preferences"), nullptr);
    EXPECT_EQ(*report.FieldValue("Preferences"), "{}");
    ASSERT_TRUE(report.Thumbnail);
    EXPECT_EQ(report.Thumbnail->Png, png);
    EXPECT_EQ(report.Screenshots.size(), 1u);

    // Everything but the object itself may be left out.
    auto bare = Service::ReportUpload::Read("{}", "Application/JSON", "zorva-demo");
    ASSERT_TRUE(bare.Report);
    // A report that names no project gets the one passed to Read; naming a different one is
    // refused in the next test.
    EXPECT_EQ(bare.Report->ProjectIdentifier, "zorva-demo");
    EXPECT_FALSE(bare.Report->Thumbnail);
}

// Reason is only a part of the expected message. ContentType has a default, so just the row about
// the wrong type has to give one.
struct RefusedCase {
    const char* Name;
    std::string Body;
    int Status;
    const char* Reason;
    const char* ContentType = "application/json";
};

TEST(ServiceReportUpload, RefusesWhatIsNoReportWithAClearCode) {
    const std::string png = TestPng(4, 6).Whole();
    // Makes an object with a single member. As a bare {} is accepted, a refusal can only come from
    // that member.
    auto with = [](const char* member, nlohmann::json value) {
        return nlohmann::json{{member, value}}.dump();
    };
    const std::string jpeg = "\xff\xd8\xff\xe0\x00\x10JFIF\x00";
    nlohmann::json many = nlohmann::json::array();
    // Eleven pictures are one more than the ten allowed.
    for (int i = 0; i < 11; ++i)
        many.push_back(Picture(png, 4, 6));
    // The codes fall into three groups: 400 for a wrong shape or value, 413 for too much, 415 for
    // a body or picture of the wrong type. The PNG that is too large is 2049 wide but states 2048,
    // so it passes the check of the stated size and is refused by the look into the picture
    // itself.
    const RefusedCase cases[] = {
        {"not JSON", "{\"Summary\":", 400, "must be a JSON object"},
        {"an array", "[]", 400, "must be a JSON object"},
        {"not sent as JSON", "{}", 415, "application/json", "text/plain"},
        {"a number for the summary", with("Summary", 5), 400, "\"Summary\" must be a text"},
        {"another project", with("ProjectIdentifier", "other"), 400, "another project"},
        {"dimensions not a list", with("Dimensions", nlohmann::json::object()), 400,
         "\"Dimensions\" must be an array"},
        {"a field without a name", with("Fields", {{{"Value", "v"}}}), 400,
         "\"Fields[0].Name\" must not be empty"},
        {"a field that is no object", with("Fields", nlohmann::json::array({"v"})), 400,
         "\"Fields[0]\" must be an object"},
        {"a value that is no text", with("DeviceMetadata", {{{"Name", "n"}, {"Value", 1}}}), 400,
         "\"DeviceMetadata[0].Value\" must be a text"},
        {"a summary too long", with("Summary", std::string(4097, 's')), 413, "longer than 4096 bytes"},
        {"too many screenshots", with("Screenshots", many), 413, "more than 10 items"},
        {"a picture without size", with("Thumbnail", {{"DataBase64", TestPng::Base64(png)}}), 400,
         "\"Thumbnail.Width\" must be a whole number from 1 to 2048"},
        {"a picture that is no Base64",
         with("Thumbnail", {{"Width", 4}, {"Height", 6}, {"DataBase64", "%%%%"}}), 400,
         "\"Thumbnail.DataBase64\" is not Base64"},
        {"a JPEG", with("Screenshots", nlohmann::json::array({Picture(jpeg, 4, 6)})), 415,
         "\"Screenshots[0]\" is not a PNG picture: it does not start as a PNG file"},
        {"a PNG cut short",
         with("Screenshots", nlohmann::json::array({Picture(png.substr(0, png.size() - 20), 4, 6)})), 415,
         "is not a PNG picture"},
        {"a PNG of another size", with("Thumbnail", Picture(png, 6, 4)), 400,
         "is 4 x 6, not the size it states"},
        {"a PNG too large", with("Thumbnail", Picture(TestPng(2049, 1, 1, 0).Whole(), 2048, 1)), 415,
         "larger than 2048 x 2048"},
    };
    for (const RefusedCase& c : cases) {
        auto outcome = Service::ReportUpload::Read(c.Body, c.ContentType, "zorva-demo");
        EXPECT_FALSE(outcome.Report) << c.Name;
        EXPECT_EQ(outcome.Status, c.Status) << c.Name << ": " << outcome.Reason;
        EXPECT_NE(outcome.Reason.find(c.Reason), std::string::npos) << c.Name << ": " << outcome.Reason;
    }
    // Spaces alone are no JSON object and would give 400, so 413 shows that the length is checked
    // before the body is parsed.
    auto huge = Service::ReportUpload::Read(std::string(Service::ReportUpload::MaxBodyBytes + 1, ' '),
                                            "application/json", "zorva-demo");
    EXPECT_EQ(huge.Status, 413);
}

TEST(ServiceReportStore, KeepsTheNewestReportsWithTheirRows) {
    const auto dir = TestService::MakeTempDir();
    const auto file = dir / "reports.db";
    std::string error;
    {
        // The store lives only in this block, so it has let go of the file before the rows are
        // counted below.
        auto store = Service::ReportStore::Open(file, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->ApplySeed({{"zorva-demo", "Demo"}}, error)) << error;
        // The second seed adds the new project but does not write over the name of the one already
        // there.
        ASSERT_TRUE(store->ApplySeed({{"zorva-demo", "Renamed"}, {"other", "Other"}}, error)) << error;
        EXPECT_EQ(store->FindProject("zorva-demo")->Name, "Demo"); // stored rows stay as they are
        EXPECT_TRUE(store->FindProject("other"));
        EXPECT_FALSE(store->FindProject("none"));

        Service::ReportRecord report;
        report.ProjectIdentifier = "zorva-demo";
        report.Dimensions = {{"Category", "Bug"}};
        report.Fields = {{"Description", "d"}};
        report.Screenshots = {{2, 2, "png"}};
        report.Thumbnail = Service::ReportPicture{1, 1, "thumb"};
        // Goes two past the limit. The newest kept is report 102, so the limit is 100, and with 1
        // and 2 dropped the oldest kept is 3.
        for (int i = 1; i <= Service::ReportStore::MaximumReports + 2; ++i) {
            report.Summary = "report " + std::to_string(i);
            report.ReceivedAt = 1000 + i;
            // Add gives back the new report's number; in a fresh file these run from 1, in step
            // with i.
            ASSERT_EQ(store->Add(report, error), i) << error;
        }
        // Asks for more than can be there, so the limit of the store and not that of the call sets
        // the size.
        auto latest = store->Latest(500);
        ASSERT_EQ(latest.size(), size_t(Service::ReportStore::MaximumReports));
        EXPECT_EQ(latest.front().Summary, "report 102");
        EXPECT_EQ(latest.front().Dimensions[0].Value, "Bug");
        EXPECT_EQ(latest.back().Id, 3);
        EXPECT_FALSE(store->Find(2));
        auto newest = store->Find(102);
        ASSERT_TRUE(newest);
        EXPECT_EQ(newest->ReceivedAt, 1102);
        EXPECT_EQ(newest->Fields[0].Value, "d");
        EXPECT_EQ(newest->Screenshots[0].Png, "png");
        ASSERT_TRUE(newest->Thumbnail);
        EXPECT_EQ(newest->Thumbnail->Png, "thumb");
    }
    // The rows of the reports that went, went with them.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A table name can't be bound as a parameter in SQLite, so it is joined into the text; the
    // callers below pass fixed names.
    auto count = [db](const char* table) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT COUNT(*) FROM ") + table).c_str(), -1, &s, nullptr);
        sqlite3_step(s);
        const int n = sqlite3_column_int(s, 0);
        // Has to come before the close, which SQLite refuses while a statement is still open.
        sqlite3_finalize(s);
        return n;
    };
    // Each report has one dimension and one field, and one screenshot and one thumbnail, so 100
    // reports leave 200 rows in each table. Rows left behind by the two dropped reports would make
    // it 204.
    EXPECT_EQ(count("report_values"), 2 * Service::ReportStore::MaximumReports);
    EXPECT_EQ(count("report_pictures"), 2 * Service::ReportStore::MaximumReports);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

} // namespace
