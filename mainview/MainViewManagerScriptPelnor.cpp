// The member publication's feed, asked for by the Pelnor mini-app.
#include "entities/account/AccountEntity.h"
#include "entities/miniapps/PelnorFeedDataEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/json/ParameterDictionary.h"

namespace Zorva {

namespace {

// Requests the publication feed for the stored account through CallOperation, sending the
// account's user name as the email.
constexpr CloudOperation PelnorFeedCall{.ProgressTag = "PelnorFeed", .UrlPreference = "PelnorFeed"};

} // namespace

bool MainViewManagerScript::GatherPelnorData(AnswerHandler<std::vector<PelnorFeedDataEntity>> handler) {
    auto account = StoredAccount();
    return CallOperation(PelnorFeedCall, std::move(handler), [&](ParameterDictionary& parameters) {
        // Without a stored account nothing is requested; an account with an empty user name is
        // still sent.
        if (!account)
            return false;
        parameters.Set("Email", account->Username);
        return true;
    });
}

} // namespace Zorva
