#pragma once

namespace Zorva {

// Easing curves: progress 0..1 in, eased progress out. Every curve gives exactly 0 at 0 and 1 at 1;
// back and spring go beyond the range in between.
enum class TweenEase {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InOutExpo,
    // Overshoots the end and settles back on it.
    Spring,
};

// The curve of a tween that names none.
inline constexpr TweenEase DefaultTweenEase = TweenEase::OutQuad;

// Eased progress of t, clamped to 0..1 first.
float EvaluateEase(TweenEase ease, float t);

} // namespace Zorva
