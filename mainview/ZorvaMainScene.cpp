/*
 * Builds the app's main scene from code and registers it together with the home menu. The overlay
 * canvas is made first, with a panel and a bar button for each entry of one tab table, then the
 * transition cover, the root of the location and network components, and last the controller. The
 * builders return the close button and the animator, which are handed to the controller as its
 * links to the other canvases. Creation order matters throughout, since it decides both what is
 * drawn on top and what starts first. The features' own content enters through callbacks that fill
 * the tab panels.
 */
#include "mainview/ZorvaMainScene.h"

#include "core/ColorTypes.h"
#include "core/Terms.h"
#include "hardware/GeolocationToolsScript.h"
#include "hardware/NetworkMessageScript.h"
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
#include "mainview/TriggerFakeBeaconsScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/i18n/TermText.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/SafeAreaReservation.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

#include <iterator>
#include <span>
#include <string>

namespace Zorva {

namespace {

using namespace OverlayStyle;

// Drawing orders: the home menu draws at 50 and mini-apps at their own orders below the overlay.
constexpr int OverlayOrder = 100;
// Far above the overlay's 100, so the transition also hides the tab bar, the banner and the
// loading view.
constexpr int TransitionOrder = 1000;
// Shared by both clips, so fading in takes as long as fading out.
constexpr float TransitionSeconds = 0.35f;

// Both the width and the height of a tab button; the width of the row is worked out from it.
constexpr float TabSize = 120;
constexpr float TabGap = 8;

// One entry of the tab table. Name is the prefix of the object names ("MyCardTabView",
// "MyCardTabButton") and is also compared in BuildTabBar to give two of the tabs extra components,
// so a renamed entry loses them without an error. Tab is the key under which the features' content
// is looked up.
struct TabSpec {
    const char* Name;
    TabsEnum Tab;
    char32_t Icon;
    const char* TitleTerm;
};

// Left to right in the bar.
constexpr TabSpec Tabs[] = {
    {"MyCard", TabsEnum::MyCard, IconCardMembership, "MainView Tab MyCard"},
    {"Messages", TabsEnum::InAppMessages, IconMail, "MainView Tab Messages"},
    {"Profile", TabsEnum::Profile, IconAccountCircle, "MainView Tab Profile"},
    {"Calls", TabsEnum::Calls, IconCall, "MainView Tab Calls"},
    {"Notifications", TabsEnum::LocationDiscountNotifications, IconNotifications,
     "MainView Tab Notifications"},
};

// A tab's panel: the screen under the top bar, with a title, a close button and a "Content" that the
// tab's own screens fill.
MainViewTopBarTabViewScript& MakeTabView(GameObject& overlay, const TabSpec& tab,
                                         const MainSceneContents& contents) {
    // The last two arguments name the children for the close button and the content area.
    auto panel = Widgets::MakeTitledPanel(overlay, std::string(tab.Name) + "TabView", tab.TitleTerm,
                                          "CloseButton", "Content");
    // Hung from the top centre and moved down by the height of the bar, so the panel begins where
    // the bar ends.
    panel.Panel.Transform().SetAnchor({0.5f, 1}, {0, -TopBarHeight}, {ScreenWidth, BodyHeight});
    auto& view = panel.Panel.AddComponent<MainViewTopBarTabViewScript>();
    view._myCloseMeButton = &panel.Close;
    // A tab with no entry, or with an empty callback, keeps an empty body. The callback runs here,
    // while the scene is being built, so it can't count on the bar or the controller being there
    // yet.
    if (auto content = contents.Tabs.find(tab.Tab); content != contents.Tabs.end() && content->second)
        content->second(panel.Body);
    return view;
}

// A tab's button: an icon on the bar, highlighted while its tab is open.
MainViewTopBarTabButtonScript& MakeTabButton(GameObject& tabs, const TabSpec& tab) {
    // Placed at {0, 0} because the row that BuildTabBar puts the buttons in sets their positions.
    auto& object =
        Ui::MakeObject(tabs, std::string(tab.Name) + "TabButton", {0, 0.5f}, {0, 0}, {TabSize, TabSize});
    // The face is fully transparent and only gives the toggle a target graphic; what shows is the
    // icon and, when on, the check.
    auto& face = Ui::MakeImage(object, Color::Clear(), 30);
    auto& check = Ui::MakeImage(Ui::MakeFill(object, "Check"), Color::White().WithAlpha(0.16f), 30);
    // The check fills the whole button on top of the face, so it must not take the taps meant for
    // the toggle.
    check.SetRaycastTarget(false);
    Ui::MakeIcon(object, "Icon", {0.5f, 0.5f}, {0, 0}, 84, tab.Icon, Color::White());
    auto& toggle = object.AddComponent<Toggle>();
    toggle.TargetGraphic = &face;
    toggle.CheckGraphic = &check;
    // Starts switched off without raising the change event, so building the bar doesn't count as a
    // user's choice.
    toggle.SetIsOnWithoutNotify(false);
    return object.AddComponent<MainViewTopBarTabButtonScript>();
}

// Builds the bar and ties each button to its panel. The views must come in the order of Tabs and
// be as many, because one index is used for both.
void BuildTabBar(GameObject& overlay, std::span<MainViewTopBarTabViewScript* const> views) {
    auto& bar = Ui::MakeObject(overlay, "TabBar", {0.5f, 1}, {0, 0}, {ScreenWidth, TopBarHeight});
    Ui::MakeImage(bar, Night);
    bar.AddComponent<MainSceneTabsScript>();
    // While the bar shows, the scenes under the overlay (mini-apps) keep clear of it.
    bar.AddComponent<SafeAreaReservation>().SetInsets({.Top = TopBarHeight});

    // Starts at 156, to the right of the mini-app close button, which takes up 24 to 136 in the
    // same corner.
    auto& title = Ui::MakeObject(bar, "HeaderTitle", {0, 0.5f}, {156, 0}, {270, 110});
    Ui::MakeText(title, MainSceneHeaderTitleScript::InitialTitle, 56, Color::White(),
                 TextAlignment::MiddleLeft, FontWeight::Bold)
        .SetWrap(false);
    title.AddComponent<MainSceneHeaderTitleScript>();

    // The tabs in a row at the right end; a hidden one leaves no gap.
    constexpr float rowWidth = std::size(Tabs) * TabSize + (std::size(Tabs) - 1) * TabGap;
    // Five tabs of 120 and four gaps of 8 make a row 632 wide, kept 20 from the right edge.
    auto& row = Ui::MakeObject(bar, "Tabs", {1, 0.5f}, {-20, 0}, {rowWidth, TabSize});
    Ui::MakeRow(row, TabGap, {}, Alignment::MiddleRight);
    for (size_t i = 0; i < std::size(Tabs); ++i) {
        auto& button = MakeTabButton(row, Tabs[i]);
        // The link goes both ways: the button knows the object of its panel, and the panel knows
        // the object of its button.
        button._myTabView = &views[i]->Owner();
        views[i]->_myTabButton = &button.Owner();
        // Copied into a std::string so that == below compares the text; two const char pointers
        // would be compared by address.
        std::string name = Tabs[i].Name;
        if (name == "MyCard")
            button.Owner().AddComponent<MyCardTabButtonScript>();
        if (name == "Messages") {
            GameObject& object = button.Owner();
            // "Icon" is the child made in MakeTabButton; under another name the lookup finds
            // nothing and the icon goes without its script.
            if (GameObject* icon = object.Find("Icon"))
                icon->AddComponent<InAppMessageIconScript>();
            // Sits on the top right corner of the button and sticks out by 6 both ways. The corner
            // radius of 29 is half of 58, which makes it a circle.
            auto& badge = Ui::MakeObject(object, "UnreadBadge", {1, 1}, {6, 6}, {58, 58});
            // Taps on the badge have to reach the tab button beneath it.
            Ui::MakeImage(badge, ColorOf(ColorTypes::UnreadNotification), 29).SetRaycastTarget(false);
            Ui::MakeText(Ui::MakeFill(badge, "Count"), "0", 32, Color::White(), TextAlignment::MiddleCenter,
                         FontWeight::Bold)
                .SetWrap(false);
            // Hidden from the start, so the placeholder "0" isn't seen; the count script gets the
            // object to work with.
            badge.SetActive(false);
            object.AddComponent<InAppMessageCountGroupTabButtonScript>()._myMessageCountObject = &badge;
        }
    }
}

// The message under the bar: its text, and a button that closes it, in a row.
void BuildMessageBanner(GameObject& overlay) {
    auto& banner =
        Ui::MakeObject(overlay, "MessageBanner", {0.5f, 1}, {0, -TopBarHeight - 16}, {ScreenWidth - 40, 150});
    Ui::MakeImage(banner, ColorOf(ColorTypes::GenericMessage), 30);
    Ui::MakeRow(banner, 24, {.Left = 36, .Right = 14}).SetStretchChildren(false);
    auto& text = Widgets::MakeLabel(banner, "Text", "",
                                    Theme::Body.WithSize(38)
                                        .WithWeight(FontWeight::SemiBold)
                                        .WithInk(Color::White())
                                        .WithAlign(Alignment::MiddleLeft));
    auto& textSize = Ui::LayoutOf(text.Owner());
    // With no preferred width and a flexible width of 1, the text takes what the row has left: the
    // banner's width less 36 and 14 at the ends, the gap of 24 and the button's 116.
    textSize.SetPreferredSize({0, 134});
    textSize.SetFlexibleWidth(1);
    auto& close = Ui::MakeObject(banner, "CloseButton", {0.5f, 0.5f}, {0, 0}, {116, 116});
    auto& button = Ui::MakeIconButton(close, IconClose, Color::Clear(), Color::White(), 76);
    auto& script = banner.AddComponent<MainSceneMessageScript>();
    script._myText = &text;
    script._myCloseMessageButton = &button;
    // The icon is a child made by MakeIconButton; if it isn't found, the script's reference stays
    // unset.
    if (GameObject* icon = close.Find("Icon"))
        script._myCloseMessageIcon = icon;
}

// A dimmed layer over the whole overlay with a card in the middle. It is built after the bar and
// the banner, so it covers them too.
void BuildLoadingView(GameObject& overlay) {
    auto& view =
        Widgets::MakeScrim(overlay, "LoadingView", Color::Black().WithAlpha(0.45f)); // holds back taps
    // The column adds up to 310 of the card's height of 340: 51 of padding, the icon's 150, the
    // spacing of 37 and the label's minimum of 72.
    auto& card = Widgets::MakeCard(
        view, "Card",
        {.Inside = {.Top = 51}, .Spacing = 37, .Align = Alignment::UpperCenter, .Stretch = false});
    card.Transform().SetAnchor({0.5f, 0.5f}, {0, 0}, {440, 340});
    Ui::MakeIcon(card, "Icon", {0.5f, 0.5f}, {0, 0}, 150, IconHourglass, Night);
    auto& label = Widgets::MakeTermText(card, "Label", "MainView Loading",
                                        Theme::SectionTitle.WithSize(44).WithAlign(Alignment::MiddleCenter));
    Ui::LayoutOf(label.Owner()).SetMinHeight(72);
    view.AddComponent<MainSceneLoadingViewScript>();
}

// Makes the canvas that stays above the screens and returns the mini-app close button, which the
// controller needs. Later children draw over earlier ones, so a new part belongs at the place in
// this order that matches its layer.
Button& BuildOverlay(Scene& scene, const MainSceneContents& contents) {
    auto& overlay = Ui::MakeCanvas(scene, "Overlay", OverlayOrder).Owner();
    // The panels first, so that the bar draws over a panel sliding past it.
    MainViewTopBarTabViewScript* views[std::size(Tabs)];
    // Every slot has to be filled before BuildTabBar runs, since the array starts uninitialised
    // and the bar dereferences each pointer.
    for (size_t i = 0; i < std::size(Tabs); ++i)
        views[i] = &MakeTabView(overlay, Tabs[i], contents);
    BuildTabBar(overlay, views);
    // Made after the bar, so it draws on top of the bar's left end.
    auto& closeObject = Ui::MakeObject(overlay, "CloseMiniAppButton", {0, 1}, {24, -32}, {112, 112});
    auto& close = Ui::MakeIconButton(closeObject, IconClose, Accent, Color::White(), 112 * 0.64f);
    // Hidden until there is a mini-app to close.
    closeObject.SetActive(false);
    BuildMessageBanner(overlay);
    BuildLoadingView(overlay);
    TriggerFakeBeaconsScript::Build(overlay);
    return close;
}

// Covers the whole screen between two screens; it catches every tap while it covers.
Animator& BuildTransition(Scene& scene) {
    // A canvas of its own, because its order has to differ from the overlay's.
    auto& root = Ui::MakeCanvas(scene, "Transition", TransitionOrder).Owner();
    auto& cover = Widgets::MakeScrim(root, "TransitionCover", Night);
    // One group over the cover fades the background and the logo together and switches tap
    // blocking for both.
    auto& group = cover.AddComponent<CanvasGroup>();
    Widgets::MakeLabel(cover, "Logo", "Zorva", Theme::Logo)
        .Owner()
        .Transform()
        .SetAnchor({0.5f, 0.5f}, {0, 0}, {900, 180});
    auto& animator = cover.AddComponent<Animator>();
    // The clips outlive this function, so they hold a Ref and check it on every step instead of
    // keeping a plain reference to the group.
    Ref<CanvasGroup> fade(group);
    animator.AddClip("TransitionIn", {TransitionSeconds, [fade](float t) {
                                          if (CanvasGroup* g = fade.Get()) {
                                              g->SetAlpha(t);
                                              // Taps are blocked from the first step, while the
                                              // cover is still almost transparent, so that nothing
                                              // can be pressed during the change of screens.
                                              g->SetBlocksRaycasts(true);
                                          }
                                      }});
    animator.AddClip("TransitionOut", {TransitionSeconds, [fade](float t) {
                                           if (CanvasGroup* g = fade.Get()) {
                                               g->SetAlpha(1 - t);
                                               // Taps stay blocked until the very end: at t = 0.75
                                               // the cover has an alpha of 0.25 and still blocks,
                                               // and only t = 1 lets them through. The clip
                                               // therefore has to run to its end before the screen
                                               // can be used.
                                               g->SetBlocksRaycasts(t < 1);
                                           }
                                       }});
    return animator;
}

} // namespace

// Puts the scene together in the order overlay, transition, services, controller. Moving the
// controller up would let it start before its listeners.
void BuildZorvaMainScene(Scene& scene, const MainSceneContents& contents) {
    // The overlay's components start before the controller, so they hear what it raises at its start.
    Button& close = BuildOverlay(scene, contents);
    Animator& transition = BuildTransition(scene);

    // Kept for the run: the location service, and the network message it shapes.
    auto& geolocation = scene.CreateRoot("GeolocationTools");
    // Both components share one root object, apart from any canvas, as neither is given anything
    // to draw on.
    geolocation.AddComponent<GeolocationToolsScript>();
    geolocation.AddComponent<NetworkMessageScript>();

    auto& canvas = Ui::MakeCanvas(scene, "MainViewManager");
    auto& root = canvas.Owner();
    Widgets::MakeBackground(root, Paper);
    auto& controller = root.AddComponent<MainViewManagerScript>();
    // These two live on other canvases, so they are passed in here instead of being looked up by
    // name.
    controller.CloseMiniAppButton = &close;
    controller.LoadingTransition = &transition;
}

void RegisterZorvaMainScene(SceneManager& scenes, MainSceneContents contents) {
    // Must stay ahead of the registration below, which moves contents away; HomeTop would be read
    // from a moved-from object afterwards.
    RegisterLoggedInHomeMenuScene(scenes, contents.HomeTop);
    // The builder owns the contents, so the caller's copy may go away, and it passes them on as
    // const, so building the scene again finds them unchanged.
    scenes.Register("ZorvaMainScene",
                    [contents = std::move(contents)](Scene& scene) { BuildZorvaMainScene(scene, contents); });
}

} // namespace Zorva
