#pragma once

#include "core/CloudBuildEnvironmentScriptableObject.h"

#include <optional>
#include <string>

namespace Zorva {

// Everything a build fixes, read from its settings file (never from code):
//
//   { "Environment": { "AzureInstitute": "QUAV", "AzureInstituteToken": "…",
//                      "AppBuildVersion": "1", "SupportSecretDrawer": "false" },
//     "InitialZorvaDataUrl": "https://…/api/InitialZorvaData",
//     "FallbackEncodedServiceKey": "…", "ScramblingShift": 11,
//     "SiteBaseUrl": "https://…/", "UserReportProject": "…",
//     "UserReportUrl": "https://…", "CaBundle": "ca.pem" }
//
// UserReportProject and UserReportUrl (the report service, an https:// address) are optional: without
// them problem reports cannot be sent. CaBundle is optional (the system's certificates when absent);
// a relative path is taken from the settings file's folder.
struct BuildConfiguration {
    CloudBuildEnvironmentScriptableObject Environment;
    std::string InitialZorvaDataUrl;
    std::string FallbackEncodedServiceKey;
    int ScramblingShift = 0;
    std::string SiteBaseUrl;
    std::string UserReportProject;
    // Without a trailing "/".
    std::string UserReportUrl;
    std::string CaBundle;

    // Reads and checks the file; on failure returns nothing and says which file and field.
    static std::optional<BuildConfiguration> Load(const std::string& path, std::string& error);
    static std::optional<BuildConfiguration> Parse(const std::string& text, const std::string& name,
                                                   const std::string& folder, std::string& error);
};

} // namespace Zorva
