#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Zorva {

class Image;

// Three dots that brighten one after another while the busy indicator is shown.
class LoadingIndicatorScript : public Component {
public:
    std::vector<Ref<Image>> Dots;
    float CycleSeconds = 0.9f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    double _shownAt = 0;
};

} // namespace Zorva
