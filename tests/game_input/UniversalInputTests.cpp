/*
 * Runs the keyboard and touch inputs behind one combined input and checks which of them supplies
 * the action of a frame. The order of the list decides when both have one. Each frame is stepped,
 * updated and asked through the shared fixture, and the answers are read as a string of letters.
 */
#include "InputTestSupport.h"
#include "game/input/KeyboardInput.h"
#include "game/input/TouchInput.h"
#include "game/input/UniversalInput.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace Kolvar;
using namespace Kolvar::Testing;
using Zorva::KeyCode;
using Zorva::Vector2;

namespace {

constexpr Vector2 Start{540, 900};

struct OrderCase {
    const char* Name;
    bool KeyboardFirst;
    const char* Letters;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.Name; }
};

class UniversalOrder : public RuntimeFixture, public ::testing::WithParamInterface<OrderCase> {};

// Frame 1: a tap ends as the left arrow goes down; frame 3: a touch begins as the up arrow goes
// down; frame 4: that touch moves a cell right.
TEST_P(UniversalOrder, FirstInputWithAnActionGivesItAndEveryInputReadsItsDevice) {
    KeyboardInput keyboard(runtime);
    TouchInput touch(runtime);
    touch.blockSize = 50;
    // The list holds plain pointers to the locals above, which therefore have to outlive the
    // combined input.
    UniversalInput input(GetParam().KeyboardFirst ? std::vector<IPlayerInput*>{&keyboard, &touch}
                                                  : std::vector<IPlayerInput*>{&touch, &keyboard});
    std::string letters;
    device.PointerDown(0, Start);
    letters += Letter(Frame(input));
    device.PointerUp(0, Start);
    device.PressKey(KeyCode::LeftArrow);
    letters += Letter(Frame(input));
    device.ReleaseKey(KeyCode::LeftArrow);
    letters += Letter(Frame(input));
    device.PointerDown(0, Start);
    device.PressKey(KeyCode::UpArrow);
    letters += Letter(Frame(input));
    device.PointerMove(0, Start + Vector2{60, 0});
    letters += Letter(Frame(input));
    EXPECT_EQ(letters, GetParam().Letters);
}

// With the keyboard first, L hides the tap of frame 1, and the tap does not turn up later. The T
// of frame 3 is the up arrow. The R of frame 4 shows that touch saw its press in frame 3 although
// the keyboard answered. With touch first, the T of frame 1 is the tap instead.
INSTANTIATE_TEST_SUITE_P(UniversalInput, UniversalOrder,
                         ::testing::Values(OrderCase{"KeyboardFirst", true, ".L.TR"},
                                           // The keyboard's press is lost: it went down in a frame
                                           // that did not ask the keyboard.
                                           OrderCase{"TouchFirst", false, ".T.TR"}),
                         [](const auto& info) { return std::string(info.param.Name); });

class UniversalInputTest : public RuntimeFixture {};

TEST_F(UniversalInputTest, CancelReachesEveryInput) {
    KeyboardInput keyboard(runtime);
    TouchInput touch(runtime);
    touch.blockSize = 50;
    // The null entry sits before touch, so updating, asking and cancelling all have to pass over
    // it to reach the last input.
    UniversalInput input({&keyboard, nullptr, &touch});
    device.PressKey(KeyCode::DownArrow);
    device.PointerDown(0, Start);
    EXPECT_EQ(Frame(input), PlayerAction::MoveDown);
    input.Cancel();
    std::string letters;
    for (int i = 0; i < 30; ++i) {
        // Each move covers 60 px, more than a 50 px cell, and the down key stays held for half a
        // second, so either input would give letters if it had missed the cancel.
        device.PointerMove(0, Start + Vector2{60.0f * float(i + 1), 0});
        letters += Letter(Frame(input));
    }
    EXPECT_EQ(letters, std::string(30, '.'));
}

} // namespace
