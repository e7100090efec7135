#include "mainview/LoggedInHomeMenuScene.h"

#include "core/SoundEffectManagerScript.h"
#include "core/Terms.h"
#include "mainview/AppDrawerBuilder.h"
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
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

#include <string>

namespace Zorva {

namespace {

using namespace OverlayStyle;

// A floor's map on a card under its caption ("Floor1Caption", "Floor1Card", "Floor1Map").
Image& MakeFloor(GameObject& floors, int floor) {
    std::string n = std::to_string(floor);
    auto& group = floors.CreateChild("Floor" + n);
    Ui::MakeColumn(group, 10);
    auto& caption = Widgets::MakeTermText(group, "Floor" + n + "Caption", "LoggedInHomeMenu Floor" + n,
                                          Theme::Caption.WithSize(40).WithWeight(FontWeight::SemiBold));
    Ui::LayoutOf(caption.Owner()).SetMinHeight(56);
    auto& card = group.CreateChild("Floor" + n + "Card");
    Ui::LayoutOf(card).SetPreferredHeight(430);
    Ui::MakeImage(card, Card, 32);
    auto& map = Ui::MakeImage(Ui::MakeFill(card, "Floor" + n + "Map", 14), Color::White());
    map.SetPreserveAspect(true);
    map.SetRaycastTarget(false);
    return map;
}

} // namespace

void BuildLoggedInHomeMenuScene(Scene& scene, const MainSceneContents::Builder& top) {
    auto& canvas = Ui::MakeCanvas(scene, "LoggedInHomeMenu", LoggedInHomeMenu::OpenSortingOrder);
    auto& root = canvas.Owner();
    auto& home = root.AddComponent<LoggedInHomeMenu>();
    home._myCanvas = &canvas;
    if (auto* sounds = SoundEffectManagerScript::Instance()) {
        home._loggedInViewIntroClip = sounds->_loggedInViewIntroClip;
        home._buttonClickClip = sounds->_buttonClickClip;
    }

    // Under the top bar: the welcome, a row for each place the menu leads to, then the cards.
    Ui::MakeColumn(root, 40, {.Left = 60, .Right = 60, .Top = TopBarHeight + 64});
    Widgets::MakeBackground(root, Paper);
    auto& welcome = Widgets::MakeTermText(root, "Welcome", "Welcome", Theme::ScreenTitle);
    Ui::LayoutOf(welcome.Owner()).SetMinHeight(Theme::TitleHeight);
    home._mapButton = &Widgets::MakeMenuRow(root, "MapButton", IconMap, "LoggedInHomeMenu Maps",
                                            "LoggedInHomeMenu MapsCaption");
    // The tickets screen comes with its own scene; the menu shows its button when the app has it.
    auto& tickets = Widgets::MakeMenuRow(root, "MyTicketsButton", IconTicket, "LoggedInHomeMenu MyTickets",
                                         "LoggedInHomeMenu MyTicketsCaption");
    tickets.Owner().SetActive(false);
    home._myTicketsButton = &tickets;
    // The features' cards (the member card) under the rows, so the rows stay where they are while a
    // card fills in.
    auto& cards = root.CreateChild("HomeCards");
    Ui::MakeColumn(cards, 24);
    if (top)
        top(cards);

    // The mini-apps, in the drawer at the bottom; the maps open over it.
    BuildAppDrawer(root);

    // The floor maps, over the whole menu under the top bar.
    auto maps =
        Widgets::MakeTitledPanel(root, "MapViewPanel", "LoggedInHomeMenu Maps", "CloseMapButton", "Floors");
    maps.Panel.Transform().SetAnchor({0.5f, 1}, {0, -TopBarHeight}, {ScreenWidth, BodyHeight});
    Ui::KeepOutOfLayout(maps.Panel);
    Ui::MakeColumn(maps.Body, 24, {.Left = 48, .Right = 48});
    home._closeMapButton = &maps.Close;
    home._level1MapImage = &MakeFloor(maps.Body, 1);
    home._level2MapImage = &MakeFloor(maps.Body, 2);
    home._level3MapImage = &MakeFloor(maps.Body, 3);
    home._mapViewPanel = &maps.Panel;
    maps.Panel.SetActive(false);
}

void RegisterLoggedInHomeMenuScene(SceneManager& scenes, MainSceneContents::Builder top) {
    scenes.Register(MainViewManagerScript::HomeMenuScene,
                    [top = std::move(top)](Scene& scene) { BuildLoggedInHomeMenuScene(scene, top); });
}

} // namespace Zorva
