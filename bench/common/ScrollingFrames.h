#pragma once

// The frames of a screen whose recycling list keeps scrolling, back and forth over the whole of its
// content, timed by a benchmark: the frame's updates alone, or the updates with the drawing.
#include "platform/desktop/display/Display.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/RecyclingScrollList.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace Zorva::Bench {

constexpr double FrameSeconds = 1.0 / 60.0;

// The list's place at `frame`. An empty list has nowhere to go: it is nudged a unit, so that its frame
// is drawn again too.
inline void ScrollListTo(RecyclingScrollList& list, int frame) {
    float range = list.ContentHeight() - list.ViewportHeight();
    if (range <= 0) {
        list.SetContentPosition(frame % 2 ? -1.0f : 0.0f);
        return;
    }
    list.SetContentPosition(std::fmod(float(frame % 2000) * 37.0f, range));
}

// Each iteration: the list's next place and one frame's updates.
inline void TimeScrollingUpdates(benchmark::State& state, Runtime& runtime, RecyclingScrollList& list) {
    int frame = 0;
    for (auto _ : state) {
        ScrollListTo(list, ++frame);
        runtime.Step(FrameSeconds);
    }
}

// Each iteration: the list's next place, one frame's updates and its drawing on the display.
inline void TimeScrollingDrawn(benchmark::State& state, Runtime& runtime, RecyclingScrollList& list,
                               Display& display) {
    // Once all the way through, so every text texture is made.
    for (int frame = 0; frame < 2000; frame += 5) {
        ScrollListTo(list, frame);
        runtime.Step(FrameSeconds);
        display.Present();
    }
    int frame = 0;
    for (auto _ : state) {
        ScrollListTo(list, ++frame);
        runtime.Step(FrameSeconds);
        benchmark::DoNotOptimize(display.Present());
    }
}

} // namespace Zorva::Bench
