#pragma once

#include "platform/services/UserReport.h"

#include <functional>
#include <memory>
#include <string>

namespace Zorva {

class Picture;

// How the client does its work: on the main thread (Default), or with the picture encoding of
// screenshots and reports on a worker thread (Async), where the platform has one.
enum class UserReportingPlatformType {
    Default = 0,
    Async = 1,
};

// What a configured client keeps.
struct UserReportingClientConfiguration {
    // Screenshots kept for the next report; the oldest goes first.
    int MaximumScreenshotCount = 10;
    // The longer side of a report's thumbnail, in pixels.
    int ThumbnailSize = 512;
};

// The client of the user-report service: it takes screenshots, gathers the device's data, builds a
// report and uploads it. Nothing blocks: results come through callbacks, which run on the main
// thread inside Update, the client's updater, which its user runs once a frame.
class IUserReportService {
public:
    using ReportCallback = std::function<void(UserReportPtr report)>;
    // Shares of the request sent and of the answer received, each 0..1.
    using ProgressCallback = std::function<void(float upload, float download)>;
    using SentCallback = std::function<void(bool success, UserReportPtr report)>;
    using PostCallback = std::function<void(bool success, const std::string& answer)>;

    virtual ~IUserReportService() = default;

    // Sets the client up (again); work already started finishes as it began.
    virtual void Configure(const UserReportingClientConfiguration& configuration,
                           UserReportingPlatformType platform) = 0;
    virtual bool IsConfigured() const = 0;
    virtual bool IsAsyncPlatformAvailable() const = 0;
    virtual UserReportingPlatformType UploadPlatform() const = 0;
    // The project the reports belong to (the build's), and the report service's address
    // ("https://host:port"); either may be empty when the build names none.
    virtual std::string ProjectIdentifier() const = 0;
    virtual std::string Endpoint() const = 0;
    // Marks the reports as sent by the app's own people, and whether the client tells the analytics
    // service about each report it sends.
    virtual void SetIsSelfReporting(bool isSelfReporting) = 0;
    virtual void SetSendEventsToAnalytics(bool sendEvents) = 0;

    // Takes a screenshot of the screen as it is now, made smaller (keeping its aspect) to fit the
    // size, for the next report.
    virtual void TakeScreenshot(int maximumWidth, int maximumHeight) = 0;
    // Builds a report of the device's data and the screenshots taken since the last one (they are
    // handed over); the callback gets it once every screenshot is ready.
    virtual void CreateUserReport(ReportCallback callback) = 0;
    // Uploads the report to the service's project; progress is reported while it travels, then the
    // completion says whether the service took it.
    virtual void SendUserReport(UserReportPtr report, ProgressCallback progress, SentCallback completion) = 0;
    // Posts a body to an address of the report service.
    virtual void Post(const std::string& url, const std::string& contentType, std::string body,
                      ProgressCallback progress, PostCallback completion) = 0;
    // The picture of a report's screenshot or thumbnail; null when its data is not a picture.
    virtual std::shared_ptr<const Picture> DecodeScreenshot(const UserReportScreenshot& screenshot) const = 0;

    // Runs what is due: finished screenshots, reports and uploads, with their callbacks.
    virtual void Update() = 0;
    // Whether something waits for Update (a report being made, an upload, a callback), so that the
    // caller keeps asking for frames only while it does.
    virtual bool HasPendingWork() const = 0;
};

} // namespace Zorva
