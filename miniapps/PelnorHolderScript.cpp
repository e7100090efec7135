/*
 * Turns each feed event into cards, made by the template in the order of the feed. The old cards
 * are destroyed first, so an empty list, as raised after a failed fetch, simply clears the grid.
 */
#include "miniapps/PelnorHolderScript.h"

#include "core/SharedToolsScript.h"
#include "miniapps/Pelnor.h"
#include "miniapps/PelnorButtonScript.h"
#include "platform/engine/GameObject.h"

namespace Zorva {

void PelnorHolderScript::Start() {
    // Pelnor claims its singleton in Awake, which must have run by now; otherwise this holder is
    // never subscribed to the feed.
    if (auto* pelnor = Pelnor::Instance())
        pelnor->OnPelnorDataUpdatedEvent.Subscribe(
            this, [this](const std::vector<PelnorFeedDataEntity>& issues) { OnPelnorDataUpdated(issues); });
}

void PelnorHolderScript::OnPelnorDataUpdated(const std::vector<PelnorFeedDataEntity>& issues) {
    SharedToolsScript::DestroyChildren(Owner());
    if (!_myButtonTemplate)
        return;
    for (const PelnorFeedDataEntity& issue : issues) {
        GameObject& button = _myButtonTemplate(Owner());
        if (auto* script = button.GetComponent<PelnorButtonScript>())
            script->SetPelnorButtonOptions(issue);
    }
}

} // namespace Zorva
