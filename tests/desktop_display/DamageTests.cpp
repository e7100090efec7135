// Drawing only what changed gives, after every kind of change, the very pixels of a whole drawing
// of the same state; and a small change draws a small area.
#include "platform/desktop/display/Display.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/desktop_display/FramePair.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Zorva;
using Zorva::Testing::FramePair;

namespace {

constexpr double Frame = 1.0 / 60.0;

// A picture with a pattern of colours; translucent ones have pixels of every alpha.
PicturePtr Pattern(int width, int height, bool opaque) {
    auto picture = std::make_shared<Picture>(width, height);
    auto& px = picture->MutablePixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are packed without padding, four bytes a pixel, so the pixel at (x, y) starts
            // at (y * width + x) * 4.
            std::uint8_t* p = px.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            // Runs from 0 at the left edge to 255 at the right: at width 37 the last column gives
            // 36 * 255 / 36. The max keeps a picture one pixel wide from dividing by zero; the
            // next line does the same for height.
            p[0] = std::uint8_t(x * 255 / std::max(1, width - 1));
            p[1] = std::uint8_t(y * 255 / std::max(1, height - 1));
            // Wraps round at 256, so neighbouring pixels differ in blue by 7 across or 13 down. A
            // picture drawn a pixel off then shows up in the comparison.
            p[2] = std::uint8_t((x * 7 + y * 13) % 256);
            // Alpha rises along the diagonal, from 0 in the first pixel to 255 in the last: for 20
            // by 10 the last is (19 + 9) * 255 / 28.
            p[3] = opaque ? 255 : std::uint8_t((x + y) * 255 / std::max(1, width + height - 2));
        }
    }
    return picture;
}

// One step of a walk. Steps share the fixture's objects and build on one another, so the order of
// a list is part of the test; Name only labels a failure.
struct Change {
    std::string Name;
    std::function<void()> Apply;
};

