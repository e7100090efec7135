#pragma once

#include "platform/base/Event.h"
#include "platform/ui/Picture.h"

#include <memory>
#include <string>

namespace Zorva {

// One running camera preview that reads QR codes. Frames are decoded away from the main thread;
// pictures and texts are handed over in the camera's Poll, at a frame boundary.
class ICameraPreview {
public:
    virtual ~ICameraPreview() = default;

    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    // A camera device delivers frames to this preview.
    virtual bool HasLiveDevice() const = 0;
    // The newest frame; null before the first.
    virtual PicturePtr PreviewPicture() const = 0;

    Event<const PicturePtr&> OnPreviewFrame;
    // Each QR text read: a code is read again only after it has been out of sight for a moment.
    Event<const std::string&> OnCodeRead;
};

// The camera with a QR decoder.
class IQrCamera {
public:
    virtual ~IQrCamera() = default;

    // The camera's own permission check.
    virtual bool HasCameraPermission() const = 0;
    // A new preview; previews already running go on.
    virtual std::shared_ptr<ICameraPreview> StartPreview() = 0;
    // Main thread, once a frame.
    virtual void Poll() = 0;
};

} // namespace Zorva
