/*
 * Checks the layout of the game's screen by looking up its main parts by name and comparing their
 * world rectangles with the permitted area and with one another.
 */
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace Kolvar::Testing {

// The parts of the game's screen that must neither overlap nor leave the area it may use.
inline const char* const LaidOutParts[] = {"Board",       "ButtonPanel", "Score",
                                           "PauseButton", "Level",       "NextPanel"};

// The rectangles are read at the moment of the call, so the scene has to be laid out by then. A
// missing part ends this function early, but the calling test runs on.
inline void ExpectPartsApartAndInside(const Zorva::SceneManager& scenes, const Zorva::Rect& area) {
    std::vector<std::pair<std::string, Zorva::Rect>> parts;
    for (const char* name : LaidOutParts) {
        const Zorva::GameObject* object = scenes.Find(name);
        ASSERT_NE(object, nullptr) << name;
        parts.emplace_back(name, object->Transform().WorldRect());
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Zorva::Rect& a = parts[i].second;
        EXPECT_TRUE(a.x >= area.x && a.y >= area.y && a.x + a.width <= area.x + area.width &&
                    a.y + a.height <= area.y + area.height)
            << parts[i].first << " leaves its area";
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const Zorva::Rect& b = parts[j].second;
            // Shared edges count as apart: a part ending at x = 100 does not overlap one starting
            // at 100.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
        }
    }
}

} // namespace Kolvar::Testing
