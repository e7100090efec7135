// The game in play drawn only where it changed, frame after frame, looks as it does drawn whole:
// falling and settling pieces, the score, the next piece, and the pause and settings dialogs.
#include "platform/desktop/display/Display.h"
#include "tests/desktop_display/FramePair.h"
#include "tests/game_view/GameSceneFixture.h"

#include <array>

namespace Kolvar::Testing {
namespace {

using Zorva::KeyCode;

TEST_F(GameScene, DrawnOnlyWhereItChangedItLooksAsDrawnWhole) {
    auto fonts = Zorva::Display::Create(Zorva::DisplayKind::Headless, 540, 960);
    ASSERT_TRUE(fonts);
    Zorva::Testing::FramePair pair(540, 960);
    pair.DrawChanges();
    auto drawn = [&](const std::string& after) {
        pair.DrawChanges();
        EXPECT_EQ(pair.Differences(), "") << "after " << after;
    };

    const std::array<KeyCode, 5> keys{KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::RightArrow,
                                      KeyCode::DownArrow, KeyCode::Space};
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 12 == 0) {
            Key(keys[size_t(frame / 12) % keys.size()]);
        } else {
            Step();
            pair.DrawChanges();
            if (frame % 4 != 0)
                continue;
        }
        drawn("frame " + std::to_string(frame));
    }
    Tap("PauseButton");
    drawn("pausing");
    Tap("Alert/Buttons/SETTINGS");
    drawn("opening the settings");
    Tap("CloseButton");
    drawn("closing the settings");
    Step();
    drawn("the alert's old buttons gone");
    Tap("Alert/Buttons/RESUME");
    drawn("resuming");
    for (int frame = 0; frame < 30; ++frame)
        Step();
    drawn("half a second of play");
}

} // namespace
} // namespace Kolvar::Testing
