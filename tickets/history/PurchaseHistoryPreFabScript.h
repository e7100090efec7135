#pragma once

#include "entities/tickets/AccountTicketItemEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Button;
class GameObject;
class Text;

// One row of the history: a sentence about the item in its colour. A shared ticket's row opens its
// receipt in the web browser; the row can be pressed only while online.
class PurchaseHistoryPreFabScript : public Component {
public:
    static constexpr const char* Template = "HistoryRow";
    static void Build(GameObject& row);

    void SetPurchaseHistoryDetails(AccountTicketItemEntityPtr historyItem);

    Ref<Text> Sentence;
    Ref<Button> RowButton;

protected:
    void Start() override;

private:
    void Pressed();

    AccountTicketItemEntityPtr _item;
};

} // namespace Zorva
