#pragma once

// Fixed values of the game, grouped by what they serve. A namespace rather than a class, so each
// group lives beside the code that owns it.
namespace Kolvar::Constant {

struct Input {
    // A held key (or on-screen button) acts at once, again after KeyRepeatDelay, then every
    // KeyRepeatInterval, in seconds.
    static constexpr double KeyRepeatDelay = 0.18;
    static constexpr double KeyRepeatInterval = 0.07;
};

} // namespace Kolvar::Constant
