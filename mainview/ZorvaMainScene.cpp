#include "mainview/ZorvaMainScene.h"

#include "core/ColorTypes.h"
#include "core/Terms.h"
#include "mainview/InAppMessageCountGroupTabButtonScript.h"
#include "mainview/InAppMessageIconScript.h"
#include "mainview/LoggedInHomeMenuScene.h"
#include "mainview/MainSceneHeaderTitleScript.h"
#include "mainview/MainSceneLoadingViewScript.h"
#include "mainview/MainSceneMessageScript.h"
#include "mainview/MainSceneTabsScript.h"
#include "mainview/MainViewManagerScript.h"
#include "mainview/MainViewTopBarTabButtonScript.h"
#include "mainview/MainViewTopBarTabViewScript.h"
#include "mainview/MyCardTabButtonScript.h"
#include "mainview/OverlayStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/i18n/TermText.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeAreaReservation.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"

#include <iterator>
#include <span>
#include <string>

namespace Zorva {

namespace {

using namespace OverlayStyle;

// Drawing orders: the home menu draws at 50 and mini-apps at their own orders below the overlay.
constexpr int OverlayOrder = 100;
constexpr int TransitionOrder = 1000;
constexpr float TransitionSeconds = 0.35f;

constexpr float TabSize = 120;
constexpr float TabGap = 8;

struct TabSpec {
    const char* Name;
    char32_t Icon;
    const char* TitleTerm;
};

// Left to right in the bar.
constexpr TabSpec Tabs[] = {
    {"MyCard", IconCardMembership, "MainView Tab MyCard"},
    {"Messages", IconMail, "MainView Tab Messages"},
    {"Profile", IconAccountCircle, "MainView Tab Profile"},
    {"Calls", IconCall, "MainView Tab Calls"},
    {"Notifications", IconNotifications, "MainView Tab Notifications"},
};

// A round button showing one icon.
Button& MakeRoundIconButton(GameObject& parent, std::string name, Vector2 anchor, Vector2 position,
                            float size, char32_t icon, Color face) {
    auto& object = Ui::MakeObject(parent, std::move(name), anchor, position, {size, size});
    auto& image = Ui::MakeImage(object, face, size / 2);
    auto& button = object.AddComponent<Button>();
    button.TargetGraphic = &image;
    Ui::MakeIcon(object, "Icon", {0.5f, 0.5f}, {0, 0}, size * 0.64f, icon, Color::White());
    return button;
}

// A tab's panel: the screen under the top bar, with a title, a close button and an empty "Content"
// that the tab's own screens fill.
MainViewTopBarTabViewScript& MakeTabView(GameObject& overlay, const TabSpec& tab) {
    auto& panel = Ui::MakeObject(overlay, std::string(tab.Name) + "TabView", {0.5f, 1}, {0, -TopBarHeight},
                                 {ScreenWidth, BodyHeight});
    Ui::MakeImage(panel, Paper);
    Ui::MakeTermText(panel, "Title", {0, 1}, {48, -40}, {800, 96}, tab.TitleTerm, 60, Ink, FontWeight::Bold);
    auto& close = MakeRoundIconButton(panel, "CloseButton", {1, 1}, {-40, -34}, 112, IconClose, Night);
    Ui::MakeObject(panel, "Content", {0.5f, 1}, {0, -170}, {ScreenWidth, BodyHeight - 170});
    auto& view = panel.AddComponent<MainViewTopBarTabViewScript>();
    view._myCloseMeButton = &close;
    return view;
}

// A tab's button: an icon on the bar, highlighted while its tab is open.
MainViewTopBarTabButtonScript& MakeTabButton(GameObject& tabs, const TabSpec& tab, int index) {
    auto& object = Ui::MakeObject(tabs, std::string(tab.Name) + "TabButton", {0, 0.5f},
                                  {index * (TabSize + TabGap), 0}, {TabSize, TabSize});
    auto& face = Ui::MakeImage(object, Color::Clear(), 30);
    auto& check = Ui::MakeImage(Ui::MakeFill(object, "Check"), Color::White().WithAlpha(0.16f), 30);
    check.SetRaycastTarget(false);
    Ui::MakeIcon(object, "Icon", {0.5f, 0.5f}, {0, 0}, 84, tab.Icon, Color::White());
    auto& toggle = object.AddComponent<Toggle>();
    toggle.TargetGraphic = &face;
    toggle.CheckGraphic = &check;
    toggle.SetIsOnWithoutNotify(false);
    return object.AddComponent<MainViewTopBarTabButtonScript>();
}

void BuildTabBar(GameObject& overlay, std::span<MainViewTopBarTabViewScript* const> views) {
    auto& bar = Ui::MakeObject(overlay, "TabBar", {0.5f, 1}, {0, 0}, {ScreenWidth, TopBarHeight});
    Ui::MakeImage(bar, Night);
    bar.AddComponent<MainSceneTabsScript>();
    // While the bar shows, the scenes under the overlay (mini-apps) keep clear of it.
    bar.AddComponent<SafeAreaReservation>().SetInsets({.Top = TopBarHeight});

    auto& title = Ui::MakeObject(bar, "HeaderTitle", {0, 0.5f}, {156, 0}, {270, 110});
    Ui::MakeText(title, MainSceneHeaderTitleScript::InitialTitle, 56, Color::White(),
                 TextAlignment::MiddleLeft, FontWeight::Bold)
        .SetWrap(false);
    title.AddComponent<MainSceneHeaderTitleScript>();

    constexpr float rowWidth = std::size(Tabs) * TabSize + (std::size(Tabs) - 1) * TabGap;
    auto& row = Ui::MakeObject(bar, "Tabs", {1, 0.5f}, {-20, 0}, {rowWidth, TabSize});
    for (size_t i = 0; i < std::size(Tabs); ++i) {
        auto& button = MakeTabButton(row, Tabs[i], int(i));
        button._myTabView = &views[i]->Owner();
        views[i]->_myTabButton = &button.Owner();
        std::string name = Tabs[i].Name;
        if (name == "MyCard")
            button.Owner().AddComponent<MyCardTabButtonScript>();
        if (name == "Messages") {
            GameObject& object = button.Owner();
            if (GameObject* icon = object.Find("Icon"))
                icon->AddComponent<InAppMessageIconScript>();
            auto& badge = Ui::MakeObject(object, "UnreadBadge", {1, 1}, {6, 6}, {58, 58});
            Ui::MakeImage(badge, ColorOf(ColorTypes::UnreadNotification), 29).SetRaycastTarget(false);
            Ui::MakeText(Ui::MakeFill(badge, "Count"), "0", 32, Color::White(), TextAlignment::MiddleCenter,
                         FontWeight::Bold)
                .SetWrap(false);
            badge.SetActive(false);
            object.AddComponent<InAppMessageCountGroupTabButtonScript>()._myMessageCountObject = &badge;
        }
    }
}

void BuildMessageBanner(GameObject& overlay) {
    auto& banner =
        Ui::MakeObject(overlay, "MessageBanner", {0.5f, 1}, {0, -TopBarHeight - 16}, {ScreenWidth - 40, 150});
    Ui::MakeImage(banner, ColorOf(ColorTypes::GenericMessage), 30);
    auto& text = Ui::MakeText(Ui::MakeObject(banner, "Text", {0, 0.5f}, {36, 0}, {850, 134}), "", 38,
                              Color::White(), TextAlignment::MiddleLeft, FontWeight::SemiBold);
    text.SetWrap(true);
    auto& close = Ui::MakeObject(banner, "CloseButton", {1, 0.5f}, {-14, 0}, {116, 116});
    auto& face = Ui::MakeImage(close, Color::Clear(), 58);
    auto& button = close.AddComponent<Button>();
    button.TargetGraphic = &face;
    auto& icon = Ui::MakeIcon(close, "Icon", {0.5f, 0.5f}, {0, 0}, 76, IconClose, Color::White());
    auto& script = banner.AddComponent<MainSceneMessageScript>();
    script._myText = &text;
    script._myCloseMessageButton = &button;
    script._myCloseMessageIcon = &icon.Owner();
}

void BuildLoadingView(GameObject& overlay) {
    auto& view = Ui::MakeFill(overlay, "LoadingView");
    Ui::MakeImage(view, Color::Black().WithAlpha(0.45f)); // holds back taps while it shows
    auto& card = Ui::MakeObject(view, "Card", {0.5f, 0.5f}, {0, 0}, {440, 340});
    Ui::MakeImage(card, Card, 40);
    Ui::MakeIcon(card, "Icon", {0.5f, 0.5f}, {0, 44}, 150, IconHourglass, Night);
    Ui::MakeTermText(card, "Label", {0.5f, 0.5f}, {0, -104}, {400, 72}, "MainView Loading", 44, Ink,
                     FontWeight::SemiBold, TextAlignment::MiddleCenter);
    view.AddComponent<MainSceneLoadingViewScript>();
}

Button& BuildOverlay(Scene& scene) {
    auto& overlay = Ui::MakeCanvas(scene, "Overlay", OverlayOrder).Owner();
    // The panels first, so that the bar draws over a panel sliding past it.
    MainViewTopBarTabViewScript* views[std::size(Tabs)];
    for (size_t i = 0; i < std::size(Tabs); ++i)
        views[i] = &MakeTabView(overlay, Tabs[i]);
    BuildTabBar(overlay, views);
    auto& close =
        MakeRoundIconButton(overlay, "CloseMiniAppButton", {0, 1}, {24, -32}, 112, IconClose, Accent);
    close.Owner().SetActive(false);
    BuildMessageBanner(overlay);
    BuildLoadingView(overlay);
    return close;
}

// Covers the whole screen between two screens; it catches every tap while it covers.
Animator& BuildTransition(Scene& scene) {
    auto& root = Ui::MakeCanvas(scene, "Transition", TransitionOrder).Owner();
    auto& cover = Ui::MakeFill(root, "TransitionCover");
    Ui::MakeImage(cover, Night);
    auto& group = cover.AddComponent<CanvasGroup>();
    Ui::MakeText(Ui::MakeObject(cover, "Logo", {0.5f, 0.5f}, {0, 0}, {900, 180}), "Zorva", 140,
                 Color::White(), TextAlignment::MiddleCenter, FontWeight::Bold);
    auto& animator = cover.AddComponent<Animator>();
    Ref<CanvasGroup> fade(group);
    animator.AddClip("TransitionIn", {TransitionSeconds, [fade](float t) {
                                          if (CanvasGroup* g = fade.Get()) {
                                              g->SetAlpha(t);
                                              g->SetBlocksRaycasts(true);
                                          }
                                      }});
    animator.AddClip("TransitionOut", {TransitionSeconds, [fade](float t) {
                                           if (CanvasGroup* g = fade.Get()) {
                                               g->SetAlpha(1 - t);
                                               g->SetBlocksRaycasts(t < 1);
                                           }
                                       }});
    return animator;
}

} // namespace

void BuildZorvaMainScene(Scene& scene) {
    // The overlay's components start before the controller, so they hear what it raises at its start.
    Button& close = BuildOverlay(scene);
    Animator& transition = BuildTransition(scene);

    auto& canvas = Ui::MakeCanvas(scene, "MainViewManager");
    auto& root = canvas.Owner();
    Ui::MakeImage(Ui::MakeFill(root, "Background"), Paper);
    auto& controller = root.AddComponent<MainViewManagerScript>();
    controller.CloseMiniAppButton = &close;
    controller.LoadingTransition = &transition;
}

void RegisterZorvaMainScene(SceneManager& scenes) {
    scenes.Register("ZorvaMainScene", BuildZorvaMainScene);
    RegisterLoggedInHomeMenuScene(scenes);
}

} // namespace Zorva
