/*
 * Stands in for a report client by queuing requests and answering them later. Update drains the
 * queues in a fixed order: report creations, posts, progress, then finished sends, so a send
 * started from a creation callback can get its progress and its end in that same Update. Posts
 * succeed by themselves, whereas a send waits until FinishSend supplies a result.
 */
#include "platform/fakes/RecordingUserReportService.h"

#include "platform/ui/Picture.h"

namespace Zorva {

void RecordingUserReportService::Configure(const UserReportingClientConfiguration& configuration,
                                           UserReportingPlatformType platform) {
    Configured = true;
    ++ConfigureCount;
    Configuration = configuration;
    Platform = platform;
}

void RecordingUserReportService::TakeScreenshot(int maximumWidth, int maximumHeight) {
    Screenshots.emplace_back(maximumWidth, maximumHeight);
}

void RecordingUserReportService::CreateUserReport(ReportCallback callback) {
    ++Creations;
    _creations.push_back(std::move(callback));
}

void RecordingUserReportService::CompleteCreations() {
    // Moved out first, so a callback that asks for another report adds to the emptied list, not
    // the one being walked; that request waits for the next call.
    std::vector<ReportCallback> due = std::move(_creations);
    _creations.clear();
    for (auto& callback : due) {
        auto report = std::make_shared<UserReport>();
        report->ProjectIdentifier = Project;
        report->DeviceMetadata = DeviceMetadata;
        report->Thumbnail = Thumbnail;
        if (callback)
            callback(report);
    }
}

void RecordingUserReportService::SendUserReport(UserReportPtr report, ProgressCallback progress,
                                                SentCallback completion) {
    Sent.push_back(report);
    PendingSends.push_back({std::move(report), std::move(progress), std::move(completion)});
}

void RecordingUserReportService::Post(const std::string& url, const std::string& contentType,
                                      std::string body, ProgressCallback, PostCallback completion) {
    Posts.push_back({url, contentType, std::move(body)});
    _posts.push_back(std::move(completion));
}

std::shared_ptr<const Picture>
RecordingUserReportService::DecodeScreenshot(const UserReportScreenshot& screenshot) const {
    return screenshot.DataBase64.empty() ? nullptr : ThumbnailPicture;
}

void RecordingUserReportService::ReportProgress(float upload, float download) {
    _progress.emplace_back(upload, download);
}

void RecordingUserReportService::FinishSend(bool success) {
    _finishes.push_back(success);
}

void RecordingUserReportService::Update() {
    ++Updates;
    if (CreatesAtOnce)
        CompleteCreations();
    std::vector<PostCallback> posts = std::move(_posts);
    _posts.clear();
    for (auto& post : posts) {
        if (post)
            post(true, "");
    }
    // Progress with no send to receive it stays queued for a later Update, whereas surplus
    // finishes are dropped below.
    if (!PendingSends.empty()) {
        for (auto [upload, download] : std::exchange(_progress, {})) {
            if (PendingSends.front().Progress)
                PendingSends.front().Progress(upload, download);
        }
    }
    for (bool success : std::exchange(_finishes, {})) {
        if (PendingSends.empty())
            break;
        // Taken off the list before its callback, so a completion may send again: with the results
        // false and true and one send held, the first fails that send and the second completes its
        // retry.
        PendingSend send = std::move(PendingSends.front());
        PendingSends.erase(PendingSends.begin());
        if (send.Completion)
            send.Completion(success, send.Report);
    }
}

} // namespace Zorva
