#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Picture.h"

#include <memory>

namespace Zorva {
class ICameraPreview;
class Image;
} // namespace Zorva

namespace quav::hardware::mobile {

// The preview controller of a camera view: runs one camera preview and shows its frames on the
// preview surface. The preview stops when this component goes.
class CameraPreviewScript : public Zorva::Component {
public:
    Zorva::Ref<Zorva::Image> _previewSurface;

    void StartPreview();
    void StopPreview();
    bool IsRunning() const;
    // A camera device delivers frames.
    bool HasLiveDevice() const;
    // The device's newest picture; null before the first frame.
    Zorva::PicturePtr DevicePreviewPicture() const;
    // Shows the picture on the preview surface.
    void SetPreviewTexture(Zorva::PicturePtr picture);

    // The running preview, for the decoder that reads its codes; null when stopped.
    const std::shared_ptr<Zorva::ICameraPreview>& Preview() const { return _preview; }

protected:
    void OnDestroy() override { StopPreview(); }

private:
    std::shared_ptr<Zorva::ICameraPreview> _preview;
};

} // namespace quav::hardware::mobile
