/*
 * Builds the start-up scene in code: first the long-lived managers, then the canvas with the
 * brand, progress bar and hidden error panel, and last the loader that works with the bar and
 * panel. Registration only hands the scene manager a builder function with its own copy of the
 * configuration.
 */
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
#include "platform/ui/StackLayout.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

void Build(Scene& scene, const BuildConfiguration& configuration) {
    auto& manager = scene.CreateRoot("ApplicationManager").AddComponent<ApplicationManagerScript>();
    // The values are assigned into the existing member, so environmentVars, a reference bound to
    // Configuration.Environment, shows them without being set again.
    manager.Configuration = configuration;
    scene.CreateRoot("NetworkManager").AddComponent<NetworkManagerScript>();
    scene.CreateRoot("SharedTools")
        .AddComponent<SharedToolsScript>(); // empties the picture cache when it starts
    // The clip folder comes from the AssetsFolder service, so that service has to be registered
    // before this scene is built.
    scene.CreateRoot("SoundEffectManager")
        .AddComponent<SoundEffectManagerScript>()
        .LoadClips(scene.GetRuntime().Services().Get<AssetsFolder>().Path);

    // The name and the tagline a little above the middle, the progress well below them.
    auto& canvas = Ui::MakeCanvas(scene, "StartupCanvas").Owner();
    Ui::MakeColumn(canvas, 163, {.Bottom = 75}, Alignment::MiddleCenter).SetStretchChildren(false);
    Widgets::MakeBackground(canvas, Theme::Night);
    auto& brand = canvas.CreateChild("Brand");
    Ui::MakeColumn(brand, 8, {}, Alignment::UpperCenter).SetStretchChildren(false);
    Widgets::MakeLabel(brand, "Logo", "Zorva", Theme::Logo);
    Widgets::MakeTermText(
        brand, "Tagline", "Bootloader Tagline",
        Theme::Body.WithSize(46).WithInk(Color::White().WithAlpha(0.75f)).WithAlign(Alignment::MiddleCenter));

    auto& barObject = Ui::MakeObject(canvas, "ProgressBar", {0.5f, 0.5f}, {0, 0}, {640, 18});
    Ui::MakeImage(barObject, Color::White().WithAlpha(0.2f), 9);
    auto& fill = barObject.CreateChild("Fill");
    Ui::MakeImage(fill, Theme::Accent, 9);
    auto& bar = barObject.AddComponent<ProgressBar>();
    bar.Fill = &fill;
    bar.SetValue(0);

    // The full-screen message when start-up cannot go on (its one text); the user restarts the app.
    auto& panel = Widgets::MakeScrim(canvas, "ErrorPanel", Theme::Paper);
    auto& message = Widgets::MakeLabel(panel, "ErrorText", "",
                                       Theme::Body.WithSize(50).WithAlign(Alignment::UpperCenter));
    message.Owner().Transform().SetAnchor({0.5f, 0.5f}, {0, -40}, {880, 760});
    // The panel starts hidden with an empty text, so the brand and progress bar show until
    // start-up fails.
    panel.SetActive(false);

    // The loader comes last because it is given the addresses of the bar and the panel, which must
    // exist by then.
    auto& loading = canvas.AddComponent<InitialLoading>();
    loading._progressBarPrefab = &bar;
    loading._systemFullScreenErrorMessage = &panel;
}

} // namespace

void RegisterBootloaderScene(SceneManager& scenes, const BuildConfiguration& configuration) {
    // The configuration is captured by value because the builder may run after the caller's own
    // object is gone.
    scenes.Register(BootloaderSceneName, [configuration](Scene& scene) { Build(scene, configuration); });
}

} // namespace Zorva