// A screen with one of each thing the display draws: fills, rounded cards, scaled pictures
// (opaque and not), wrapped and overflowing texts, a caret, a mask, a faded group, a turned
// picture, a column, and a second canvas above.
class DamageDrawing : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    // Builds the screen anew for each test and size. The display comes first, so that every layout
    // measures with real fonts; its own 540 by 960 has no bearing on the sizes tested, which each
    // test gives to its FramePair.
    void SetUp() override {
        _fonts = Display::Create(DisplayKind::Headless, 540, 960); // the fonts layout measures with
        ASSERT_TRUE(_fonts);
        Scene& scene = *runtime.Scenes().GetActiveScene();
        auto& root = Ui::MakeCanvas(scene, "Main").Owner();
        Ui::MakeImage(Ui::MakeFill(root, "Background"), Color::FromHex(0xF4F1EA));
        auto& gradient = Ui::MakeObject(root, "Gradient", {0.5f, 0}, {0, 450}, {1080, 900});
        Ui::MakeImage(gradient, Color::White()).SetSprite(Pattern(4, 64, true));

        card = &Ui::MakeObject(root, "Card", {0.5f, 0.5f}, {0, 300}, {760, 520});
        cardFace = &Ui::MakeImage(*card, Color::White(), 48);
        title = &Ui::MakeText(Ui::MakeFill(*card, "Title", 40), "Hello", 56, Color::Black(),
                              TextAlignment::UpperLeft);
        icon = &Ui::MakeObject(*card, "Icon", {1, 0}, {-100, 100}, {120, 120});
        iconImage = &Ui::MakeImage(*icon, Color::White());
        iconImage->SetSprite(Pattern(37, 53, true));
        auto& glass = Ui::MakeObject(*card, "Glass", {0, 0}, {110, 90}, {141, 101});
        glassImage = &Ui::MakeImage(glass, Color::White());
        glassImage->SetSprite(Pattern(20, 10, false));

        auto& badge = Ui::MakeObject(root, "Badge", {0.5f, 0.5f}, {-300, -60}, {200, 60});
        overflowing = &Ui::MakeText(badge, "A line far wider than its box", 40, Color::FromHex(0x203040));
        // Without wrapping the line runs out of its 200 wide box, so the pixels to draw again
        // can't be taken from the box alone.
        overflowing->SetWrap(false);

        window = &Ui::MakeObject(root, "Window", {0.5f, 0.5f}, {0, -380}, {600, 300});
        Ui::MakeImage(*window, Color::FromHex(0xDDE3F0), 24);
        // The content is 600 high in a window 300 high, so the mask always has something to cut
        // while it is enabled.
        mask = &window->AddComponent<RectMask>();
        content = &Ui::MakeObject(*window, "Content", {0.5f, 0.5f}, {0, 0}, {560, 600});
        for (int i = 0; i < 4; ++i) {
            // Rows are 120 high and 140 apart, which leaves gaps of 20 where the window shows
            // through. Their alpha climbs from 0.3 to 0.9, so what lies beneath counts in every
            // row.
            auto& row = Ui::MakeObject(*content, "Row" + std::to_string(i), {0.5f, 1}, {0, -20.0f - 140 * i},
                                       {520, 120});
            Ui::MakeImage(row, Color::FromHex(0x3B6CF6).WithAlpha(0.3f + 0.2f * i), 30);
            Ui::MakeText(Ui::MakeFill(row, "Label", 20), "Row " + std::to_string(i), 44);
        }

        fader = &Ui::MakeObject(root, "Fader", {0, 0}, {260, 200}, {400, 160});
        group = &fader->AddComponent<CanvasGroup>();
        Ui::MakeImage(*fader, Color::FromHex(0x1C2550), 80);
        Ui::MakeText(Ui::MakeFill(*fader, "Words", 20), "Faded", 50, Color::White(),
                     TextAlignment::MiddleCenter);

        spinner = &Ui::MakeObject(root, "Spinner", {1, 0}, {-160, 160}, {150, 90});
        Ui::MakeImage(*spinner, Color::White()).SetSprite(Pattern(30, 18, false));

        auto& field = Ui::MakeObject(root, "Field", {0, 1}, {300, -120}, {500, 90});
        caretText = &Ui::MakeText(field, "maya", 48);

        column = &Ui::MakeObject(root, "Column", {1, 1}, {-150, -400}, {220, 500});
        Ui::MakeColumn(*column, 10);
        for (int i = 0; i < 3; ++i) {
            auto& item = column->CreateChild("Item" + std::to_string(i));
            // Only the height is asked for, as the column places its items. A change to one child
            // can therefore move its siblings, which nobody touched directly.
            Ui::LayoutOf(item).SetPreferredHeight(80);
            Ui::MakeImage(item, Color::FromHex(0xE2475C).WithAlpha(1 - 0.3f * i), 12);
        }

        overlay = &Ui::MakeCanvas(scene, "Overlay", 10).Owner();
        // Half transparent over the whole canvas: blended a second time onto kept pixels it would
        // darken them, so a change beneath it has to be drawn again from the bottom up.
        Ui::MakeImage(Ui::MakeFill(*overlay, "Scrim"), Color::Black().WithAlpha(0.5f));
        dialog = &Ui::MakeObject(*overlay, "Dialog", {0.5f, 0.5f}, {0, 100}, {700, 300});
        Ui::MakeImage(*dialog, Color::White(), 40);
        Ui::MakeText(Ui::MakeFill(*dialog, "Message", 30), "Are you sure?", 52);
        // Starts hidden, so the earlier changes are seen without the scrim. The walk shows it near
        // its end.
        overlay->SetActive(false);

        runtime.Step(Frame);
    }

    // Applies each change in turn, and after each compares the kept frame with a whole drawing.
    void Walk(FramePair& pair, const std::vector<Change>& changes) {
        for (const Change& change : changes) {
            change.Apply();
            // The order matters: the step settles the change, DrawChanges updates the kept frame,
            // and only then can Differences compare it with the state as it stands now. The result
            // of DrawChanges is not checked, since a change such as moving an invisible group may
            // draw nothing.
            runtime.Step(Frame);
            pair.DrawChanges();
            // A failure doesn't stop the walk, and wrong pixels stay in the kept frame until
            // something draws over them. The first name reported is the one to look into; later
            // ones may only repeat it.
            EXPECT_EQ(pair.Differences(), "") << "after: " << change.Name;
        }
    }

    // Kept for the whole test, because layout measures with the display's fonts only while the
    // display exists. Declared before the runtime, it is destroyed after it.
    std::unique_ptr<Display> _fonts;
    Runtime runtime;
    // This and the pointers below are handles into the runtime's scene and own nothing.
    GameObject* card = nullptr;
    Image* cardFace = nullptr;
    Text* title = nullptr;
    GameObject* icon = nullptr;
    Image* iconImage = nullptr;
    Image* glassImage = nullptr;
    Text* overflowing = nullptr;
    GameObject* window = nullptr;
    RectMask* mask = nullptr;
    GameObject* content = nullptr;
    // The walk destroys this object, and the group on it, in its last step but one; neither may be
    // used after that.
    GameObject* fader = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* spinner = nullptr;
    Text* caretText = nullptr;
    GameObject* column = nullptr;
    GameObject* overlay = nullptr;
    GameObject* dialog = nullptr;
};

