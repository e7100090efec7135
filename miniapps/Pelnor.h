#pragma once

#include "entities/miniapps/PelnorFeedDataEntity.h"
#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"

#include <vector>

namespace Zorva {

class Button;
class Canvas;
class GameObject;

// The member publication mini-app ("Pelnor"): it asks for the issues offered to the member and
// announces them to the screen's holder; its back button closes it.
class Pelnor : public Component, public Singleton<Pelnor> {
public:
    static constexpr const char* SceneName = "Pelnor";
    static constexpr int OpenSortingOrder = 50;

    Ref<Button> _myBackButton;
    Ref<Canvas> _myCanvas;
    // Said when the issues could not be fetched, with a button to try again.
    Ref<GameObject> _myFailureMessage;
    Ref<Button> _myRetryButton;

    Event<const std::vector<PelnorFeedDataEntity>&> OnPelnorDataUpdatedEvent;

    void InitView();
    void GatherPelnorData();
    void UnLoadMiniApp();
    // The other way home: the home menu again, without the mini-app's transition.
    void GoBackToMainView();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnFeedArrived(const std::shared_ptr<std::vector<PelnorFeedDataEntity>>& issues);
    void SetSortingOrder(int order);
    Routine BackToMainView();
};

} // namespace Zorva
