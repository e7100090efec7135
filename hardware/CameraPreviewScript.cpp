/*
 * Holds at most one camera preview and passes each frame it reports to the surface image.
 * StartPreview replaces a preview that is still running. Once StopPreview has dropped the handle,
 * the queries answer false or null.
 */
#include "hardware/CameraPreviewScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/services/IQrCamera.h"
#include "platform/ui/Image.h"

namespace quav::hardware::mobile {

using namespace Zorva;

void CameraPreviewScript::StartPreview() {
    StopPreview();
    _preview = GetRuntime().Services().Get<IQrCamera>().StartPreview();
    _preview->OnPreviewFrame.Subscribe(this,
                                       [this](const PicturePtr& picture) { SetPreviewTexture(picture); });
}

void CameraPreviewScript::StopPreview() {
    if (_preview)
        _preview->Stop();
    _preview.reset();
}

bool CameraPreviewScript::IsRunning() const {
    return _preview && _preview->IsRunning();
}

bool CameraPreviewScript::HasLiveDevice() const {
    return _preview && _preview->HasLiveDevice();
}

PicturePtr CameraPreviewScript::DevicePreviewPicture() const {
    return _preview ? _preview->PreviewPicture() : nullptr;
}

void CameraPreviewScript::SetPreviewTexture(PicturePtr picture) {
    if (Image* surface = _previewSurface.Get()) {
        // A null picture hides the surface. The test has to come before the next line, which moves
        // the picture away.
        surface->Owner().SetActive(picture != nullptr);
        surface->SetSprite(std::move(picture));
    }
}

} // namespace quav::hardware::mobile
