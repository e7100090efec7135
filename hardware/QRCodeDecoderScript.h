#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace quav::hardware::mobile {

class CameraPreviewScript;

// The QR decoder of a camera view: reads the codes of the preview it is attached to and reports
// each on OnScanFinished, until stopped.
class QRCodeDecoderScript : public Zorva::Component {
public:
    Zorva::Event<const std::string&> OnScanFinished;

    // Reads the codes of this preview from now on (the preview must be running).
    void AttachPreview(CameraPreviewScript& preview);
    // Stops reading and stops the preview.
    void StopDecoding();
    bool IsDecoding() const { return bool(_subscription); }

private:
    Zorva::Ref<CameraPreviewScript> _preview;
    Zorva::Subscription _subscription;
};

} // namespace quav::hardware::mobile
