/*
 * Maps linear progress to eased progress with one closed formula per curve; no state is kept, so
 * the result depends on the arguments alone.
 */
#include "platform/tween/TweenEase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zorva {

namespace {

constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;

float Spring(float t) {
    // A damped sine on top of the straight line: rises past the end, swings back and lands on it.
    const float pi = std::numbers::pi_v<float>;
    // The power term fades the sine to 0 at t = 1, leaving t itself. At t = 0.5 this gives about
    // 0.657, and the factor below lifts it to about 1.05, already past the end.
    float s = std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t;
    return s * (1.0f + 1.2f * (1.0f - t));
}

} // namespace

float EvaluateEase(TweenEase ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Keeps the ends exact: the InOutExpo formula alone would give about 0.0005 at 0 and 0.9995 at
    // 1.
    if (t == 0.0f || t == 1.0f)
        return t;
    switch (ease) {
    case TweenEase::Linear:
        return t;
    case TweenEase::InQuad:
        return t * t;
    case TweenEase::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case TweenEase::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case TweenEase::InCubic:
        return t * t * t;
    case TweenEase::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case TweenEase::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case TweenEase::InBack:
        // Dips below 0 first: t = 0.5 gives about -0.088.
        return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
    case TweenEase::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
    }
    case TweenEase::InOutBack: {
        const float c = BackInOutOvershoot;
        // Both halves meet at 0.5, whatever the overshoot c.
        if (t < 0.5f)
            return std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c) / 2.0f;
        return (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
    }
    case TweenEase::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case TweenEase::Spring:
        return Spring(t);
    }
    // Only a value outside the enum gets here; it is eased as Linear.
    return t;
}

} // namespace Zorva
