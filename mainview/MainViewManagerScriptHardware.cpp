// The location capture of the main view controller: the hardware facade set up after each sign-in,
// and beacons, QR codes and typed numbers turned into location ids and the tour places found there.
#include "core/LogRedaction.h"
#include "entities/tours/FoundTourItems.h"
#include "entities/tours/TourData.h"
#include "hardware/BeaconItem.h"
#include "hardware/CloudServiceBeaconItem.h"
#include "hardware/HardwareAccess.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/base/Log.h"
#include "platform/base/TextCase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/json/Json.h"
#include "platform/ui/UiBuilder.h"

#include <charconv>
#include <exception>

namespace Zorva {

using quav::hardware::mobile::HardwareAccess;

// Connects a hardware facade to the controller and turns what it detects into tour finds.
// InitPhoneHardwareAccess fetches the facade into the static _hwAccess, then sets up Bluetooth and
// the camera in separately guarded steps. Beacon and QR events both pass through BuildLocationId
// and GetTourItemsByLocationId and end in OnTourItemsFoundEvent, marked with their source. A
// Bluetooth state change runs the Bluetooth set-up again, so subscriptions are replaced and not
// stacked. While there is no facade, the methods that use it do nothing or report false.
Ref<HardwareAccess> MainViewManagerScript::_hwAccess;

namespace {

// An exception as a log line carries it: {"Message": "..."}.
std::string ExceptionJson(std::exception_ptr error) {
    // Stays in place when the thrown value is not a std::exception and so has no text to read.
    std::string message = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    return "{\"Message\":" + ToJson(message) + "}";
}

// Runs one step of the hardware set-up; what it throws is logged after `failure`.
template <typename Step>
void GuardedStep(const char* failure, Step&& step) {
    // The exception ends here and the caller goes on with its next step, so a failed Bluetooth
    // set-up does not keep the camera from being set up.
    try {
        step();
    } catch (...) {
        Log::Error(failure + ExceptionJson(std::current_exception()));
    }
}

// An empty text is refused, which is how IsNumberPair rejects "-7" and "12-". Only 0 to 9 count,
// so a sign or a blank fails too.
bool IsDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Digits, one hyphen, digits, the whole text; as a regular expression ending in "$" reads it, one
// final line feed may follow.
bool IsNumberPair(std::string_view text) {
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    // Splits at the first hyphen: "12-7" gives "12" and "7", while "1-2-3" leaves "2-3" on the
    // right, which fails on its second hyphen.
    const size_t hyphen = text.find('-');
    return hyphen != std::string_view::npos && IsDigits(text.substr(0, hyphen)) &&
           IsDigits(text.substr(hyphen + 1));
}

// An absent distance gives an empty text, so the log tells it apart from the 0 of a QR code.
std::string DistanceText(std::optional<double> distance) {
    if (!distance)
        return "";
    // The shortest text that reads back as the same double fits easily in 32 characters. to_chars
    // writes no terminating zero, so the end is taken from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *distance);
    return std::string(buffer, result.ptr);
}

} // namespace

// ProcessSuccessfulLogin calls this at each sign-in, so it has to bear repeating: the facade is
// fetched anew and old listeners are cleared before new ones are added.
void MainViewManagerScript::InitPhoneHardwareAccess() {
    GuardedStep("Phone HardwareAccess Failed to init Hardware Access class: ", [&] {
        if (auto* manager = ApplicationManagerScript::Instance())
            manager->InitHardwareAccess();
        // Has to come before the two set-up steps, which take the facade from _hwAccess and return
        // at once when it is null.
        _hwAccess = ApplicationManagerScript::HardwareAccess;
        InitBluetoothHardwareAccess();
        InitCameraHardwareAccess();
        if (HardwareAccess* facade = _hwAccess.Get()) {
            facade->OnHardwareDebugEvent.Clear();
            facade->OnHardwareDebugEvent.Subscribe(
                this, [this](const std::string& line) { OnHardwareDebugReported(line); });
        }
    });
}

void MainViewManagerScript::InitBluetoothHardwareAccess() {
    GuardedStep("InitBluetoothHardwareAccess failed: ", [&] {
        HardwareAccess* facade = _hwAccess.Get();
        if (!facade)
            return;
        // Support only switches the flag on. IsBluetoothEnabled() below also asks for
        // AllowBluetoothTools, so a phone with Bluetooth can still take the other branch.
        if (facade->CheckIfBluetoothSupported())
            facade->IsBluetoothEnabled = true;
        auto beacons =
            GetPreference<std::shared_ptr<std::vector<CloudServiceBeaconItem>>>("LocationBeacons", nullptr);
        // The pointer passed is null when no beacon list is stored.
        facade->AddRequiredBeaconRegions(beacons.get());
        if (IsBluetoothEnabled()) {
            Log::Info("Bluetooth is enabled");
            // Cleared before subscribing because each pass adds the listener again, and that
            // listener itself leads back into this method.
            facade->OnBlueToothStateChangeEvent.Clear();
            facade->OnBlueToothStateChangeEvent.Subscribe(this, [this](BluetoothLowEnergyState state) {
                OnBluetoothAvailabilityEventTriggered(state);
            });
            // Exactly one listener: this runs again on every Bluetooth change of the same facade.
            if (_beaconListenerOn.Get() == facade)
                facade->OnBeaconDetectedEvent.Unsubscribe(_beaconListener);
            _beaconListener = facade->OnBeaconDetectedEvent.Subscribe(
                this, [this](const std::vector<BeaconItem>& found) { OnBeaconDetected(found); });
            // Records which facade the _beaconListener handle belongs to, since the handle may be
            // unsubscribed only from that one.
            _beaconListenerOn = facade;
            facade->DetectBeacons();
        } else {
            Log::Info("Bluetooth is not enabled");
            // This drops all beacon listeners, so the remembered facade is reset with them;
            // otherwise the next enabled pass would unsubscribe a handle that is gone. A
            // state-change listener from an earlier pass stays and can bring detection back.
            facade->OnBeaconDetectedEvent.Clear();
            _beaconListenerOn = nullptr;
            facade->StopDetectingBeacons();
        }
    });
}

// The reported state is ignored. The set-up runs first, so the value raised is what the facade's
// flags say afterwards.
void MainViewManagerScript::OnBluetoothAvailabilityEventTriggered(BluetoothLowEnergyState) {
    InitBluetoothHardwareAccess();
    OnBluetoothAvailabilityEvent.Raise(IsBluetoothEnabled());
}

void MainViewManagerScript::InitCameraHardwareAccess() {
    GuardedStep("InitCameraHardwareAccess failed: ", [&] {
        HardwareAccess* facade = _hwAccess.Get();
        if (!facade)
            return;
        if (facade->CheckIfCameraSupported())
            facade->IsCameraEnabled = true;
        // Cleared before the check, so a camera that is not enabled ends up with no listener and
        // an enabled one with exactly one.
        facade->OnQRCodeReadEvent.Clear();
        if (IsCameraEnabled()) {
            Log::Info("Camera is enabled");
            facade->OnQRCodeReadEvent.Subscribe(this,
                                                [this](const std::string& text) { OnQRCodeRead(text); });
        } else {
            Log::Info("Camera is not enabled");
        }
    });
}

// Hands out a copy, so a caller's changes do not reach the stored list; nothing stored gives an
// empty list.
std::vector<MainViewManagerScript::CloudServiceBeaconItem> MainViewManagerScript::GetBeaconItems() const {
    auto beacons =
        GetPreference<std::shared_ptr<std::vector<CloudServiceBeaconItem>>>("LocationBeacons", nullptr);
    return beacons ? *beacons : std::vector<CloudServiceBeaconItem>{};
}

// Both flags must be set: the tools have to be allowed and Bluetooth switched on. No facade counts
// as not enabled.
bool MainViewManagerScript::IsBluetoothEnabled() const {
    const HardwareAccess* facade = _hwAccess.Get();
    return facade && facade->AllowBluetoothTools && facade->IsBluetoothEnabled;
}

bool MainViewManagerScript::IsCameraEnabled() const {
    const HardwareAccess* facade = _hwAccess.Get();
    return facade && facade->AllowCameraTools && facade->IsCameraEnabled;
}

void MainViewManagerScript::OnHardwareDebugReported(const std::string& line) {
    Log::Info("Hardware Debug Alert: " + line);
}

// Puts the client id in front of a number pair: with "5" stored as AppClientId, "12-7" becomes
// "5-12-7". Anything that is not a pair gives nullopt, and the callers then choose their own
// fallback.
std::optional<std::string> MainViewManagerScript::BuildLocationId(const std::string& received) const {
    Log::Info("Received locationId:" + received);
    if (!IsNumberPair(received))
        return std::nullopt;
    return GetPreference<std::string>("AppClientId", "") + "-" + received;
}

// Searches all items of all stored tours and does not stop at a match, so one location can give
// several finds, even from different tours. The distance is only copied into each find and filters
// nothing.
std::vector<FoundTourItems> MainViewManagerScript::GetTourItemsByLocationId(const std::string& locationId,
                                                                            std::optional<double> distance) {
    Log::Info("GetTourItemsByLocationId locationId" + locationId + "  distance " + DistanceText(distance));
    auto tours = GetPreference<std::shared_ptr<std::vector<TourData>>>("TourData", nullptr);
    Log::Info("GetTourItemsByLocationId Get all TourData " + RedactJsonText(tours ? ToJson(*tours) : "[]"));
    std::vector<FoundTourItems> found;
    if (!tours)
        return found;
    for (const TourData& tour : *tours) {
        for (const TourItem& item : tour.TourItems) {
            // Items without a location are passed over. Letter case is ignored, which matters when
            // the id is a beacon's UUID or a whole QR text.
            if (item.LocationId.IsEmpty() || !EqualsIgnoreCase(item.LocationId.Text(), locationId))
                continue;
            found.push_back({.AppId = tour.AppIdInt(),
                             .Distance = distance,
                             .BadgeFound = HasBadgeBeenFound(item),
                             .TourItem = item});
        }
    }
    return found;
}

void MainViewManagerScript::OnBeaconDetected(const std::vector<BeaconItem>& beacons) {
    if (beacons.empty())
        return;
    Log::Info("Beacons Found!! Beacons: " + RedactJsonText(ToJson(beacons)));
    std::vector<FoundTourItems> found;
    // Major 12 and Minor 7 are looked up as the pair "12-7"; the UUID is the fallback when the
    // pair is refused. The accuracy serves as the distance.
    for (const BeaconItem& beacon : beacons) {
        std::optional<std::string> locationId =
            BuildLocationId(std::to_string(beacon.Major) + "-" + std::to_string(beacon.Minor));
        if (!locationId || locationId->empty())
            locationId = beacon.UUID;
        std::vector<FoundTourItems> here = GetTourItemsByLocationId(*locationId, beacon.Accuracy);
        found.insert(found.end(), std::make_move_iterator(here.begin()), std::make_move_iterator(here.end()));
        Log::Info("Found tour items: " + RedactJsonText(ToJson(found)));
        // Raised once per beacon with everything found so far: two beacons with one item each give
        // a list of one, then a list of two. A beacon without a match raises it as well.
        OnTourItemsFoundEvent.Raise(found, HardwareScanSource::Beacon);
    }
}

// An empty text is dropped. Any other text ends in the event, even when no tour item matches, so
// listeners also hear of codes that lead nowhere.
void MainViewManagerScript::OnQRCodeRead(const std::string& text) {
    if (text.empty())
        return;
    const size_t hash = text.rfind('#');
    // Takes what follows the last "#": "page#12-7" gives "12-7". Without a "#" the whole text is
    // tried as a pair.
    const std::string last = hash == std::string::npos ? text : text.substr(hash + 1);
    std::optional<std::string> locationId = BuildLocationId(last);
    // The fallback is the whole text, not just the part after the "#".
    if (!locationId || locationId->empty())
        locationId = text;
    // A scanned code counts as distance 0, unlike a beacon, which brings its own accuracy.
    const std::vector<FoundTourItems> found = GetTourItemsByLocationId(*locationId, 0.0);
    Log::Info("QR code tour items: " + RedactJsonText(ToJson(found)));
    OnTourItemsFoundEvent.Raise(found, HardwareScanSource::QRCode);
}

// Sends the beacons the facade holds now through the same path as a detection event; an empty list
// raises nothing.
void MainViewManagerScript::TriggerBeaconCheck() {
    if (HardwareAccess* facade = _hwAccess.Get())
        OnBeaconDetected(facade->GetAllBeacons());
}

void MainViewManagerScript::SimulateBeaconDetection(const std::vector<BeaconItem>& beacons) {
    OnBeaconDetected(beacons);
}

void MainViewManagerScript::ActivateQRCapture(GameObject& container) {
    if (HardwareAccess* facade = _hwAccess.Get())
        facade->InitQRCamera(_qRCameraPrefab, container);
}

void MainViewManagerScript::DeactivateQRCapture(GameObject& container) {
    if (HardwareAccess* facade = _hwAccess.Get())
        facade->DeactivateQRCamera(container);
}

void MainViewManagerScript::RegisterQRCaptureCommand() {
    GetRuntime().Commands().Register(
        "qr-capture", "qr-capture on|off",
        [this](const ScriptLine& line) {
            // The command's own name is the first word, so a valid line has exactly two.
            if (line.Words.size() != 2 || (line.Words[1] != "on" && line.Words[1] != "off"))
                return ScriptResult::Fail("usage");
            GameObject* view = Owner().Find("QRCaptureView");
            // The view is made on first use and then found by name, so "off" gets the same
            // container that "on" was given.
            if (!view) {
                view = &Ui::MakeObject(Owner(), "QRCaptureView", {0.5f, 0.5f}, {0, 0}, {900, 900});
                Ui::KeepOutOfLayout(*view);
            }
            if (line.Words[1] == "on")
                ActivateQRCapture(*view);
            else
                DeactivateQRCapture(*view);
            ScriptResult result;
            result.Then.Frames = 1;
            return result;
        },
        LifeTokenOf());
}

// Listeners and the facade itself stay in place. A later InitPhoneHardwareAccess starts beacon
// detection again and sets the camera flag where the camera is supported.
void MainViewManagerScript::DeactivateHardware() {
    if (HardwareAccess* facade = _hwAccess.Get()) {
        facade->StopDetectingBeacons();
        facade->IsCameraEnabled = false;
    }
}

} // namespace Zorva
