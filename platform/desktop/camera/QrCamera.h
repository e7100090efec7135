#pragma once

#include "platform/services/IQrCamera.h"

#include <memory>
#include <string>

namespace Zorva {

class IPermissions;
class StillImageFeed;
class V4l2CameraFeed;

// The desktop camera with a QR decoder. Frames come from the still picture when one is shown (the
// automation's "camera FILE", tests and demos), else from the Video4Linux2 device; one worker
// thread reads and decodes them while a preview runs, and Poll hands pictures and texts to the
// previews at a frame boundary. A code is read again only after it has been out of sight for
// RereadSeconds.
class QrCamera final : public IQrCamera {
public:
    struct Settings {
        std::string DevicePath = "/dev/video0";
        double RereadSeconds = 1.5;
    };

    QrCamera(const IPermissions& permissions, Settings settings);
    ~QrCamera() override;
    QrCamera(const QrCamera&) = delete;
    QrCamera& operator=(const QrCamera&) = delete;

    bool HasCameraPermission() const override;
    std::shared_ptr<ICameraPreview> StartPreview() override;
    void Poll() override;

    // What the camera sees instead of the device; null: the device again.
    void ShowPicture(PicturePtr picture);

private:
    class Preview;
    class Worker;
    const IPermissions& _permissions;
    Settings _settings;
    std::unique_ptr<StillImageFeed> _still;
    std::unique_ptr<V4l2CameraFeed> _device;
    std::unique_ptr<Worker> _worker;
    std::vector<std::weak_ptr<Preview>> _previews;
};

// The automation's "camera FILE|none": the camera shows the PNG or JPEG file (relative to the
// working folder), or the device again.
class ScriptCommands;
void RegisterCameraCommand(ScriptCommands& commands, QrCamera& camera, LifeTokenPtr owner);

} // namespace Zorva
