#pragma once

#include "platform/services/IUserReportService.h"

#include <string>
#include <utility>
#include <vector>

namespace Zorva {

// A user-report client for tests: it keeps what it is asked, builds reports of what the test sets,
// and holds uploads until the test finishes them. Callbacks run inside Update, as the real client's.
class RecordingUserReportService final : public IUserReportService {
public:
    struct PostCall {
        std::string Url;
        std::string ContentType;
        std::string Body;
    };
    struct PendingSend {
        UserReportPtr Report;
        ProgressCallback Progress;
        SentCallback Completion;
    };

    void Configure(const UserReportingClientConfiguration& configuration,
                   UserReportingPlatformType platform) override;
    bool IsConfigured() const override { return Configured; }
    bool IsAsyncPlatformAvailable() const override { return AsyncAvailable; }
    UserReportingPlatformType UploadPlatform() const override { return Platform; }
    std::string ProjectIdentifier() const override { return Project; }
    std::string Endpoint() const override { return Address; }
    void SetIsSelfReporting(bool isSelfReporting) override { IsSelfReporting = isSelfReporting; }
    void SetSendEventsToAnalytics(bool sendEvents) override { SendEventsToAnalytics = sendEvents; }
    void TakeScreenshot(int maximumWidth, int maximumHeight) override;
    void CreateUserReport(ReportCallback callback) override;
    void SendUserReport(UserReportPtr report, ProgressCallback progress, SentCallback completion) override;
    void Post(const std::string& url, const std::string& contentType, std::string body,
              ProgressCallback progress, PostCallback completion) override;
    std::shared_ptr<const Picture> DecodeScreenshot(const UserReportScreenshot& screenshot) const override;
    void Update() override;
    bool HasPendingWork() const override {
        return !_creations.empty() || !_posts.empty() || !_finishes.empty() || !_progress.empty();
    }

    // Raises the progress of the oldest upload held, as the next update would.
    void ReportProgress(float upload, float download);
    // Ends the oldest upload held, in the next update.
    void FinishSend(bool success);

    // What it answers.
    std::string Project = "test-project";
    std::string Address = "https://reports.test";
    bool AsyncAvailable = true;
    // The device data of the reports it builds.
    std::vector<UserReportNamedValue> DeviceMetadata = {{"Platform", "TestOS"}, {"Version", "1.2.3"}};
    UserReportScreenshot Thumbnail{4, 2, "dGh1bWJuYWls"};
    // What DecodeScreenshot gives for a thumbnail with data (null: data that is no picture).
    std::shared_ptr<const Picture> ThumbnailPicture;
    // False: reports are held until CompleteCreations.
    bool CreatesAtOnce = true;
    void CompleteCreations();

    // What it was asked.
    bool Configured = false;
    int ConfigureCount = 0;
    UserReportingPlatformType Platform = UserReportingPlatformType::Default;
    UserReportingClientConfiguration Configuration;
    bool IsSelfReporting = false;
    bool SendEventsToAnalytics = false;
    std::vector<std::pair<int, int>> Screenshots;
    int Creations = 0;
    std::vector<UserReportPtr> Sent;
    std::vector<PostCall> Posts;
    int Updates = 0;
    std::vector<PendingSend> PendingSends;

private:
    std::vector<ReportCallback> _creations;
    std::vector<bool> _finishes;
    std::vector<std::pair<float, float>> _progress;
    std::vector<PostCallback> _posts;
};

} // namespace Zorva
