/*
 * Looks up the main view controller on start and keeps it in a static reference shared by all
 * instances.
 */
#include "mainview/InAppMessageIconScript.h"

#include "mainview/MainViewManagerScript.h"

namespace Zorva {

Ref<MainViewManagerScript> InAppMessageIconScript::_mainViewManager;

void InAppMessageIconScript::Start() {
    _mainViewManager = MainViewManagerScript::Instance();
}

} // namespace Zorva
