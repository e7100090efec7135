/*
 * Fills one issue's card and opens its viewer page in the system browser. SetPelnorButtonOptions
 * builds the full address from the issue and the account stored at that moment, and a click merely
 * opens the finished string. A later change of account therefore reaches the card only when its
 * options are set again. Network events switch whether the card can be tapped.
 */
#include "miniapps/PelnorButtonScript.h"

#include "core/ApplicationManagerScript.h"
#include "core/SharedToolsScript.h"
#include "core/UrlEncoding.h"
#include "entities/account/AccountEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zorva {

std::string PelnorButtonScript::ViewerUrl(const std::string& viewerUrl, const AccountEntity* account) {
    // The separator depends on whether the address already has a query: "page" becomes
    // "page?Source=Zorva&" and "page?id=3" becomes "page?id=3&Source=Zorva&". The trailing
    // ampersand already separates the token that follows.
    std::string url =
        viewerUrl + (viewerUrl.find('?') != std::string::npos ? "&Source=Zorva&" : "?Source=Zorva&");
    const bool hasToken = account && !account->Token.IsEmpty();
    if (hasToken)
        url += "accounttoken=" + PercentEncode(std::string(account->Token));
    // The number goes out only along with a token. Token "abc" and number 42 append
    // "accounttoken=abc&membernumber=42".
    if (hasToken && account->MemberNumber)
        url += "&membernumber=" + PercentEncode(std::to_string(*account->MemberNumber));
    return url;
}

void PelnorButtonScript::Start() {
    if (!_myButton)
        _myButton = Owner().GetComponent<Button>();
    if (Button* button = _myButton.Get()) {
        button->OnClick.Subscribe(this, [this] { MyButtonClicked(); });
        // Takes the current state at once, since the subscription below only tells the card about
        // later events.
        button->SetInteractable(ApplicationManagerScript::NetworkIsOnline);
    }
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnNetworkStatusChangeEvent.Subscribe(
            this, [this](bool isConnected, int status) { OnNetworkStatusChanged(isConnected, status); });
}

void PelnorButtonScript::SetPelnorButtonOptions(const PelnorFeedDataEntity& issue) {
    if (Text* label = _myTitle.Get())
        LocalizedText::ShowPlain(*label, issue.PelnorPdfTitle);
    // Without an image address the card keeps the plain cover face it was built with.
    if (!issue.PelnorImageUrl.IsEmpty()) {
        auto* tools = SharedToolsScript::Instance();
        if (Image* cover = _myCover.Get(); cover && tools)
            tools->GetCachedTextureFromUrl(issue.PelnorImageUrl, *cover, CoverFadeSeconds);
    }
    auto* controller = MainViewManagerScript::Instance();
    auto account =
        controller ? controller->GetPreference<std::shared_ptr<AccountEntity>>("Account", nullptr) : nullptr;
    _myPdfUrl = issue.PelnorPdfUrl;
    // ViewerUrl only borrows the account during the call; the shared pointer above keeps it alive
    // until then, and null is accepted.
    _myOnlineViewerUrl = ViewerUrl(issue.PelnorPdfViewerUrl, account.get());
}

void PelnorButtonScript::MyButtonClicked() {
    SharedToolsScript::OpenSystemWebBrowser(_myOnlineViewerUrl);
}

void PelnorButtonScript::OnNetworkStatusChanged(bool isConnected, int) {
    if (Button* button = _myButton.Get())
        button->SetInteractable(isConnected);
}

} // namespace Zorva
