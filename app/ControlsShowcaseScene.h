#pragma once

namespace Zorva {

class SceneManager;

// "ControlsShowcase": the shared controls at work on three pages (--scene ControlsShowcase): a
// switch over a recycling list of a thousand rows with pull-to-refresh; a date picker, a drop-down
// and a string list; a Code 128 and a QR code from the barcode encoder.
void RegisterControlsShowcaseScene(SceneManager& scenes);

} // namespace Zorva
