#pragma once

#include <functional>

namespace Zorva {
class GameObject;
}

namespace quav::hardware::mobile {

// A camera view to put into a container: builds, under the given parent, one object holding a
// preview surface, a CameraPreviewScript and a QRCodeDecoderScript, and returns it.
struct CameraViewTemplate {
    std::function<Zorva::GameObject&(Zorva::GameObject& parent)> Build;

    // A preview that fills its container, letterboxed on a dark face, named "QRCameraView".
    static CameraViewTemplate Default();
};

} // namespace quav::hardware::mobile
