/*
 * Supplies a builder for a ready-made camera view: a dark background, a hidden picture surface
 * above it, and the preview and decoder components on the view object itself, where HardwareAccess
 * finds them.
 */
#include "hardware/CameraViewTemplate.h"

#include "hardware/CameraPreviewScript.h"
#include "hardware/QRCodeDecoderScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

namespace quav::hardware::mobile {

using namespace Zorva;

CameraViewTemplate CameraViewTemplate::Default() {
    return {[](GameObject& parent) -> GameObject& {
        GameObject& view = Ui::MakeFill(parent, "QRCameraView");
        Ui::MakeImage(view, Color{0.08f, 0.08f, 0.1f, 1});
        GameObject& surface = Ui::MakeFill(view, "Preview");
        Image& picture = Ui::MakeImage(surface, Color::White());
        picture.SetPreserveAspect(true);
        surface.SetActive(false); // shown with the first frame
        // The preview controller draws only through this reference; without it SetPreviewTexture
        // does nothing.
        view.AddComponent<CameraPreviewScript>()._previewSurface = &picture;
        view.AddComponent<QRCodeDecoderScript>();
        return view;
    }};
}

} // namespace quav::hardware::mobile
