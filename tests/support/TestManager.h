#pragma once

#include "core/ApplicationManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

#include <functional>

namespace Zorva::Testing {

// An application manager in the runtime's active scene, given its build settings before it is
// created, as the bootloader scene does.
inline ApplicationManagerScript&
CreateTestManager(Runtime& runtime,
                  CloudBuildEnvironmentScriptableObject environment = {"QUAV", "code", "1", "false"},
                  const std::function<void(ApplicationManagerScript&)>& configure = {}) {
    auto& object = runtime.CreateObject("ApplicationManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<ApplicationManagerScript>();
    manager.environmentVars = std::move(environment);
    if (configure)
        configure(manager);
    object.SetActive(true);
    return manager;
}

} // namespace Zorva::Testing
