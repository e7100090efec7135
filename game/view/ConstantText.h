/*
 * Fixed English captions for titles and buttons, held as compile-time pointers to string literals,
 * which live as long as the program, so callers can keep them without copying or freeing.
 */
#pragma once

namespace Kolvar::Constant {

// The words the game shows, exactly as shown.
struct Text {
    static constexpr const char* GameFinished = "GAME FINISHED";
    static constexpr const char* GamePaused = "GAME PAUSED";
    static constexpr const char* PlayAgain = "PLAY AGAIN";
    static constexpr const char* Resume = "RESUME";
    static constexpr const char* NewGame = "NEW GAME";
    static constexpr const char* Settings = "SETTINGS";
    static constexpr const char* Music = "MUSIC";
    static constexpr const char* ScreenButtons = "SCREEN BUTTONS";
    static constexpr const char* Close = "CLOSE";
};

} // namespace Kolvar::Constant
