#pragma once

#include "platform/services/IUserReportService.h"

#include <memory>
#include <string>

namespace Zorva {

class ServiceRegistry;

// The user-report client of the desktop: screenshots from the screen capture, device data from the
// system, uploads as JSON through the HTTP client (so TLS is verified as for every call) to
// "<Endpoint>/api/userreporting/projects/<project>/reports". The other services are looked up when
// first needed. Destroying it waits for screenshots still being encoded.
class DesktopUserReportService final : public IUserReportService {
public:
    struct Settings {
        // The report service, "https://host:port"; empty: reports cannot be sent.
        std::string Endpoint;
        std::string ProjectIdentifier;
    };

    DesktopUserReportService(ServiceRegistry& services, Settings settings);
    ~DesktopUserReportService() override;
    DesktopUserReportService(const DesktopUserReportService&) = delete;
    DesktopUserReportService& operator=(const DesktopUserReportService&) = delete;

    void Configure(const UserReportingClientConfiguration& configuration,
                   UserReportingPlatformType platform) override;
    bool IsConfigured() const override;
    bool IsAsyncPlatformAvailable() const override { return true; }
    UserReportingPlatformType UploadPlatform() const override;
    std::string ProjectIdentifier() const override;
    std::string Endpoint() const override;
    void SetIsSelfReporting(bool isSelfReporting) override;
    void SetSendEventsToAnalytics(bool sendEvents) override;

    void TakeScreenshot(int maximumWidth, int maximumHeight) override;
    void CreateUserReport(ReportCallback callback) override;
    void SendUserReport(UserReportPtr report, ProgressCallback progress, SentCallback completion) override;
    void Post(const std::string& url, const std::string& contentType, std::string body,
              ProgressCallback progress, PostCallback completion) override;
    std::shared_ptr<const Picture> DecodeScreenshot(const UserReportScreenshot& screenshot) const override;

    void Update() override;
    bool HasPendingWork() const override;

    // Screenshots waiting for a report, reports being built and uploads under way.
    size_t PendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva
