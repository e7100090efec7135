/*
 * Gives the shared user-report client the form's own configuration at start, unless it is
 * configured already, so an earlier choice of platform stands.
 */
#include "support/UserReportingConfigureOnly.h"

#include "platform/engine/Runtime.h"
#include "platform/services/IUserReportService.h"
#include "support/MuseumUserReportingScript.h"

namespace Zorva {

void UserReportingConfigureOnly::Start() {
    IUserReportService& client = GetRuntime().Services().Get<IUserReportService>();
    if (!client.IsConfigured())
        client.Configure(MuseumUserReportingScript::GetConfiguration(), UserReportingPlatformType::Default);
}

} // namespace Zorva
