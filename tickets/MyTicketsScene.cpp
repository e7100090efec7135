/*
 * Builds the object tree of the tickets screen in code and wires its scripts together. The scene
 * manager gets a name and a build function, and that function stacks a header, a switch band and
 * the two ticket sections in a column, then lays the overlays over them. Helpers create the parts
 * and hand back references, which are stored as plain pointers in the scripts that use them.
 * Sibling order carries meaning throughout: it decides what is drawn on top and which script
 * starts first.
 */
#include "tickets/MyTicketsScene.h"

#include "mainview/OverlayStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/PagedView.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Controls.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/PullToRefresh.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/mytickets/AccountTicketAvailablePreFabScript.h"
#include "tickets/mytickets/AccountTicketTodayPreFabScript.h"
#include "tickets/mytickets/AccountTicketsContainerScript.h"
#include "tickets/mytickets/MyTickets.h"
#include "tickets/mytickets/TicketsAvailableSectionScript.h"
#include "tickets/mytickets/TicketsTodaySectionScript.h"
#include "tickets/mytickets/TodayAvailableSwitchScript.h"
#include "tickets/reservations/ReserveTicketContainerScript.h"
#include "tickets/scan/AccountTicketScannablePreFabScript.h"
#include "tickets/scan/ScannableTicketsViewScript.h"
#include "tickets/sharing/ShareTicketSelectDestinationScript.h"

#include <string>

