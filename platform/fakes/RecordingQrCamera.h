#pragma once

#include "platform/services/IQrCamera.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorva {

class IPermissions;

// A camera that decodes what the test shows it: ShowCode puts a QR text in front of every running
// preview, read at the next Poll; ShowPicture is the next preview frame. It records every preview.
class RecordingQrCamera final : public IQrCamera {
public:
    // Without permissions the camera's own check answers CameraPermission.
    explicit RecordingQrCamera(const IPermissions* permissions = nullptr) : _permissions(permissions) {}

    bool HasCameraPermission() const override;
    std::shared_ptr<ICameraPreview> StartPreview() override;
    void Poll() override;

    void ShowCode(std::string text) { _codes.push_back(std::move(text)); }
    void ShowPicture(PicturePtr picture) { _picture = std::move(picture); }

    bool CameraPermission = true;
    bool LiveDevice = true;
    int PreviewsStarted() const { return _started; }
    int PreviewsRunning() const;

private:
    class Preview;
    const IPermissions* _permissions;
    std::vector<std::weak_ptr<Preview>> _previews;
    std::vector<std::string> _codes;
    PicturePtr _picture;
    int _started = 0;
};

} // namespace Zorva
