#include "core/BootloaderScene.h"

#include "core/ApplicationManagerScript.h"
#include "core/InitialLoading.h"
#include "core/NetworkManagerScript.h"
#include "core/SharedToolsScript.h"
#include "core/SoundEffectManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/TermText.h"
#include "platform/services/AssetsFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva {

namespace {

void Build(Scene& scene, const BuildConfiguration& configuration) {
    auto& manager = scene.CreateRoot("ApplicationManager").AddComponent<ApplicationManagerScript>();
    manager.Configuration = configuration;
    scene.CreateRoot("NetworkManager").AddComponent<NetworkManagerScript>();
    scene.CreateRoot("SharedTools")
        .AddComponent<SharedToolsScript>(); // empties the picture cache when it starts
    scene.CreateRoot("SoundEffectManager")
        .AddComponent<SoundEffectManagerScript>()
        .LoadClips(scene.GetRuntime().Services().Get<AssetsFolder>().Path);

    auto& canvas = Ui::MakeCanvas(scene, "StartupCanvas").Owner();
    Ui::MakeImage(Ui::MakeFill(canvas, "Background"), Theme::Night);
    Ui::MakeText(Ui::MakeObject(canvas, "Logo", {0.5f, 0.5f}, {0, 160}, {900, 180}), "Zorva", 140,
                 Color::White(), TextAlignment::MiddleCenter, FontWeight::Bold);
    Ui::MakeTermText(canvas, "Tagline", {0.5f, 0.5f}, {0, 40}, {900, 80}, "Bootloader Tagline", 46,
                     Color::White().WithAlpha(0.75f), FontWeight::Regular, TextAlignment::MiddleCenter);

    auto& barObject = Ui::MakeObject(canvas, "ProgressBar", {0.5f, 0.5f}, {0, -160}, {640, 18});
    Ui::MakeImage(barObject, Color::White().WithAlpha(0.2f), 9);
    auto& fill = barObject.CreateChild("Fill");
    Ui::MakeImage(fill, Theme::Accent, 9);
    auto& bar = barObject.AddComponent<ProgressBar>();
    bar.Fill = &fill;
    bar.SetValue(0);

    // The full-screen message when start-up cannot go on (its one text); the user restarts the app.
    auto& panel = Ui::MakeFill(canvas, "ErrorPanel");
    Ui::MakeImage(panel, Theme::Paper);
    auto& message = Ui::MakeText(Ui::MakeObject(panel, "ErrorText", {0.5f, 0.5f}, {0, -40}, {880, 760}), "",
                                 50, Theme::Ink, TextAlignment::UpperCenter);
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
