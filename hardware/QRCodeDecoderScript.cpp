/*
 * Passes the codes read by one camera preview at a time on to OnScanFinished.
 */
#include "hardware/QRCodeDecoderScript.h"

#include "hardware/CameraPreviewScript.h"
#include "platform/services/IQrCamera.h"

namespace quav::hardware::mobile {

using namespace Zorva;

void QRCodeDecoderScript::AttachPreview(CameraPreviewScript& preview) {
    // Lets go of the previous preview first, so attaching to another one never leaves two
    // subscriptions raising the same event.
    StopDecoding();
    _preview = &preview;
    if (const auto& running = preview.Preview())
        _subscription = running->OnCodeRead.Subscribe(
            this, [this](const std::string& text) { OnScanFinished.Raise(text); });
}

void QRCodeDecoderScript::StopDecoding() {
    if (CameraPreviewScript* preview = _preview.Get()) {
        // Unsubscribes before StopPreview, while the running preview can still be reached.
        if (const auto& running = preview->Preview(); running && _subscription)
            running->OnCodeRead.Unsubscribe(_subscription);
        preview->StopPreview();
    }
    _subscription = {};
    _preview.Reset();
}

} // namespace quav::hardware::mobile
