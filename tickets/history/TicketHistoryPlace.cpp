#include "tickets/history/TicketHistoryPlace.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/StackLayout.h"
#include "tickets/history/TicketHistoryViewScript.h"
#include "tickets/history/ViewPurchaseHistoryButtonScript.h"

namespace Zorva {

namespace {

// The column the tab's builder stacked its rows in: the last child of the place laid out as a
// stack, or the place itself.
GameObject& ColumnOf(GameObject& place) {
    for (size_t i = place.ChildCount(); i-- > 0;)
        if (GameObject* child = place.Child(i); child->GetComponent<StackLayout>())
            return *child;
    return place;
}

} // namespace

void AddTicketHistory(MainSceneContents& contents, TabsEnum tab) {
    MainSceneContents::Builder previous = contents.Tabs[tab];
    contents.Tabs[tab] = [previous, tab](GameObject& place) {
        if (previous)
            previous(place);
        GameObject& column = ColumnOf(place);
        Button& button = ViewPurchaseHistoryButtonScript::Make(column);
        if (GameObject* withdrawal = column.Find("UnregisterButton"))
            button.Owner().SetSiblingIndex(withdrawal->SiblingIndex());
        // Over the tab's title too, as the tab's other sheets are.
        TicketHistoryViewScript::Make(place.Parent() ? *place.Parent() : place, tab);
    };
}

} // namespace Zorva
