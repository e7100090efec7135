#include "core/BootloaderScene.h"

#include "core/ApplicationManagerScript.h"
#include "core/InitialLoading.h"
#include "core/NetworkManagerScript.h"
#include "core/SharedToolsScript.h"
#include "core/SoundEffectManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva {

namespace {

constexpr Color Night = Color::FromHex(0x1F2A44);
constexpr Color Paper = Color::FromHex(0xF4F1EC);
constexpr Color Accent = Color::FromHex(0xE4572E);
constexpr Color Ink = Color::FromHex(0x1B1F24);

void Build(Scene& scene, const BuildConfiguration& configuration) {
    auto& manager = scene.CreateRoot("ApplicationManager").AddComponent<ApplicationManagerScript>();
    manager.Configuration = configuration;
    scene.CreateRoot("NetworkManager").AddComponent<NetworkManagerScript>();
    scene.CreateRoot("SharedTools")
        .AddComponent<SharedToolsScript>(); // empties the picture cache when it starts
    scene.CreateRoot("SoundEffectManager")
        .AddComponent<SoundEffectManagerScript>()
        .LoadClips(Services::Current().AssetsDir);

    auto& canvas = Ui::MakeCanvas(scene, "StartupCanvas").Owner();
    Ui::MakeImage(Ui::MakeFill(canvas, "Background"), Night);
    Ui::MakeText(Ui::MakeObject(canvas, "Logo", {0.5f, 0.5f}, {0, 160}, {900, 180}), "Zorva", 140,
                 Color::White(), TextAlignment::MiddleCenter, FontWeight::Bold);
    Ui::MakeText(Ui::MakeObject(canvas, "Tagline", {0.5f, 0.5f}, {0, 40}, {900, 80}), "Your museum companion",
                 46, Color::White().WithAlpha(0.75f), TextAlignment::MiddleCenter);

    auto& barObject = Ui::MakeObject(canvas, "ProgressBar", {0.5f, 0.5f}, {0, -160}, {640, 18});
    Ui::MakeImage(barObject, Color::White().WithAlpha(0.2f), 9);
    auto& fill = barObject.CreateChild("Fill");
    Ui::MakeImage(fill, Accent, 9);
    auto& bar = barObject.AddComponent<ProgressBar>();
    bar.Fill = &fill;
    bar.SetValue(0);

    // The full-screen message when start-up cannot go on (its one text); the user restarts the app.
    auto& panel = Ui::MakeFill(canvas, "ErrorPanel");
    Ui::MakeImage(panel, Paper);
    auto& message = Ui::MakeText(Ui::MakeObject(panel, "ErrorText", {0.5f, 0.5f}, {0, -40}, {880, 760}), "",
                                 50, Ink, TextAlignment::UpperCenter);
    message.Wrap = true;
    panel.SetActive(false);

    auto& loading = canvas.AddComponent<InitialLoading>();
    loading._progressBarPrefab = &bar;
    loading._systemFullScreenErrorMessage = &panel;
}

} // namespace

void RegisterBootloaderScene(SceneManager& scenes, const BuildConfiguration& configuration) {
    scenes.Register(BootloaderSceneName, [configuration](Scene& scene) { Build(scene, configuration); });
}

} // namespace Zorva
