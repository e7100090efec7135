// The barcode encoder of the desktop: pictures a scanner other than the one the app uses reads
// (zbarimg), the quiet zone, and the texts a symbology cannot hold.
#include "platform/base/Log.h"
#include "platform/desktop/barcode/ZxingBarcodeEncoder.h"
#include "platform/engine/Runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Zorva;

namespace {

struct BarcodeEncoderTest : ::testing::Test {
    Runtime runtime;
    ZxingBarcodeEncoder encoder{runtime};
    LogCapture log;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zorva-barcodes-" + std::to_string(getpid()));

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Asks for a barcode and steps frames until it arrives.
    PicturePtr Encode(const BarcodeRequest& request) {
        std::optional<PicturePtr> answer;
        std::thread::id deliveredOn;
        encoder.Encode(request, [&](PicturePtr picture) {
            answer = std::move(picture);
            deliveredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(answer) << "answered inside Encode";
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            runtime.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(answer) << "no answer";
        EXPECT_EQ(deliveredOn, std::this_thread::get_id()) << "answered on another thread";
        return answer ? *answer : nullptr;
    }

    std::filesystem::path SavePng(const Picture& picture, const std::string& name) {
        std::filesystem::path path = dir / name;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(picture.Pixels().data()), picture.Width(), picture.Height(), 32,
            picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return path;
    }

    // What zbarimg reads off the file: its text, or empty when it finds no symbol.
    static std::string Scan(const std::filesystem::path& png) {
        std::string command = "zbarimg -q --raw '" + png.string() + "' 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        if (!pipe)
            return "";
        std::string out;
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
            out.append(buffer, n);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    static bool IsWhite(const Picture& p, int x, int y) {
        const uint8_t* px = p.Pixels().data() + (size_t(y) * size_t(p.Width()) + size_t(x)) * 4;
        return px[0] == 255 && px[1] == 255 && px[2] == 255 && px[3] == 255;
    }
    static bool IsBlack(const Picture& p, int x, int y) {
        const uint8_t* px = p.Pixels().data() + (size_t(y) * size_t(p.Width()) + size_t(x)) * 4;
        return px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 255;
    }
};

TEST_F(BarcodeEncoderTest, ZbarReadsWhatItDraws) {
    ASSERT_EQ(std::system("command -v zbarimg >/dev/null"), 0)
        << "zbarimg is missing (scripts/setup installs it)";
    struct Case {
        BarcodeSymbology Symbology;
        std::string Text;
        int Width, Height;
    };
    const Case cases[] = {
        {BarcodeSymbology::Code128, "1234567890ABC", 512, 256},
        {BarcodeSymbology::Code128, "ZRV-2025-000042/a", 512, 256},
        // Asked smaller than the code: the picture grows to one pixel a module and still reads.
        {BarcodeSymbology::Code128, "TICKET-0000000000000000000042", 100, 60},
        {BarcodeSymbology::QrCode, "https://localhost:47443/tickets?id=42", 512, 512},
        {BarcodeSymbology::QrCode, "Zürich, Museo del Prado", 300, 200},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        PicturePtr picture = Encode({c.Text, c.Width, c.Height, c.Symbology});
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(picture->Width(), c.Width);
        EXPECT_GE(picture->Height(), c.Height);
        EXPECT_EQ(Scan(SavePng(*picture, "code" + std::to_string(i++) + ".png")), c.Text);
    }
}

TEST_F(BarcodeEncoderTest, BlackOnWhiteWithAQuietZone) {
    PicturePtr code = Encode({"1234567890ABC", 512, 256, BarcodeSymbology::Code128});
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->Width(), 512);
    EXPECT_EQ(code->Height(), 256);
    // 13 characters: start, 6 pairs in code set C, 1 letter... at most 200 modules: at least 2 pixels
    // a module, so the 10-module quiet zone is at least 20 pixels of white on each side.
    int first = -1, last = -1, other = 0;
    for (int x = 0; x < code->Width(); ++x) {
        for (int y = 0; y < code->Height(); ++y)
            other += IsWhite(*code, x, y) || IsBlack(*code, x, y) ? 0 : 1;
        if (IsBlack(*code, x, code->Height() / 2)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    EXPECT_EQ(other, 0);
    EXPECT_GE(first, 20);
    EXPECT_LE(last, code->Width() - 1 - 20);
    // Bars run the whole height.
    EXPECT_TRUE(IsBlack(*code, first, 0));
    EXPECT_TRUE(IsBlack(*code, first, code->Height() - 1));

    PicturePtr qr = Encode({"ZRV", 256, 256, BarcodeSymbology::QrCode});
    ASSERT_NE(qr, nullptr);
    // Version 1 (21 modules) and 4 of quiet zone all round in 256 pixels: 8 pixels a module.
    for (int edge = 0; edge < 4 * 8; ++edge) {
        EXPECT_TRUE(IsWhite(*qr, edge, 128));
        EXPECT_TRUE(IsWhite(*qr, 128, edge));
    }
    EXPECT_TRUE(IsBlack(*qr, 128 - 21 * 4 + 1, 128 - 21 * 4 + 1)); // the corner of a finder pattern
}

TEST_F(BarcodeEncoderTest, TextsTheSymbologyCannotHoldGiveNoPictureAndALogLine) {
    struct Case {
        BarcodeSymbology Symbology;
        std::string Text;
        const char* Line;
    };
    const Case cases[] = {
        {BarcodeSymbology::Code128, "Zürich-42", "Barcode not made: Code 128 holds ASCII letters only"},
        {BarcodeSymbology::Code128, "", "Barcode not made: Code 128 of an empty text"},
        {BarcodeSymbology::Code128, std::string(81, '7'),
         "Barcode not made: Code 128 holds at most 80 characters"},
        {BarcodeSymbology::QrCode, std::string(8000, 'x'),
         "Barcode not made: QR code cannot hold a text of 8000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        log.Clear();
        EXPECT_EQ(Encode({c.Text, 512, 256, c.Symbology}), nullptr);
        EXPECT_TRUE(log.Contains(c.Line));
        if (!c.Text.empty()) {
            EXPECT_FALSE(log.Contains(c.Text.substr(0, 6))) << "the text was logged";
        }
    }
    log.Clear();
    EXPECT_EQ(Encode({"42", 0, 256, BarcodeSymbology::Code128}), nullptr);
    EXPECT_TRUE(log.Contains("Barcode not made: a picture of 0x256 pixels"));
}

// The same barcode asked for twice while the first is still shown is one picture; another text,
// size or symbology, or the same once nothing holds the first, is drawn anew.
TEST_F(BarcodeEncoderTest, ASecondAskForAHeldBarcodeSharesItsPicture) {
    const BarcodeRequest card{"MEM-000417", 512, 256, BarcodeSymbology::Code128};
    PicturePtr first = Encode(card);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Encode(card), first);
    for (const BarcodeRequest& other : {BarcodeRequest{"MEM-000418", 512, 256, BarcodeSymbology::Code128},
                                        BarcodeRequest{"MEM-000417", 600, 256, BarcodeSymbology::Code128},
                                        BarcodeRequest{"MEM-000417", 512, 300, BarcodeSymbology::Code128},
                                        BarcodeRequest{"MEM-000417", 512, 256, BarcodeSymbology::QrCode}}) {
        SCOPED_TRACE(other.Text + " " + std::to_string(other.Width) + "x" + std::to_string(other.Height));
        PicturePtr picture = Encode(other);
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture, first);
    }
    std::vector<std::uint8_t> pixels = first->Pixels();
    first.reset();
    PicturePtr again = Encode(card);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Pixels(), pixels);
}

TEST_F(BarcodeEncoderTest, AnOwnerThatIsGoneHearsNothing) {
    auto owner = std::make_shared<LifeToken>();
    int calls = 0;
    encoder.Encode(
        {"42", 512, 256, BarcodeSymbology::Code128}, [&](PicturePtr) { ++calls; }, owner);
    owner->Alive = false;
    PicturePtr later = Encode({"43", 512, 256, BarcodeSymbology::Code128}); // after the first, in order
    EXPECT_NE(later, nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(encoder.PendingCount(), 0u);
}

} // namespace
