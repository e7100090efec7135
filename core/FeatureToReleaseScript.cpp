/*
 * Switches its object off when the application manager does not allow the feature, and OnEnable
 * repeats that on later activations.
 */
#include "core/FeatureToReleaseScript.h"

#include "core/ApplicationManagerScript.h"
#include "platform/engine/GameObject.h"

namespace Zorva {

void FeatureToReleaseScript::Start() {
    if (ApplicationManagerScript::Instance())
        CheckFeatureToRelease();
}

void FeatureToReleaseScript::OnEnable() {
    if (!_activateMe)
        Owner().SetActive(false);
}

void FeatureToReleaseScript::CheckFeatureToRelease() {
    auto* manager = ApplicationManagerScript::Instance();
    // Without a manager this gives false and hides the object, whereas Start then skips the check.
    _activateMe = manager && manager->IsFeatureVisibleByRelease(Owner().Name());
    if (!_activateMe)
        Owner().SetActive(false);
}

} // namespace Zorva
