// The online store, opened signed in with the account's tokens.
#include "core/SharedToolsScript.h"
#include "core/UrlEncoding.h"
#include "entities/account/AccountEntity.h"
#include "mainview/MainViewManagerScript.h"

#include <algorithm>
#include <cctype>

namespace Zorva {

// Opens the online store in the system browser, passing the account and access tokens
// percent-encoded in the query and the return path as given; a missing token goes out empty.
void MainViewManagerScript::LoginToOnlineStore(const std::string& returnUrl) {
    auto account = StoredAccount();
    std::string url = GetPreference<std::string>("LoginToOnlineStoreUrl", "") +
                      "?inapp=1&AccountToken=" + PercentEncode(account ? std::string(account->Token) : std::string()) +
                      "&ZorvaToken=" + PercentEncode(GetPreference<std::string>("AccessToken", ""));
    // An empty path counts as blank too. The unsigned char keeps isspace defined for bytes above
    // 127.
    bool blank =
        std::all_of(returnUrl.begin(), returnUrl.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (!blank)
        url += "&ReturnUrl=" + returnUrl;
    SharedToolsScript::OpenSystemWebBrowser(url);
}

} // namespace Zorva
