#pragma once

#include "mainview/MainSceneContents.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/EventSystem.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Zorva {
class ApplicationManagerScript;
class GameObject;
class MainViewManagerScript;
class SharedToolsScript;
class SoundEffectManagerScript;
} // namespace Zorva

namespace Zorva::Testing {

constexpr double Frame = 1.0 / 60.0;

// The app as it stands after start-up: the manager, the sound player (with clips named "click",
// "alert" and "intro") and the shared tools kept across scenes, then "ZorvaMainScene" loaded with
// its controller, which finds no stored login and opens a stand-in sign-in scene.
class MainSceneWorld : public ::testing::Test {
protected:
    void SetUp() override;
    // What the features put into the main scene (nothing by default).
    virtual MainSceneContents Contents() const { return {}; }
    void TearDown() override;
    // Parts of other areas that add to the main scenes, registered before the main scene loads.
    virtual void AddSceneParts() {}

    // Signs in the way the sign-in flow ends: the home menu replaces the sign-in scene.
    void GoHome();
    // Steps frames until the condition holds (false after the given frame time).
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5);

    // An object of any loaded scene, by name or as "Name/Path/Below"; throws (failing the test) when there is
    // none.
    GameObject& Object(const std::string& name);
    bool Shown(const std::string& name);
    // Taps the object where a finger would; false when it is hidden or covered.
    bool Tap(const std::string& name);
    void TapAt(Vector2 point);
    void PressBack();
    Vector2 PanelPosition(const std::string& panel);
    std::vector<std::string> Sounds() const { return audio.OneShotNames(); }

    std::unique_ptr<SodiumKeyStore> keys = SodiumKeyStore::WithKeyInMemory();
    Localisation texts;
    Runtime runtime;
    EventSystem events{runtime};
    FakeServices& fakes = FakeServices::Install(runtime);
    MemoryKeyValueStore& store = fakes.Store;
    RecordingAudioOutput& audio = fakes.Audio;
    ApplicationManagerScript* manager = nullptr;
    SoundEffectManagerScript* sounds = nullptr;
    SharedToolsScript* tools = nullptr;
    MainViewManagerScript* controller = nullptr;
};

} // namespace Zorva::Testing
