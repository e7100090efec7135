#pragma once

#include "core/LoadEventPayload.h"
#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class ProgressBar;
class GameObject;
class Text;

// The start-up screen: starts the settings download, follows its progress and then the main
// scene's, and shows a full-screen message when start-up cannot go on.
class InitialLoading : public Component {
public:
    Ref<ProgressBar> _progressBarPrefab; // may be absent
    Ref<GameObject> _systemFullScreenErrorMessage;

    void InitApplication();
    void ShowFullScreenErrorMessage(const std::string& text);
    void UpdateInitialLoadingInfo(const LoadEventPayload& payload);
    void LoadStarterScene();
    void UpdateStartingSceneLoadingInfo(const LoadEventPayload& payload);

    static constexpr const char* StarterScene = "ZorvaMainScene";

protected:
    void Start() override;

private:
    void SetProgress(float progress);
    // Follows the main scene's load on the bar; true on the last report.
    static bool FollowStarterSceneLoad(const Ref<ProgressBar>& bar, const LoadEventPayload& payload);
    Subscription _initialInfo;
};

} // namespace Zorva
