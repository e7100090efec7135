/*
 * Builds one history row and binds an item to it. Build creates the widgets and hands them to the
 * script, Start subscribes to the button and to network changes, and SetPurchaseHistoryDetails
 * sets the colour and the sentence. A press reads the item bound at that moment, so giving the row
 * another item needs no new subscription.
 */
#include "tickets/history/PurchaseHistoryPreFabScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/SharedToolsScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Texts.h"
#include "tickets/history/HistorySentence.h"

namespace Zorva {

void PurchaseHistoryPreFabScript::Build(GameObject& row) {
    Ui::MakeColumn(row, 0, {0, 0, 6, 6});
    auto& face = row.CreateChild("Face");
    Button& button = Ui::MakeButton(face, "", Theme::Card, Theme::Ink);
    Ui::MakeColumn(face, 0, {40, 40, 30, 30});
    Text& sentence = Widgets::MakeLabel(face, "Sentence", "", Theme::Body);
    auto& script = row.AddComponent<PurchaseHistoryPreFabScript>();
    script.Sentence = &sentence;
    script.RowButton = &button;
    // This is only the starting state; later changes arrive through the event subscribed to in
    // Start.
    button.SetInteractable(ApplicationManagerScript::NetworkIsOnline);
}

void PurchaseHistoryPreFabScript::Start() {
    RowButton->OnClick.Subscribe(this, [this] { Pressed(); });
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnNetworkStatusChangeEvent.Subscribe(
            this, [this](bool connected, int) { RowButton->SetInteractable(connected); });
}

void PurchaseHistoryPreFabScript::SetPurchaseHistoryDetails(AccountTicketItemEntityPtr historyItem) {
    _item = std::move(historyItem);
    // A null item leaves text and colour as they were, while Pressed then returns without doing
    // anything.
    if (!_item)
        return;
    // The lambda below holds its own copy of the item, so composing the sentence again later does
    // not depend on _item, which may have been replaced by then.
    AccountTicketItemEntity item = *_item;
    Sentence->SetColor(SharedToolsScript::GetColor(HistorySentence::Choose(item).Colour));
    LocalizedText::ShowComposed(*Sentence, [item] { return HistorySentence::Text(item); });
}

void PurchaseHistoryPreFabScript::Pressed() {
    if (!_item || !HistorySentence::HasReceipt(*_item))
        return;
    Log::Info("Sent TicketClicked: " + std::to_string(_item->TicketId) +
              " Title: " + std::string(_item->TicketTitle));
    auto* manager = ApplicationManagerScript::Instance();
    // Without a manager or a configured address the link comes back empty and no browser is
    // opened.
    std::string link = HistorySentence::ReceiptLink(
        manager ? manager->GetPreference<std::string>("SharedTicketReceiptUrl", "") : std::string(), *_item);
    if (!link.empty())
        SharedToolsScript::OpenSystemWebBrowser(link);
}

} // namespace Zorva
