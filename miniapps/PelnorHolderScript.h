#pragma once

#include "entities/miniapps/PelnorFeedDataEntity.h"
#include "platform/engine/Component.h"

#include <functional>
#include <vector>

namespace Zorva {

class GameObject;

// The publication's issues on screen: one button per issue, made again each time the feed arrives.
class PelnorHolderScript : public Component {
public:
    // Builds one issue's button under the holder (the button template).
    std::function<GameObject&(GameObject& holder)> _myButtonTemplate;

    void OnPelnorDataUpdated(const std::vector<PelnorFeedDataEntity>& issues);

protected:
    void Start() override;
};

} // namespace Zorva
