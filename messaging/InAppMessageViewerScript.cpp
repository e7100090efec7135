/*
 * Fills the open-message card from one message and shows it. SetupMessageDetails first wipes what
 * the last message left, then shows or hides each part by whether the message has content for it,
 * and opens the viewer at the end. The body text reaches the screen indirectly: it is stored in
 * _myMessageText, and the scrolling box fetches it through TextRow. The viewer is reused, so
 * whatever one message sets must be reset for the next.
 */
#include "messaging/InAppMessageViewerScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/SharedToolsScript.h"
#include "entities/messaging/InAppMessageEntity.h"
#include "messaging/InAppMessagingTabViewScript.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

void BuildInAppMessageTextRow(GameObject& row) {
    Ui::MakeColumn(row, 0, {.Bottom = 24});
    Widgets::MakeLabel(row, "Text", "", Theme::Body.WithSize(42));
}

void InAppMessageViewerScript::Start() {
    // Both close buttons go through the tab rather than straight to DeactivateMe, so the tab knows
    // the viewer is closing.
    auto close = [] {
        if (auto* tab = InAppMessagingTabViewScript::Instance())
            tab->CloseMessageViewer();
    };
    for (Button* button : {_myBkgCloseMessageButton.Get(), _myCloseMessageButton.Get()}) {
        if (button)
            button->OnClick.Subscribe(this, close);
    }
}

ScrollListRow* InAppMessageViewerScript::TextRow(RecyclingScrollList& list, int index) {
    // The whole text is a single row, so any index but 0 has none.
    if (index != 0)
        return nullptr;
    ScrollListRow& row = list.NewRow(TextRowTemplate);
    if (GameObject* text = row.Owner().Find("Text"))
        LocalizedText::ShowPlain(*text->GetComponent<Text>(), _myMessageText);
    return &row;
}

void InAppMessageViewerScript::SetupMessageDetails(const InAppMessageEntity& message) {
    for (Text* text :
         {_myMessageTitle.Get(), _myMessageDate.Get(), _myMessageSubtitle.Get(), _myButtonLabel.Get()}) {
        if (text)
            LocalizedText::ShowPlain(*text, "");
    }
    // A message without text skips the block that fills this, so it is emptied here to keep
    // MessageText from giving the last message's text.
    _myMessageText.clear();
    Button* button = _myButton.Get();
    // Each message with a link subscribes anew below. Without clearing, the handlers of earlier
    // messages would still be there and one tap could open the browser several times.
    if (button)
        button->OnClick.Clear();

    if (Text* title = _myMessageTitle.Get())
        LocalizedText::ShowPlain(*title, message.MessageTitle);
    if (Text* date = _myMessageDate.Get())
        LocalizedText::ShowPlain(*date, message.StartDate.ToString("M/d/yyyy"));
    if (Text* subtitle = _myMessageSubtitle.Get()) {
        LocalizedText::ShowPlain(*subtitle, message.MessageSubtitle);
        subtitle->Owner().SetActive(!message.MessageSubtitle.IsEmpty());
    }

    if (RecyclingScrollList* box = _myMessageTextScrollview.Get()) {
        box->Owner().SetActive(!message.MessageText.IsEmpty());
        // The text is stored before the box is touched, because the box asks TextRow for it while
        // building or refreshing the row.
        if (!message.MessageText.IsEmpty()) {
            _myMessageText =
                SharedToolsScript::CleanHTMLTags(static_cast<const std::string&>(message.MessageText));
            // The box is set up once, with one row; later messages change only that row's content.
            if (!box->IsInitialised())
                box->Initialise(1, [this](RecyclingScrollList& l, int i) { return TextRow(l, i); });
            box->RefreshRow(0);
            // A new text usually has another height, so the box must measure the row again.
            box->OnRowSizeChanged(0);
            box->SetContentPosition(0); // back at the top
        }
    }

    if (Text* label = _myButtonLabel.Get())
        LocalizedText::ShowPlain(*label, message.ButtonLinkTitle);
    if (button) {
        button->Owner().SetActive(!message.ButtonLink.IsEmpty());
        if (!message.ButtonLink.IsEmpty()) {
            // The handler reads the link from this member when tapped, so it does not depend on
            // the message, which is passed by reference and may be gone by then.
            _myButtonLink = message.ButtonLink;
            button->OnClick.Subscribe(this, [this] { ShowLinkedContent(_myButtonLink); });
        }
    }

    if (GameObject* holder = _myMessageImageHolder.Get()) {
        auto* tools = SharedToolsScript::Instance();
        // The holder may be inactive at this point, so the search must include inactive objects.
        Image* image = holder->GetComponentInChildren<Image>(true);
        if (message.ImageUrl.IsEmpty()) {
            holder->SetActive(false);
        } else if (image && tools) {
            // Shown once the picture is there; until then the holder stays as it was.
            Ref<GameObject> shown(holder);
            // The answer may come after the holder is gone, hence the checked Ref. When loading
            // fails, the holder is not switched on.
            tools->GetCachedTextureFromUrl(message.ImageUrl, *image, PictureFadeSeconds, nullptr, nullptr,
                                           [shown](bool loaded) {
                                               if (GameObject* h = shown.Get(); h && loaded)
                                                   h->SetActive(true);
                                           });
        }
    }
    // Opened last, when texts, link and body are already in place.
    ActivateMe();
}

void InAppMessageViewerScript::ActivateMe() {
    if (auto* manager = ApplicationManagerScript::Instance()) {
        // The stored back-key action may outlive the viewer, so it checks a Ref before closing.
        Ref<InAppMessageViewerScript> self(this);
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, [self] {
            if (InAppMessageViewerScript* viewer = self.Get())
                viewer->DeactivateMe();
        });
    }
    Owner().SetActive(true);
}

void InAppMessageViewerScript::DeactivateMe() {
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->SetBackButtonAction(NavigationLayerTypeEnum::OneWay, {});
    Owner().SetActive(false);
}

void InAppMessageViewerScript::OnActivateDeactivateMe(int request) {
    if (request == 1)
        ActivateMe();
    else
        DeactivateMe();
}

void InAppMessageViewerScript::ShowLinkedContent(const std::string& url) {
    if (url.ends_with(".pdf"))
        return;
    OpenBrowser(url);
}

void InAppMessageViewerScript::OpenBrowser(const std::string& url) {
    SharedToolsScript::OpenSystemWebBrowser(url);
}

} // namespace Zorva
