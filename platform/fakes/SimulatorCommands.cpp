/*
 * Turns script lines into changes on the simulated radio and location. Each handler checks its
 * word count and arguments before it touches the simulator, so a failed line changes nothing. The
 * command name is itself the first word, so each expected count is one more than the number of
 * arguments. The registered handlers hold references, so the simulators must outlive the
 * registrations.
 */
#include "platform/fakes/SimulatorCommands.h"

#include "platform/engine/ScriptCommands.h"
#include "platform/engine/ScriptNumber.h"
#include "platform/fakes/SimulatedBeaconRadio.h"
#include "platform/fakes/SimulatedLocation.h"

namespace Zorva {

namespace {

ScriptResult NextFrame() {
    ScriptResult r;
    r.Then.Frames = 1;
    return r;
}

// Sets the state outright, from whatever it was, and leaves the placed beacons in the list. After
// "real" the next beacon placed powers the adapter on again, but after "off" it does not.
ScriptResult Bluetooth(SimulatedBeaconRadio& radio, const ScriptLine& l) {
    if (l.Words.size() != 2)
        return ScriptResult::Fail("usage");
    const std::string& mode = l.Words[1];
    if (mode == "on")
        radio.SetState(BluetoothLowEnergyState::PoweredOn);
    else if (mode == "off")
        radio.SetState(BluetoothLowEnergyState::PoweredOff);
    else if (mode == "unsupported")
        radio.SetState(BluetoothLowEnergyState::Unsupported);
    else if (mode == "unauthorized")
        radio.SetState(BluetoothLowEnergyState::Unauthorized);
    else if (mode == "real")
        radio.SetState(std::nullopt);
    else
        return ScriptResult::Fail("usage");
    return NextFrame();
}

ScriptResult Beacon(SimulatedBeaconRadio& radio, const ScriptLine& l) {
    if (l.Words.size() != 5 && l.Words.size() != 6)
        return ScriptResult::Fail("usage");
    auto uuid = ParseBeaconUuid(l.Words[1]);
    if (!uuid)
        return ScriptResult::Fail("UUID must be 32 hex digits (8-4-4-4-12), not '" + l.Words[1] + "'");
    int major = 0, minor = 0;
    std::string why;
    // The range is that of uint16_t, so the casts below lose nothing. The first number refused
    // ends the check, and its message is the one returned.
    if (!ScriptNumber::ReadWhole(l.Words[2], "MAJOR", 0, 65535, major, why) ||
        !ScriptNumber::ReadWhole(l.Words[3], "MINOR", 0, 65535, minor, why))
        return ScriptResult::Fail(why);
    // "gone" stands where RSSI would, so it must be handled before that word is read as a number;
    // a POWER after it is refused.
    if (l.Words[4] == "gone") {
        if (l.Words.size() != 5)
            return ScriptResult::Fail("usage");
        radio.RemoveBeacon(*uuid, uint16_t(major), uint16_t(minor));
        return NextFrame();
    }
    int rssi = 0, power = -59;
    if (!ScriptNumber::ReadWhole(l.Words[4], "RSSI", -127, 20, rssi, why))
        return ScriptResult::Fail(why);
    // POWER is read as an int but kept within -127 to 20, so the int8_t cast below preserves it.
    // Without a sixth word the -59 stays.
    if (l.Words.size() == 6 && !ScriptNumber::ReadWhole(l.Words[5], "POWER", -127, 20, power, why))
        return ScriptResult::Fail(why);
    IBeaconFrame frame;
    frame.Uuid = *uuid;
    frame.Major = uint16_t(major);
    frame.Minor = uint16_t(minor);
    frame.MeasuredPower = int8_t(power);
    // The same UUID, major and minor update the existing entry: RSSI -70 and then -50 leave one
    // beacon at -50.
    radio.PlaceBeacon(frame, rssi);
    return NextFrame();
}

ScriptResult Position(SimulatedLocation& location, const ScriptLine& l) {
    // One argument is a mode, two are coordinates. "off" and "on" keep the stored position, while
    // "none" forgets it without changing the service's status.
    if (l.Words.size() == 2) {
        const std::string& mode = l.Words[1];
        if (mode == "none")
            location.ClearPosition();
        else if (mode == "off")
            location.ServiceEnabled = false;
        else if (mode == "on")
            location.ServiceEnabled = true;
        else
            return ScriptResult::Fail("usage");
        return NextFrame();
    }
    if (l.Words.size() != 3)
        return ScriptResult::Fail("usage");
    double latitude = 0, longitude = 0;
    std::string why;
    if (!ScriptNumber::Read(l.Words[1], "LAT", -90, 90, latitude, why) ||
        !ScriptNumber::Read(l.Words[2], "LON", -180, 180, longitude, why))
        return ScriptResult::Fail(why);
    location.SetPosition(latitude, longitude);
    return NextFrame();
}

} // namespace

void RegisterBeaconCommands(ScriptCommands& commands, SimulatedBeaconRadio& radio, LifeTokenPtr owner) {
    // The token is copied here because the second registration still needs it and then takes it by
    // move.
    commands.Register(
        "bluetooth", "bluetooth on|off|unsupported|unauthorized|real",
        [&radio](const ScriptLine& l) { return Bluetooth(radio, l); }, owner);
    commands.Register(
        "beacon", "beacon UUID MAJOR MINOR RSSI|gone [POWER]",
        [&radio](const ScriptLine& l) { return Beacon(radio, l); }, std::move(owner));
}

void RegisterPositionCommand(ScriptCommands& commands, SimulatedLocation& location, LifeTokenPtr owner) {
    commands.Register(
        "position", "position LAT LON|none|off|on",
        [&location](const ScriptLine& l) { return Position(location, l); }, std::move(owner));
}

} // namespace Zorva
