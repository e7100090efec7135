#pragma once

#include <string>

namespace Zorva {

// The build's environment: which institution it serves and that institution's start-up secret.
struct CloudBuildEnvironmentScriptableObject {
    std::string AzureInstitute;      // an AppClientIdEnum member name, any case
    std::string AzureInstituteToken; // the initial access code (a secret)
    std::string AppBuildVersion;
    std::string SupportSecretDrawer; // "true" or "false", any case
};

} // namespace Zorva
