#include "mainview/LoggedInHomeMenuScene.h"

#include "core/SoundEffectManagerScript.h"
#include "core/Terms.h"
#include "mainview/LoggedInHomeMenu.h"
#include "mainview/MainViewManagerScript.h"
#include "mainview/OverlayStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/i18n/TermText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <string>

namespace Zorva {

namespace {

using namespace OverlayStyle;

// A wide card that reads as one big button: an icon in a coloured disc, a title, a caption and a
// chevron.
Button& MakeMenuCard(GameObject& parent, std::string name, float top, char32_t icon, std::string titleTerm,
                     std::string captionTerm) {
    auto& card = Ui::MakeObject(parent, std::move(name), {0.5f, 1}, {0, top}, {960, 220});
    auto& face = Ui::MakeImage(card, Card, 40);
    auto& button = card.AddComponent<Button>();
    button.TargetGraphic = &face;
    auto& disc = Ui::MakeObject(card, "IconDisc", {0, 0.5f}, {44, 0}, {132, 132});
    Ui::MakeImage(disc, Accent, 66).SetRaycastTarget(false);
    Ui::MakeIcon(disc, "Icon", {0.5f, 0.5f}, {0, 0}, 84, icon, Color::White());
    Ui::MakeTermText(card, "Title", {0, 0.5f}, {212, 28}, {620, 72}, std::move(titleTerm), 50, Ink,
                     FontWeight::SemiBold);
    Ui::MakeTermText(card, "Caption", {0, 0.5f}, {212, -38}, {620, 56}, std::move(captionTerm), 36, Muted,
                     FontWeight::Regular);
    Ui::MakeIcon(card, "Chevron", {1, 0.5f}, {-32, 0}, 80, IconChevronRight, Muted);
    return button;
}

Image& MakeFloor(GameObject& panel, int floor, float top) {
    std::string n = std::to_string(floor);
    Ui::MakeTermText(panel, "Floor" + n + "Caption", {0, 1}, {48, top}, {900, 56},
                     "LoggedInHomeMenu Floor" + n, 40, Muted, FontWeight::SemiBold);
    auto& card = Ui::MakeObject(panel, "Floor" + n + "Card", {0.5f, 1}, {0, top - 66}, {984, 430});
    Ui::MakeImage(card, Card, 32);
    auto& map = Ui::MakeImage(Ui::MakeFill(card, "Floor" + n + "Map", 14), Color::White());
    map.SetPreserveAspect(true);
    map.SetRaycastTarget(false);
    return map;
}

} // namespace

void BuildLoggedInHomeMenuScene(Scene& scene) {
    auto& canvas = Ui::MakeCanvas(scene, "LoggedInHomeMenu", LoggedInHomeMenu::OpenSortingOrder);
    auto& root = canvas.Owner();
    auto& home = root.AddComponent<LoggedInHomeMenu>();
    home._myCanvas = &canvas;
    if (auto* sounds = SoundEffectManagerScript::Instance()) {
        home._loggedInViewIntroClip = sounds->_loggedInViewIntroClip;
        home._buttonClickClip = sounds->_buttonClickClip;
    }

    Ui::MakeImage(Ui::MakeFill(root, "Background"), Paper);
    Ui::MakeTermText(root, "Welcome", {0.5f, 1}, {0, -TopBarHeight - 64}, {960, 96}, "Welcome", 60, Ink,
                     FontWeight::Bold);

    auto& maps = MakeMenuCard(root, "MapButton", -TopBarHeight - 200, IconMap, "LoggedInHomeMenu Maps",
                              "LoggedInHomeMenu MapsCaption");
    home._mapButton = &maps;
    // The tickets screen comes with its own scene; until then its button stays hidden.
    auto& tickets = MakeMenuCard(root, "MyTicketsButton", -TopBarHeight - 450, IconTicket,
                                 "LoggedInHomeMenu MyTickets", "LoggedInHomeMenu MyTicketsCaption");
    tickets.Owner().SetActive(false);
    home._myTicketsButton = &tickets;

    // The floor maps, over the whole menu under the top bar.
    auto& panel =
        Ui::MakeObject(root, "MapViewPanel", {0.5f, 1}, {0, -TopBarHeight}, {ScreenWidth, BodyHeight});
    Ui::MakeImage(panel, Paper);
    Ui::MakeTermText(panel, "Title", {0, 1}, {48, -40}, {800, 96}, "LoggedInHomeMenu Maps", 60, Ink,
                     FontWeight::Bold);
    auto& close = Ui::MakeObject(panel, "CloseMapButton", {1, 1}, {-40, -34}, {112, 112});
    auto& closeFace = Ui::MakeImage(close, Night, 56);
    auto& closeButton = close.AddComponent<Button>();
    closeButton.TargetGraphic = &closeFace;
    Ui::MakeIcon(close, "Icon", {0.5f, 0.5f}, {0, 0}, 72, IconClose, Color::White());
    home._closeMapButton = &closeButton;
    home._level1MapImage = &MakeFloor(panel, 1, -170);
    home._level2MapImage = &MakeFloor(panel, 2, -690);
    home._level3MapImage = &MakeFloor(panel, 3, -1210);
    home._mapViewPanel = &panel;
    panel.SetActive(false);
}

void RegisterLoggedInHomeMenuScene(SceneManager& scenes) {
    scenes.Register(MainViewManagerScript::HomeMenuScene, BuildLoggedInHomeMenuScene);
}

} // namespace Zorva
