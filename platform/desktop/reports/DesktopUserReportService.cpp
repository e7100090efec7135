/*
 * Captures and encodes screenshots, gathers them into user reports and posts those over HTTP.
 * TakeScreenshot queues encodings, CreateUserReport claims the queue for one report, and
 * SendUserReport and Post start uploads. Update drives the rest: it completes reports in the order
 * they were requested, watches the uploads and runs the callbacks, so no result is delivered until
 * it is called. Worker threads only encode pictures; the state in Impl has no lock, so the methods
 * must be called from one thread.
 */
#include "platform/desktop/reports/DesktopUserReportService.h"

#include "platform/base/Log.h"
#include "platform/base/SafeCall.h"
#include "platform/desktop/image/PictureDecoder.h"
#include "platform/desktop/reports/PictureFitting.h"
#include "platform/desktop/reports/PngEncoder.h"
#include "platform/desktop/reports/UserReportJson.h"
#include "platform/engine/ServiceRegistry.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/IHttpService.h"
#include "platform/services/IScreenCapture.h"
#include "platform/services/ISystem.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <future>
#include <optional>
#include <sodium.h>
#include <sys/utsname.h>
#include <vector>

namespace Zorva {

namespace {

constexpr int Base64Variant = sodium_base64_VARIANT_ORIGINAL;

std::string ToBase64(const std::string& bytes) {
    if (bytes.empty())
        return {};
    // The length sodium gives includes a terminating zero: 3 bytes become 4 characters, so the
    // buffer holds 5 and is cut to 4 below.
    std::string text(sodium_base64_encoded_len(bytes.size(), Base64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), Base64Variant);
    text.resize(text.size() - 1); // the terminating zero
    return text;
}

std::optional<std::string> FromBase64(const std::string& text) {
    // Always room enough: 8 characters give a buffer of 9 bytes for at most 6 decoded ones.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    size_t size = 0;
    // With no ignored characters and no end pointer, any stray character, even a line break, makes
    // the decoding fail instead of ending it early.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &size, nullptr, Base64Variant) != 0)
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

UserReportScreenshot Encode(const Picture& picture) {
    std::string png = PngEncoder::Encode(picture);
    // The empty result has no DataBase64, which is how Build recognises a shot to leave out.
    if (png.empty())
        return {};
    return {picture.Width(), picture.Height(), ToBase64(png)};
}

// A path segment with everything but unreserved characters percent-encoded.
std::string PathSegment(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that isalnum gets a valid argument and the shift gives an index of 0 to 15. A
    // space (0x20) becomes %20, and a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string OperatingSystem() {
    utsname u{};
    return uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Unknown";
}

// A screenshot and the thumbnail made from it.
struct EncodedShot {
    UserReportScreenshot Screenshot;
    UserReportScreenshot Thumbnail;
};

// The picture must not be null. The thumbnail is made from the picture passed in, which
// TakeScreenshot has already fitted, so it is never larger than the screenshot.
EncodedShot EncodeShot(const PicturePtr& picture, int thumbnailSize) {
    EncodedShot shot;
    shot.Screenshot = Encode(*picture);
    shot.Thumbnail = Encode(*PictureFitting::FitWithin(picture, thumbnailSize, thumbnailSize));
    return shot;
}

// A screenshot being encoded, here or on a worker thread.
struct ShotJob {
    // Valid only for a job on a worker thread; otherwise Ready is filled from the start.
    std::future<EncodedShot> Pending;
    std::optional<EncodedShot> Ready;
    int ScreenWidth = 0;
    int ScreenHeight = 0;

    // Polls without blocking. A future gives its value once, so the result moves into Ready and
    // later calls answer from there.
    bool IsReady() {
        if (!Ready && Pending.valid() &&
            Pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            Ready = Pending.get();
        return Ready.has_value();
    }
};

// A requested report with the screenshots it claimed, waiting until all of them are encoded.
struct Creation {
    std::vector<std::shared_ptr<ShotJob>> Shots;
    IUserReportService::ReportCallback Callback;
};

struct Upload {
    std::shared_ptr<HttpTransfer> Transfer;
    IUserReportService::ProgressCallback Progress;
    std::function<void(const HttpTransfer&)> Done;
    // Starts below any real fraction, so that a first progress of 0 still counts as a change and
    // is reported.
    float Sent = -1;
    float Received = -1;
};

bool Succeeded(const HttpTransfer& transfer) {
    return !transfer.IsNetworkError() && !transfer.IsHttpError() && transfer.ResponseCode() >= 200 &&
           transfer.ResponseCode() < 300;
}

} // namespace

struct DesktopUserReportService::Impl {
    ServiceRegistry& Services;
    Settings Current;
    UserReportingClientConfiguration Configuration;
    UserReportingPlatformType Platform = UserReportingPlatformType::Default;
    bool Configured = false;
    bool SelfReporting = false;
    bool EventsToAnalytics = false;
    // Screenshots no report has claimed yet, oldest first.
    std::vector<std::shared_ptr<ShotJob>> Shots;
    // Served from the front only, so a report never overtakes an earlier one.
    std::deque<Creation> Creations;
    std::vector<Upload> Uploads;
    // Callbacks due at the next update (failures found before anything was sent).
    std::vector<std::function<void()>> Due;

    Impl(ServiceRegistry& services, Settings settings) : Services(services), Current(std::move(settings)) {}

    // Expects every shot to have been polled to readiness, as Update does. A report without usable
    // screenshots is still built, just without thumbnail and screen size.
    UserReportPtr Build(Creation& creation) {
        auto report = std::make_shared<UserReport>();
        report->ProjectIdentifier = Current.ProjectIdentifier;
        ISystem& system = Services.Get<ISystem>();
        report->DeviceMetadata = {
            {"Platform", system.PlatformName()},
            {"Version", system.AppVersion()},
            {"DeviceModel", system.DeviceModel()},
            {"OperatingSystem", OperatingSystem()},
            {"IsSelfReporting", SelfReporting ? "True" : "False"},
        };
        const ShotJob* latest = nullptr;
        for (auto& shot : creation.Shots) {
            if (!shot->Ready || shot->Ready->Screenshot.DataBase64.empty())
                continue;
            report->Screenshots.push_back(shot->Ready->Screenshot);
            // Overwritten by each usable shot, so the thumbnail and the screen size below both
            // come from the newest one.
            report->Thumbnail = shot->Ready->Thumbnail;
            latest = shot.get();
        }
        if (latest) {
            // The size of the screen as captured, not of the fitted screenshot.
            report->DeviceMetadata.push_back({"ScreenWidth", std::to_string(latest->ScreenWidth)});
            report->DeviceMetadata.push_back({"ScreenHeight", std::to_string(latest->ScreenHeight)});
        }
        return report;
    }

    // Sends at once and keeps the transfer in Uploads; done runs from the Update that finds it
    // finished.
    void Start(HttpRequest request, ProgressCallback progress,
               std::function<void(const HttpTransfer&)> done) {
        std::shared_ptr<HttpTransfer> transfer = Services.Get<IHttpService>().Send(std::move(request));
        Uploads.push_back({std::move(transfer), std::move(progress), std::move(done)});
    }
};

DesktopUserReportService::DesktopUserReportService(ServiceRegistry& services, Settings settings)
    : _impl(std::make_unique<Impl>(services, std::move(settings))) {}

// The futures of encodings still running on worker threads wait for them as they go.
DesktopUserReportService::~DesktopUserReportService() = default;

// The values are read when a screenshot is taken, so a change affects later screenshots and not
// those already being encoded.
void DesktopUserReportService::Configure(const UserReportingClientConfiguration& configuration,
                                         UserReportingPlatformType platform) {
    _impl->Configuration = configuration;
    _impl->Platform = platform;
    _impl->Configured = true;
}

bool DesktopUserReportService::IsConfigured() const {
    return _impl->Configured;
}

UserReportingPlatformType DesktopUserReportService::UploadPlatform() const {
    return _impl->Platform;
}

std::string DesktopUserReportService::ProjectIdentifier() const {
    return _impl->Current.ProjectIdentifier;
}

std::string DesktopUserReportService::Endpoint() const {
    return _impl->Current.Endpoint;
}

void DesktopUserReportService::SetIsSelfReporting(bool isSelfReporting) {
    _impl->SelfReporting = isSelfReporting;
}

void DesktopUserReportService::SetSendEventsToAnalytics(bool sendEvents) {
    _impl->EventsToAnalytics = sendEvents;
}

void DesktopUserReportService::TakeScreenshot(int maximumWidth, int maximumHeight) {
    PicturePtr screen = _impl->Services.Get<IScreenCapture>().CaptureScreen();
    if (!screen) {
        Log::Warning("User report: the screen could not be captured");
        return;
    }
    auto job = std::make_shared<ShotJob>();
    job->ScreenWidth = screen->Width();
    job->ScreenHeight = screen->Height();
    PicturePtr fitted = PictureFitting::FitWithin(screen, maximumWidth, maximumHeight);
    // At least 1, so that a configured size of 0 or less still gives a one-pixel box to fit into.
    const int thumbnailSize = std::max(1, _impl->Configuration.ThumbnailSize);
    if (_impl->Platform == UserReportingPlatformType::Async) {
        // The lambda holds the picture and the size by value, so it needs nothing from the service
        // while it runs.
        job->Pending = std::async(std::launch::async, [fitted, thumbnailSize] {
            EncodedShot shot = EncodeShot(fitted, thumbnailSize);
            PictureDecoder::ReleaseThreadState();
            return shot;
        });
    } else {
        job->Ready = EncodeShot(fitted, thumbnailSize);
    }
    auto& shots = _impl->Shots;
    shots.push_back(std::move(job));
    const size_t keep = size_t(std::max(1, _impl->Configuration.MaximumScreenshotCount));
    // Drops the oldest beyond the limit: with 3 to keep and 4 queued, the first goes. Dropping one
    // that is still being encoded waits for it, since a future from std::async blocks when
    // destroyed.
    if (shots.size() > keep)
        shots.erase(shots.begin(), shots.begin() + std::ptrdiff_t(shots.size() - keep));
}

// Returns before the report exists; Update builds it once the claimed shots are ready. Screenshots
// taken after this call belong to the next report.
void DesktopUserReportService::CreateUserReport(ReportCallback callback) {
    Creation creation;
    creation.Shots = std::move(_impl->Shots);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    _impl->Shots.clear();
    creation.Callback = std::move(callback);
    _impl->Creations.push_back(std::move(creation));
}

void DesktopUserReportService::SendUserReport(UserReportPtr report, ProgressCallback progress,
                                              SentCallback completion) {
    const Settings& settings = _impl->Current;
    if (!report || settings.Endpoint.empty() || settings.ProjectIdentifier.empty()) {
        Log::Warning(report ? "User report not sent: the build names no report service or project"
                            : "User report not sent: there is no report");
        // Deferred to the next Update, so that completion never runs inside this call, whether
        // sending succeeds or fails.
        _impl->Due.push_back([completion, report] {
            if (completion)
                completion(false, report);
        });
        return;
    }
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = settings.Endpoint + "/api/userreporting/projects/" +
                  PathSegment(settings.ProjectIdentifier) + "/reports";
    request.Headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    request.SetBody(UserReportJson::Write(*report));
    const size_t bytes = request.Body.size();
    Impl* impl = _impl.get();
    _impl->Start(
        std::move(request), std::move(progress),
        [impl, report, completion, bytes](const HttpTransfer& transfer) {
            const bool success = Succeeded(transfer);
            if (success) {
                // Written into the caller's own report object, before completion receives it.
                report->Identifier = UserReportJson::ReadIdentifier(transfer.Body());
                Log::Info("User report sent: " +
                          (report->Identifier.empty() ? std::string("no identifier") : report->Identifier) +
                          " (" + std::to_string(bytes) + " bytes)");
                // Read when the transfer finishes, so the setting at that moment decides, not the
                // one at sending.
                if (impl->EventsToAnalytics)
                    impl->Services.Get<IAnalytics>().CustomEvent("User report sent");
            } else {
                Log::Warning("User report could not be sent: " + transfer.Error());
            }
            if (completion)
                completion(success, report);
        });
}

void DesktopUserReportService::Post(const std::string& url, const std::string& contentType, std::string body,
                                    ProgressCallback progress, PostCallback completion) {
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = url;
    request.Headers = {{"Content-Type", contentType}};
    request.SetBody(body);
    // The completion gets the response body on failure too, so the caller can read what the server
    // answered.
    _impl->Start(std::move(request), std::move(progress), [completion](const HttpTransfer& transfer) {
        if (completion)
            completion(Succeeded(transfer), transfer.Body());
    });
}

std::shared_ptr<const Picture>
DesktopUserReportService::DecodeScreenshot(const UserReportScreenshot& screenshot) const {
    std::optional<std::string> bytes = FromBase64(screenshot.DataBase64);
    // Null for text that is not Base64 and for an empty screenshot alike.
    if (!bytes || bytes->empty())
        return nullptr;
    return PictureDecoder::Decode(*bytes).Picture;
}

// Unclaimed screenshots do not count: they wait for CreateUserReport, and no number of updates
// would finish them.
bool DesktopUserReportService::HasPendingWork() const {
    return !_impl->Creations.empty() || !_impl->Uploads.empty() || !_impl->Due.empty();
}

void DesktopUserReportService::Update() {
    Impl& impl = *_impl;
    // Everything that is due is collected first: a callback may start more work.
    std::vector<std::function<void()>> due = std::move(impl.Due);
    impl.Due.clear();
    while (!impl.Creations.empty()) {
        Creation& next = impl.Creations.front();
        bool ready = true;
        // IsReady stands first so that every shot is polled and its result collected, even after
        // an earlier one was not ready.
        for (auto& shot : next.Shots)
            ready = shot->IsReady() && ready;
        // Later reports wait as well, even when their own shots are done, which keeps the order of
        // the requests.
        if (!ready)
            break;
        UserReportPtr report = impl.Build(next);
        due.push_back([callback = std::move(next.Callback), report] {
            if (callback)
                callback(report);
        });
        // Only now, because next refers to the front element.
        impl.Creations.pop_front();
    }
    for (size_t i = 0; i < impl.Uploads.size();) {
        Upload& upload = impl.Uploads[i];
        const HttpTransfer& transfer = *upload.Transfer;
        const float sent = transfer.UploadProgress();
        const float received = transfer.Progress();
        // Queued before the done callback below, so the last progress is reported ahead of the
        // completion.
        if (upload.Progress && (sent != upload.Sent || received != upload.Received)) {
            upload.Sent = sent;
            upload.Received = received;
            due.push_back([progress = upload.Progress, sent, received] { progress(sent, received); });
        }
        if (!transfer.IsDone()) {
            ++i;
            continue;
        }
        // Holds the transfer itself, because the entry in Uploads is erased before the callback
        // runs.
        due.push_back([done = std::move(upload.Done), held = upload.Transfer] { done(*held); });
        // The following upload moves into index i, so i is not advanced; upload must not be used
        // after this.
        impl.Uploads.erase(impl.Uploads.begin() + std::ptrdiff_t(i));
    }
    // Run last, when neither queue is being walked any more. Anything a callback queues waits for
    // the next Update.
    for (auto& call : due)
        SafeCall("User report callback", call);
}

// Unlike HasPendingWork, this counts unclaimed screenshots and leaves out the callbacks in Due.
size_t DesktopUserReportService::PendingCount() const {
    return _impl->Shots.size() + _impl->Creations.size() + _impl->Uploads.size();
}

} // namespace Zorva