// All changes run on one pair without a fresh start, so each is drawn over whatever the earlier
// ones left behind.
TEST_P(DamageDrawing, EveryKindOfChangeEndsAsAWholeDrawingWould) {
    auto [width, height] = GetParam();
    FramePair pair(width, height);
    pair.DrawChanges();
    ASSERT_TRUE(pair.LastDrawing().IsWhole); // the first drawing knows nothing of the target
    ASSERT_EQ(pair.Differences(), "");

    Walk(pair,
         {
             {"a longer title that wraps", [&] { title->SetText("Hello there, and welcome to the museum"); }},
             {"a shorter title", [&] { title->SetText("Hi"); }},
             {"an empty title", [&] { title->SetText(""); }},
             {"the title back, in colour",
              [&] {
                  // Two changes to one text within a single step, which have to end in one correct
                  // drawing.
                  title->SetText("Hello");
                  title->SetColor(Color::FromHex(0xB257FF));
              }},
             {"the title aligned right", [&] { title->SetAlignment(TextAlignment::LowerRight); }},
             {"an overflowing text changed", [&] { overflowing->SetText("Short"); }},
             {"an overflowing text grown",
              [&] { overflowing->SetText("Now even longer than it was before"); }},
             {"the caret shown", [&] { caretText->SetShowCaret(true); }},
             {"text typed before the caret", [&] { caretText->SetText("maya.okafor"); }},
             {"the card moved",
              [&] {
                  // The old and new places overlap, and the title, icon and glass move along
                  // though only the card was touched.
                  card->Transform().SetAnchoredPosition({40, 260});
              }},
             {"the card resized",
              [&] {
                  // The icon is anchored to a corner of the card, so it moves when only the card's
                  // size is set.
                  card->Transform().SetSizeDelta({700, 600});
              }},
             {"the card's face recoloured", [&] { cardFace->SetColor(Color::FromHex(0xFFD04A)); }},
             {"the card's corners changed", [&] { cardFace->SetCornerRadius(13); }},
             {"a picture hidden", [&] { icon->SetActive(false); }},
             {"the picture shown", [&] { icon->SetActive(true); }},
             {"an opaque picture made translucent",
              [&] { iconImage->SetColor(Color::White().WithAlpha(0.5f)); }},
             {"the picture opaque again, tinted", [&] { iconImage->SetColor(Color::FromHex(0x80C0FF)); }},
             {"another picture in its place", [&] { iconImage->SetSprite(Pattern(64, 64, false)); }},
             {"the picture keeping its aspect", [&] { iconImage->SetPreserveAspect(true); }},
             {"a translucent picture stretched",
              [&] {
                  // Wider but lower than the 141 by 101 before, so neither the old nor the new
                  // area contains the other and both must be drawn again.
                  glassImage->Owner().Transform().SetSizeDelta({333, 77});
              }},
             {"a group faded", [&] { group->SetAlpha(0.5f); }},
             {"the group faded out", [&] { group->SetAlpha(0); }},
             {"the group moved while invisible",
              [&] {
                  // Shows nothing at alpha 0, but the new place has to be remembered: the next
                  // change makes the group visible there, not where it was last seen.
                  fader->Transform().SetAnchoredPosition({300, 260});
              }},
             {"the group back", [&] { group->SetAlpha(1); }},
             {"a masked list scrolled",
              [&] {
                  content->Transform().SetAnchoredPosition({0, 170});
              }},
             {"scrolled past its window",
              [&] {
                  // Measured from the window's centre, the content now spans x -580 to -20 and y
                  // -550 to 50, while the window ends at -300 and -150. Much of it is cut off, so
                  // lifting the mask next uncovers a large area.
                  content->Transform().SetAnchoredPosition({-300, -250});
              }},
             {"the mask lifted", [&] { mask->SetEnabled(false); }},
             {"the mask again", [&] { mask->SetEnabled(true); }},
             {"the window moved under the card",
              [&] {
                  // Puts the window wholly within the card: x -300 to 300 inside -310 to 390, y 50
                  // to 350 inside -40 to 560. The two changes of drawing order that follow then
                  // contend for the same pixels.
                  window->Transform().SetAnchoredPosition({0, 200});
              }},
             {"the card drawn last, over everything", [&] { card->SetAsLastSibling(); }},
             {"the window drawn last", [&] { window->SetAsLastSibling(); }},
             {"a picture moved into another parent", [&] { icon->SetParent(content); }},
             {"a picture turned", [&] { spinner->Transform().SetLocalRotation(30); }},
             {"turned further, moved over the card",
              [&] {
                  // Turned by 75 degrees, the 150 by 90 picture needs an upright box of about 126
                  // by 168, so its untransformed size would miss pixels above and below.
                  spinner->Transform().SetLocalRotation(75);
                  spinner->Transform().SetAnchoredPosition({-400, 1200});
              }},
             {"turned over the title",
              [&] {
                  spinner->Transform().SetLocalRotation(30);
                  spinner->Transform().SetAnchoredPosition({-730, 1440});
              }},
             {"the title changed under the turned picture", [&] { title->SetText("Under the spinner"); }},
             {"turned back", [&] { spinner->Transform().SetLocalRotation(0); }},
             {"a child added to a column",
              [&] {
                  auto& item = column->CreateChild("New");
                  Ui::LayoutOf(item).SetPreferredHeight(60);
                  Ui::MakeImage(item, Color::FromHex(0x43DB5E), 30);
                  // A new child comes last; moving it to the front makes the three older items
                  // shift, so more than the new item's own area changes.
                  item.SetSiblingIndex(0);
              }},
             {"a picture partly off the screen",
              [&] {
                  // On the 1080 by 1920 canvas the card now spans x -310 to 390 and y 1560 to
                  // 2160, past the left and upper edges, so its area has to be cut to the screen.
                  card->Transform().SetAnchoredPosition({-500, 900});
              }},
             {"a canvas appearing above", [&] { overlay->SetActive(true); }},
             {"a change under that canvas", [&] { title->SetText("Beneath"); }},
             {"its dialog moved",
              [&] {
                  dialog->Transform().SetAnchoredPosition({50, -200});
              }},
             {"the canvas sent below", [&] { overlay->GetComponent<Canvas>()->SetSortingOrder(-1); }},
             {"the canvas gone", [&] { overlay->SetActive(false); }},
             {"an object destroyed", [&] { fader->Destroy(); }},
             {"many small changes at once",
              [&] {
                  // Six changes in different places within one step, so that areas are gathered
                  // and merged together. The fader is gone by now and is left out.
                  title->SetText("Many");
                  caretText->SetText("m");
                  overflowing->SetText("Everywhere at once, all over");
                  spinner->Transform().SetAnchoredPosition({-160, 160});
                  column->Transform().SetAnchoredPosition({-150, -600});
                  glassImage->SetColor(Color::FromHex(0x3DDC84));
              }},
         });
}

