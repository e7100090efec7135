/*
 * Feeds key and pointer events between calls to BeginFrame and checks what each frame then
 * reports. Events wait until a frame begins, and one that would hide an earlier one is held back
 * for a later frame.
 */
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

TEST(Input, KeyPressedAndReleasedBetweenFramesShowsInTwoFrames) {
    Input input;
    input.PressKey(KeyCode::LeftArrow);
    input.ReleaseKey(KeyCode::LeftArrow);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(input.GetKey(KeyCode::LeftArrow));
    // The release came before the first frame but shows only now, so a quick tap is not lost.
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(input.GetKey(KeyCode::LeftArrow));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::LeftArrow));
}

TEST(Input, TouchPhasesFollowThePointer) {
    Input input;
    input.PointerDown(0, {10, 10});
    input.PointerMove(0, {20, 10}); // waits: a touch shows as began first
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    // From x = 10 to x = 20, the move queued before the first frame gives a delta of 10, 0.
    EXPECT_EQ(input.GetTouch(0).DeltaPosition, Vector2(10, 0));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
    // Both events arrive before one frame: the move shows first, the end a frame later, and only
    // the frame after that drops the touch.
    input.PointerMove(0, {30, 15});
    input.PointerUp(0, {30, 15});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0u);
}

TEST(Input, KeyNames) {
    EXPECT_EQ(KeyCodeFromName("Escape"), KeyCode::Escape);
    // Back is a second name for Escape, so names do not map one to one to codes; an unknown name
    // gives None.
    EXPECT_EQ(KeyCodeFromName("Back"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("Alpha7"), KeyCode::Alpha7);
    EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
    EXPECT_STREQ(KeyCodeName(KeyCode::DownArrow), "DownArrow");
    for (KeyCode key : {KeyCode::LeftShift, KeyCode::RightShift, KeyCode::LeftAlt, KeyCode::RightAlt})
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    EXPECT_STREQ(KeyCodeName(KeyCode::LeftAlt), "LeftAlt");
}

TEST(Input, ModifiersStayHeldWhileAnotherKeyGoesDown) {
    Input input;
    input.PressKey(KeyCode::LeftShift);
    input.PressKey(KeyCode::LeftAlt);
    input.BeginFrame();
    input.PressKey(KeyCode::B);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(input.GetKey(KeyCode::LeftAlt));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::B));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::LeftShift));
}

} // namespace
