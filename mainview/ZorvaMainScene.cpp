#include "mainview/ZorvaMainScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva {

void RegisterZorvaMainScene(SceneManager& scenes) {
    scenes.Register("ZorvaMainScene", [](Scene& scene) {
        auto& canvas = Ui::MakeCanvas(scene, "MainCanvas").Owner();
        Ui::MakeImage(Ui::MakeFill(canvas, "Background"), Color::FromHex(0xF4F1EC));
        auto& header = Ui::MakeObject(canvas, "Header", {0.5f, 1}, {0, 0}, {1080, 240});
        Ui::MakeImage(header, Color::FromHex(0x1F2A44));
        Ui::MakeText(Ui::MakeFill(header, "Title", 60), "Zorva", 72, Color::White(),
                     TextAlignment::MiddleLeft, FontWeight::Bold);
        auto& welcome = Ui::MakeObject(canvas, "Welcome", {0.5f, 0.5f}, {0, 200}, {940, 160});
        Ui::MakeText(welcome, "", 64, Color::FromHex(0x1B1F24), TextAlignment::MiddleCenter,
                     FontWeight::SemiBold);
        welcome.AddComponent<LocalizedText>().Term = "Welcome";
    });
}

} // namespace Zorva
