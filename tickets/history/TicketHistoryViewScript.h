#pragma once

#include "entities/tickets/AccountTicketItemEntity.h"
#include "mainview/MainViewEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"

#include <vector>

namespace Zorva {

class Button;
class GameObject;
class TicketHistoryListHolderScript;

// The panel of past tickets and items: used, shared, not used, and what is not a ticket, latest
// first. Opening it refreshes the tickets; back (layer OneWay), its close button, a tap on its
// background and the main scene closing its tab close it.
class TicketHistoryViewScript : public Component, public Singleton<TicketHistoryViewScript> {
public:
    // Builds the panel over the whole of `parent` (hidden), belonging to the tab `tab`.
    static TicketHistoryViewScript& Make(GameObject& parent, TabsEnum tab);

    // 1 opens the panel, anything else closes it.
    void OnActivateDeactivateMe(int request);
    // Asks for the tickets (offline the stored ones) and shows their history.
    void RefreshTicketHistoryData();

    bool IsOpen() const;
    const std::vector<AccountTicketItemEntityPtr>& Items() const { return _items; }

    Ref<Button> Background, Close;
    Ref<TicketHistoryListHolderScript> List;

protected:
    void Awake() override;
    void Start() override;

private:
    void Wire();
    void ListenToTabs();
    void Open();
    void Hide();

    TabsEnum _myTabEnum = TabsEnum::MyCard;
    std::vector<AccountTicketItemEntityPtr> _items;
    bool _wired = false;
    bool _listeningToTabs = false;
};

} // namespace Zorva
