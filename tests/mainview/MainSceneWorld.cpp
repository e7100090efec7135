/*
 * Builds a running main scene on fake services and supplies the helpers that drive it. SetUp
 * registers the key store and texts, creates the objects kept across scenes, loads the main scene,
 * then waits for its controller and for the sign-in scene. The helpers find objects by name and
 * feed in pointer and key input, a frame at a time. Simulated time moves only when the runtime is
 * stepped or advanced.
 */
#include "tests/mainview/MainSceneWorld.h"

#include "core/ApplicationManagerScript.h"
#include "core/SharedToolsScript.h"
#include "core/SoundEffectManagerScript.h"
#include "mainview/MainViewManagerScript.h"
#include "mainview/ZorvaMainScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/TestManager.h"

#include <stdexcept>

namespace Zorva::Testing {

void MainSceneWorld::SetUp() {
    runtime.Services().Register<IKeyStore>(*keys);
    texts.AddTerms(
        "English",
        {{"Offline", "You are offline"}, {"LocalNetwork", "Join the museum's Wi-Fi"}, {"Empty", ""}});
    texts.AddTerms("Spanish", {{"Offline", "Sin conexión"}, {"LocalNetwork", "Use la red del museo"}});
    Localisation::SetCurrent(&texts);

    // Kept across scenes, as the bootloader leaves them.
    manager = &Testing::CreateTestManager(runtime);
    sounds = &runtime.CreateObject("SoundEffectManager").AddComponent<SoundEffectManagerScript>();
    sounds->_buttonClickClip = RecordingAudioOutput::MakeClip("click");
    sounds->_newMessageAlertClip = RecordingAudioOutput::MakeClip("alert");
    sounds->_loggedInViewIntroClip = RecordingAudioOutput::MakeClip("intro");
    tools = &runtime.CreateObject("SharedTools").AddComponent<SharedToolsScript>();

    RegisterZorvaMainScene(runtime.Scenes(), Contents());
    AddSceneParts();
    // A stand-in for the sign-in screen, which opens over the main scene without a stored login.
    runtime.Scenes().Register("Login", [](Scene& scene) { Ui::MakeCanvas(scene, "LoginCanvas", 50); });
    runtime.Scenes().LoadScene("ZorvaMainScene");
    ASSERT_TRUE(RunUntil([] { return MainViewManagerScript::Instance() != nullptr; }));
    controller = MainViewManagerScript::Instance();
    // The controller exists before its sign-in check has opened this scene, so it needs a wait of
    // its own.
    ASSERT_TRUE(RunUntil([this] { return runtime.Scenes().IsLoaded("Login"); }));
    // Lets the transition cover lift, so that tests start with a scene that takes taps.
    runtime.Advance(0.5);
}

void MainSceneWorld::TearDown() {
    runtime.Scenes().UnloadAll();
    // The global pointer refers to this fixture's own texts, so it is cleared before they are
    // destroyed.
    Localisation::SetCurrent(nullptr);
}

void MainSceneWorld::GoHome() {
    controller->GoToLoggedInHome();
    ASSERT_TRUE(RunUntil([this] { return runtime.Scenes().IsLoaded("LoggedInHomeMenu"); }));
    runtime.Advance(0.2);
}

bool MainSceneWorld::RunUntil(const std::function<bool()>& condition, double seconds) {
    double end = runtime.Time() + seconds;
    // A condition that already holds costs no frame. The default 5 s allows about 300 steps.
    while (!condition()) {
        if (runtime.Time() >= end)
            return false;
        runtime.Step(Frame);
    }
    return true;
}

GameObject& MainSceneWorld::Object(const std::string& name) {
    // The first name anywhere in the loaded scenes, the rest a path below it.
    size_t slash = name.find('/');
    // "CallsTabView/CloseButton" finds "CallsTabView" in the scenes, then "CloseButton" below it.
    // Without a slash the whole name is used.
    GameObject* object = runtime.Scenes().Find(name.substr(0, slash));
    if (object && slash != std::string::npos)
        object = object->Find(name.substr(slash + 1));
    if (!object)
        throw std::runtime_error("no object " + name);
    return *object;
}

bool MainSceneWorld::Shown(const std::string& name) {
    return Object(name).ActiveInHierarchy();
}

bool MainSceneWorld::Tap(const std::string& name) {
    Vector2 point;
    // With no reachable point, no input is sent and no frame passes.
    if (!events.FindTapPoint(Object(name), point))
        return false;
    TapAt(point);
    return true;
}

void MainSceneWorld::TapAt(Vector2 point) {
    // Press and release fall in separate frames, so one tap takes 2/60 s of simulated time.
    runtime.GetInput().PointerDown(0, point);
    runtime.Step(Frame);
    runtime.GetInput().PointerUp(0, point);
    runtime.Step(Frame);
}

void MainSceneWorld::PressBack() {
    runtime.GetInput().PressKey(KeyCode::Escape);
    runtime.Step(Frame);
    runtime.GetInput().ReleaseKey(KeyCode::Escape);
    runtime.Step(Frame);
}

Vector2 MainSceneWorld::PanelPosition(const std::string& panel) {
    return Object(panel).Transform().AnchoredPosition();
}

} // namespace Zorva::Testing