TEST_P(DamageDrawing, ABlinkingCaretDrawsOnlyAroundItself) {
    auto [width, height] = GetParam();
    FramePair pair(width, height);
    caretText->SetShowCaret(true);
    runtime.Step(Frame);
    // Takes the whole first drawing out of the way, so the loop counts and measures blinks alone.
    pair.DrawChanges();
    int blinks = 0;
    const double start = runtime.Time();
    while (runtime.Time() < start + 2.0) {
        runtime.Step(Frame);
        // False means nothing was drawn, and LastDrawing would then say nothing about this frame.
        if (!pair.DrawChanges())
            continue;
        ++blinks;
        // The caret is a bar about a font's height high and a few pixels wide.
        EXPECT_LE(pair.LastDrawing().Pixels, 10 * 60) << "blink " << blinks;
        EXPECT_EQ(pair.LastDrawing().Rectangles, 1);
        EXPECT_EQ(pair.Differences(), "") << "blink " << blinks;
    }
    // Four turns in two seconds, one each half second. The exact count catches a missed turn as
    // well as a needless drawing.
    EXPECT_EQ(blinks, 4);
}

TEST_P(DamageDrawing, OneChangedTextDrawsOnlyWhereItWasAndIs) {
    auto [width, height] = GetParam();
    FramePair pair(width, height);
    pair.DrawChanges();
    overflowing->SetText("Short");
    runtime.Step(Frame);
    // Stops here if nothing was drawn, since the checks below read the figures of this drawing.
    ASSERT_TRUE(pair.DrawChanges());
    EXPECT_FALSE(pair.LastDrawing().IsWhole);
    // The old line ran past its box; both it and the new one fit in a band of the box's height.
    EXPECT_LE(pair.LastDrawing().Pixels, int64_t(width) * 40);
    EXPECT_EQ(pair.Differences(), "");

    // What changes nothing on the screen draws nothing.
    group->SetInteractable(false);
    // Sets the position it already has: a setter called with an equal value must not lead to a
    // drawing.
    caretText->Owner().Transform().SetAnchoredPosition(caretText->Owner().Transform().AnchoredPosition());
    runtime.Step(Frame);
    EXPECT_FALSE(pair.DrawChanges());
}

// The phone's own size, the default window's half of it, and one that scales by an odd factor
// with bars at the sides.
INSTANTIATE_TEST_SUITE_P(Sizes, DamageDrawing,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{613, 977}));

} // namespace
