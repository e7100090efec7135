#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Picture.h"

namespace Zorva {

// Shows its element only in the release channels that the "Features" setting allows for the
// feature named like the element's object.
class FeatureToReleaseScript : public Component {
public:
    bool _activateMe = true;
    PicturePtr _alphaOverlaySprite;
    PicturePtr _betaOverlaySprite;

    void CheckFeatureToRelease();

protected:
    void Start() override;
    void OnEnable() override;
};

} // namespace Zorva