namespace Zorva {

namespace {

constexpr float HeaderHeight = 150;
constexpr float ArrowSize = 120;
constexpr float SwitchBandHeight = 140;

Button& MakeRoundButton(GameObject& parent, const char* name, char32_t icon, Color face, Color ink) {
    auto& object = Ui::MakeObject(parent, name, {0.5f, 0.5f}, {0, 0}, {ArrowSize, ArrowSize});
    // The size is given a second time for the rows that hold these buttons, since a layout takes
    // its children's sizes from their preferred size.
    Ui::LayoutOf(object).SetPreferredSize({ArrowSize, ArrowSize});
    return Ui::MakeIconButton(object, icon, face, ink, 80);
}

// One section: its list under pull-to-refresh, with a message behind it for when it has no rows.
template <class Section>
Section& MakeSection(GameObject& sections, const std::string& name, const std::string& listName,
                     const char* rowTemplate, void (*buildRow)(GameObject&), const char* emptyTerm) {
    // Section can be any component type with the four fields filled in below, which is what lets
    // both sections share this code.
    auto& object = Ui::MakeFill(sections, name);
    Ui::MakeColumn(object, 0, {40, 40, 10, 20});
    auto& empty = Widgets::MakeTermText(object, "EmptyMessage", emptyTerm,
                                        Theme::Hint.WithAlign(Alignment::UpperCenter));
    // Without this the column would give the message a place of its own and push the list down.
    // Out of the layout, it is placed by the insets and lies behind the list, which is created
    // after it.
    Ui::KeepOutOfLayout(empty.Owner());
    Ui::SetInsets(empty.Owner(), {60, 60, 80, 0});
    RecyclingScrollList& list = Widgets::MakeScrollList(object, listName);
    list.SetSpacing(6);
    // The same template name is stored in the section further down. The two must match, or the
    // section would ask the list for rows it has no builder for.
    list.AddTemplate(rowTemplate, buildRow);
    auto& refresh = list.Owner().AddComponent<PullToRefresh>();
    auto& section = object.AddComponent<Section>();
    section._pullToRefresh = &refresh;
    section._listView = &list.Owner();
    section._emptyMessage = &empty.Owner();
    section._rowTemplate = rowTemplate;
    // Message and list both start hidden, so the screen does not claim to be empty before it is
    // known whether there are rows.
    empty.Owner().SetActive(false);
    list.Owner().SetActive(false);
    return section;
}

GameObject& BuildLoadingIndicator(GameObject& root) {
    auto& panel = Widgets::MakeScrim(root, "TicketsLoadingPanel", Theme::Night.WithAlpha(0.5f));
    auto& card = Ui::MakeObject(panel, "Card", {0.5f, 0.5f}, {0, 0}, {560, 300});
    Ui::MakeImage(card, Theme::Card, Theme::CardRadius);
    // Children are not stretched, so the icon keeps the 96 by 96 set as its preferred size instead
    // of taking the card's width.
    Ui::MakeColumn(card, 20, {40, 40, 50, 40}, Alignment::UpperCenter).SetStretchChildren(false);
    auto& icon = Ui::MakeIcon(card, "Icon", {0.5f, 0.5f}, {0, 0}, 96, Icons::Hourglass, Theme::Accent);
    Ui::LayoutOf(icon.Owner()).SetPreferredSize({96, 96});
    Widgets::MakeTermText(card, "Text", "MyTickets Loading",
                          Theme::Body.WithWeight(FontWeight::Medium).WithAlign(Alignment::MiddleCenter));
    // Returned hidden. The screen script receives the panel and decides when it shows.
    panel.SetActive(false);
    return panel;
}

ScannableTicketsViewScript& BuildScanView(GameObject& root) {
    auto& view = Ui::MakeFill(root, "ScanTicketsView");
    // The root is a column, so without this the view would be stacked under the sections instead
    // of covering the screen.
    Ui::KeepOutOfLayout(view);
    // Created before the body so that it lies behind it: taps that nothing in the body takes land
    // on this full-size button.
    auto& background = Ui::MakeFill(view, "BackgroundButton");
    auto& shade = Ui::MakeImage(background, Theme::Night.WithAlpha(0.96f));
    auto& backgroundButton = background.AddComponent<Button>();
    backgroundButton.TargetGraphic = &shade;

    auto& body = Ui::MakeFill(view, "Body");
    // The view itself reaches up under the main scene's top bar, so the body's top padding has to
    // clear that bar, plus 10.
    Ui::MakeColumn(body, 10, {20, 20, OverlayStyle::TopBarHeight + 10, 40});
    auto& counter =
        Widgets::MakeLabel(body, "PageCounter", "",
                           Theme::SectionTitle.WithInk(Color::White()).WithAlign(Alignment::MiddleCenter));
    Ui::LayoutOf(counter.Owner()).SetPreferredHeight(90);
    PagedView& pages = Widgets::MakePagedView(body, "Pages");
    // Passes the function itself, so pages are built when the paged view needs them and not here.
    pages.SetPageTemplate(AccountTicketScannablePreFabScript::BuildPage);
    auto& nav = body.CreateChild("Navigation");
    // The arrows are 120 high, which leaves 20 to spare in a row of 140.
    Ui::LayoutOf(nav).SetPreferredHeight(ArrowSize + 20);
    Ui::MakeRow(nav, 200, {}, Alignment::MiddleCenter).SetStretchChildren(false);
    Button& previous =
        MakeRoundButton(nav, "PreviousButton", Icons::ChevronLeft, Theme::NightRaised, Color::White());
    Button& next =
        MakeRoundButton(nav, "NextButton", Icons::ChevronRight, Theme::NightRaised, Color::White());

    // Added once the parts it refers to exist. They live in the same tree as the script, so the
    // plain pointers stay valid as long as the view does.
    auto& script = view.AddComponent<ScannableTicketsViewScript>();
    script._backgroundButton = &backgroundButton;
    script._pagedView = &pages;
    script._nextButton = &next;
    script._previousButton = &previous;
    script._pageCounter = &counter;
    view.SetActive(false);
    return script;
}

} // namespace

// Fills a scene with the whole screen. The order of the blocks is part of the result: background
// first, then the column's rows from top to bottom, then the overlays, and the controller at the
// end.
void BuildMyTicketsScene(Scene& scene) {
    auto& canvas = Ui::MakeCanvas(scene, "MyTicketsCanvas");
    auto& root = canvas.Owner();
    Widgets::MakeBackground(root, Theme::Paper);
    // The top padding keeps the rows clear of the main scene's top bar. The background above still
    // covers the full canvas.
    Ui::MakeColumn(root, 10, {.Top = OverlayStyle::TopBarHeight});

    auto& header = root.CreateChild("Header");
    Ui::LayoutOf(header).SetPreferredHeight(HeaderHeight);
    Ui::MakeRow(header, 24, {30, 40, 0, 0}, Alignment::MiddleLeft).SetStretchChildren(false);
    Button& back = MakeRoundButton(header, "BackButton", Icons::ChevronLeft, Theme::SoftFace, Theme::Night);
    auto& title = Widgets::MakeTermText(header, "Title", "LoggedInHomeMenu MyTickets", Theme::ScreenTitle);
    // The title takes the width the back button leaves. On a canvas 1080 wide that is 1080 - 30 -
    // 40 - 24 - 120 = 866.
    Ui::LayoutOf(title.Owner()).SetFlexibleWidth(1);

    // The switch's label colours are made for a dark band.
    auto& band = root.CreateChild("SwitchBand");
    Ui::LayoutOf(band).SetPreferredHeight(SwitchBandHeight);
    Ui::MakeImage(band, Theme::Night);
    // Padding of 14 above and below leaves 112 of the band's 140 for the switch.
    Ui::MakeColumn(band, 0, {0, 0, 14, 14});
    Switch& toggle = Widgets::MakeSwitch(band, "TodayAvailableSwitch", "MyTickets Switch Today",
                                         "MyTickets Switch Available");
    toggle.Owner().AddComponent<TodayAvailableSwitchScript>()._switch = &toggle;

    auto& sections = root.CreateChild("Sections");
    // Header and band have fixed heights, so this object takes the rest of the column.
    Ui::LayoutOf(sections).SetFlexibleHeight(1);
    // Sections has no layout of its own, and both sections fill it, so they lie over one another
    // in the same place. The container script below gets the switch and both sections to choose
    // between them.
    auto& today = MakeSection<TicketsTodaySectionScript>(
        sections, "TodaySection", "TodayList", AccountTicketTodayPreFabScript::TemplateName,
        AccountTicketTodayPreFabScript::BuildRow, "MyTickets Today Empty");
    auto& available = MakeSection<TicketsAvailableSectionScript>(
        sections, "AvailableSection", "AvailableList", AccountTicketAvailablePreFabScript::TemplateName,
        AccountTicketAvailablePreFabScript::BuildRow, "MyTickets Available Empty");

    auto& container = sections.AddComponent<AccountTicketsContainerScript>();
    container._todayAvailableSwitch = &toggle;
    container._todaySection = &today;
    container._availableSection = &available;

    // Over the sections: the reservation container and the share screen (which the reservation can
    // hand over to), then the loading indicator over both, then the scan pages.
    ReserveTicketContainerScript& reservation = ReserveTicketContainerScript::Make(root);
    ShareTicketSelectDestinationScript& share = ShareTicketSelectDestinationScript::Make(root);
    // Under the main scene's top bar, which draws over this scene.
    for (GameObject* overlay : {&reservation.Owner(), &share.Owner()})
        Ui::SetInsets(*overlay, {.Top = OverlayStyle::TopBarHeight});
    GameObject& loading = BuildLoadingIndicator(root);
    // Just the today section gets the scan view. Building it after the loading indicator is what
    // puts it on top of the others.
    today._scanView = &BuildScanView(root);

    // On the last object, so that it starts after the sections: they listen before the first
    // refresh is asked for.
    auto& controller = root.CreateChild("MyTicketsController");
    // The controller has nothing to show, and in the layout it would still cost the column a gap.
    Ui::KeepOutOfLayout(controller);
    auto& screen = controller.AddComponent<MyTickets>();
    screen._loadingIndicator = &loading;
    screen._ticketsContainer = &container;
    screen._backButton = &back;
    screen._myCanvas = &canvas;
    // Hands over the two overlays made above, so that the screen script works with these
    // instances.
    screen.UseOverlays(reservation, share);
}

// Nothing is built here: the function is stored under the scene's name and runs when that scene is
// loaded. Registration therefore has to come before the first load by that name.
void RegisterMyTicketsScene(SceneManager& scenes) {
    scenes.Register(MyTickets::SceneName, BuildMyTicketsScene);
}

} // namespace Zorva
