/*
 * Sends a wave of brightness through the dots, worked out anew on each update from the time since
 * the last enabling.
 */
#include "account/LoadingIndicatorScript.h"

#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace Zorva {

void LoadingIndicatorScript::OnEnable() {
    _shownAt = GetRuntime().Time();
}

void LoadingIndicatorScript::Update() {
    if (Dots.empty() || CycleSeconds <= 0)
        return;
    double phase = std::fmod((GetRuntime().Time() - _shownAt) / CycleSeconds, 1.0);
    for (size_t i = 0; i < Dots.size(); ++i) {
        Image* dot = Dots[i].Get();
        if (!dot)
            continue;
        // Each dot peaks in its own third of the cycle.
        double distance = std::fabs(phase - (double(i) + 0.5) / double(Dots.size()));
        // Distance wraps round the cycle's end. With three dots at phase 0.9, the first dot's peak
        // at 1/6 is 0.733 away directly but 0.267 across the wrap, so its alpha is 0.3 + 0.7 * 0.2
        // = 0.44.
        distance = std::min(distance, 1.0 - distance);
        float alpha = float(0.3 + 0.7 * std::max(0.0, 1.0 - distance * 3.0));
        dot->SetColor(dot->GetColor().WithAlpha(alpha));
    }
}

} // namespace Zorva
