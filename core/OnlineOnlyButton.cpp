/*
 * Ties a button's usability to the application manager's network event; without an application
 * manager nothing is subscribed.
 */
#include "core/OnlineOnlyButton.h"

#include "core/ApplicationManagerScript.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace Zorva {

void FollowNetworkStatus(Component& subscriber, Button& button) {
    if (auto* manager = ApplicationManagerScript::Instance())
        manager->OnNetworkStatusChangeEvent.Subscribe(&subscriber,
                                                      [target = Ref<Button>(button)](bool online, int) {
                                                          // The subscription follows the subscriber's life,
                                                          // not the button's, so the button is looked up on
                                                          // each event and skipped once gone.
                                                          if (Button* b = target.Get())
                                                              b->SetInteractable(online);
                                                      });
}

} // namespace Zorva
