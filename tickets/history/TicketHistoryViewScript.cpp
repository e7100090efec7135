/*
 * Builds and runs the panel over a tab that shows the ticket history. Make assembles it hidden and
 * wires it at once; from then on opening, closing and refreshing work on that one instance.
 * Opening registers a back action, shows the panel and requests the tickets, whose answer is
 * turned into sorted items and handed to the list. Closing takes the back action away again.
 * Whether the panel is open is read from the object's active state, not from a flag of its own.
 */
#include "tickets/history/TicketHistoryViewScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/NavigationLayerTypeEnum.h"
#include "entities/tickets/AccountTicketsResponseEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Panels.h"
#include "tickets/history/HistorySentence.h"
#include "tickets/history/TicketHistoryListHolderScript.h"

namespace Zorva {

TicketHistoryViewScript& TicketHistoryViewScript::Make(GameObject& parent, TabsEnum tab) {
    auto& root = Ui::MakeFill(parent, "TicketHistoryView");
    Ui::KeepOutOfLayout(root);
    auto& shade = Ui::MakeFill(root, "Background");
    Button& background = Ui::MakeButton(shade, "", Color::FromHex(0x0F141F, 0.55f), Color::Clear());
    auto& frame = Ui::MakeFill(root, "Frame");
    Ui::SetInsets(frame, {40, 40, 160, 80});
    Widgets::TitledPanel panel =
        Widgets::MakeTitledPanel(frame, "Panel", "TicketHistory Title", "HistoryCloseButton");
    Ui::SetInsets(panel.Panel, {});
    Ui::MakeColumn(panel.Body, 0, {24, 24, 0, 24});
    TicketHistoryListHolderScript& list = TicketHistoryListHolderScript::Make(panel.Body);
    Ui::LayoutOf(list.Owner()).SetFlexibleHeight(1);

    auto& script = root.AddComponent<TicketHistoryViewScript>();
    // Reachable at once, also while hidden before its first frame.
    script.ClaimInstance();
    script._myTabEnum = tab;
    script.Background = &background;
    script.Close = &panel.Close;
    script.List = &list;
    // Must follow the assignments above, since Wire uses Background, Close and List. Doing it here
    // means a panel hidden on the next line does not have to wait for Start to be wired.
    script.Wire();
    root.SetActive(false);
    return script;
}

void TicketHistoryViewScript::Awake() {
    ClaimInstance();
}

void TicketHistoryViewScript::Start() {
    Wire();
    // Called separately because Wire returns early once Make has run it, and the main view
    // controller may not have existed at that time.
    ListenToTabs();
}

void TicketHistoryViewScript::Wire() {
    // Make and Start both call this; without the flag each tap would be handled twice.
    if (_wired)
        return;
    _wired = true;
    Background->OnClick.Subscribe(this, [this] { OnActivateDeactivateMe(0); });
    Close->OnClick.Subscribe(this, [this] { OnActivateDeactivateMe(0); });
    List->OnRefreshRequested = [this] { RefreshTicketHistoryData(); };
    ListenToTabs();
}

void TicketHistoryViewScript::ListenToTabs() {
    // In the main scene the panel is built before the main view controller: it listens once that
    // controller is there.
    auto* controller = MainViewManagerScript::Instance();
    // The flag is set only once there is a controller to subscribe to, so a call that came too
    // early can be repeated, and one that succeeded is not.
    if (_listeningToTabs || !controller)
        return;
    _listeningToTabs = true;
    controller->OnActivateDeactivateTabsEvent.Subscribe(this, [this](int activate, TabsEnum tab) {
        // Only the closing of the panel's own tab counts; activating it, or closing another tab,
        // leaves the panel alone.
        if (activate != 1 && tab == _myTabEnum)
            OnActivateDeactivateMe(0);
    });
}

bool TicketHistoryViewScript::IsOpen() const {
    return Owner().ActiveSelf();
}

void TicketHistoryViewScript::OnActivateDeactivateMe(int request) {
    if (request == 1)
        Open();
    else
        Hide();
}

void TicketHistoryViewScript::Open() {
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, [this, token = LifeTokenOf()] {
            // The manager may still hold this action after the panel is gone, so the token is
            // checked before the panel is touched.
            if (token->Alive)
                Hide();
        });
    Owner().SetActive(true);
    // Comes after the panel is shown, so rows from an earlier refresh are visible while the answer
    // is awaited.
    RefreshTicketHistoryData();
}

void TicketHistoryViewScript::Hide() {
    // A panel that is not open leaves the back actions alone: the tab under it keeps its own.
    if (!IsOpen())
        return;
    // An empty action replaces the one Open registered on this layer.
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, {});
    Owner().SetActive(false);
}

void TicketHistoryViewScript::RefreshTicketHistoryData() {
    auto* controller = MainViewManagerScript::Instance();
    // False when there is no controller or when the controller reports that it will not call back.
    bool answering =
        controller &&
        controller->UpdateAccountTickets([this, token = LifeTokenOf()](
                                             std::shared_ptr<AccountTicketsResponseEntity> tickets) {
            if (!token->Alive)
                return;
            if (!tickets) {
                _items.clear();
                // Null keeps the rows on screen but still ends the refresh.
                List->UpdateTicketHistoryList(nullptr);
                return;
            }
            auto items =
                std::make_shared<std::vector<AccountTicketItemEntityPtr>>(HistorySentence::Items(*tickets));
            _items = *items;
            List->UpdateTicketHistoryList(items);
        });
    // No answer is to come: the pull's tip must not wait for one.
    if (!answering)
        List->UpdateTicketHistoryList(nullptr);
}

} // namespace Zorva
