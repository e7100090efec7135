#pragma once

#include "platform/engine/Input.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace Zorva::Testing {

// A runtime with the fake services, the UI's input handling and the app's own terms, for the report
// form's tests.
struct ReportingWorld : ::testing::Test {
    static constexpr double Frame = 1.0 / 60.0;

    Runtime runtime;
    FakeServices& fakes = FakeServices::Install(runtime);
    Localisation texts;
    std::unique_ptr<EventSystem> events = std::make_unique<EventSystem>(runtime);

    void SetUp() override {
        ASSERT_TRUE(texts.LoadFolder(std::string(ZORVA_SOURCE_DIR) + "/assets/localisation"));
        texts.SetLanguage("English");
        Localisation::SetCurrent(&texts);
    }
    void TearDown() override {
        runtime.Scenes().UnloadAll();
        Localisation::SetCurrent(nullptr);
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            runtime.Step(Frame);
    }
    // Presses the keys together for a frame, then lets them go.
    void Chord(std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys)
            runtime.GetInput().PressKey(key);
        Frames();
        for (KeyCode key : keys)
            runtime.GetInput().ReleaseKey(key);
        Frames();
    }
    void Hotkey() { Chord({KeyCode::LeftShift, KeyCode::LeftAlt, KeyCode::B}); }
};

} // namespace Zorva::Testing
