/*
 * Tests whether the device's last known position falls inside a configured building. The location
 * service has to be running first; the outlines are then taken from the preferences on demand and
 * shared through a static list. Each building's first four corner strings are parsed to float
 * pairs and handed to the polygon test, and the first match ends the search. The list is dropped
 * when the claimed instance is destroyed.
 */
#include "hardware/GeolocationToolsScript.h"

#include "core/ApplicationManagerScript.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/services/ILocationService.h"

#include <charconv>

namespace Zorva {

std::shared_ptr<std::vector<GeolocationItemEntity>> GeolocationToolsScript::_homeBuildingList;

namespace {

constexpr size_t OutlineCorners = 4;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A float in invariant form (a point for decimals, whatever the device's culture); 0 otherwise.
float InvariantFloat(std::string_view text) {
    text = Trimmed(text);
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole piece: "51.5N" leaves the N over and gives 0.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return 0;
    return value;
}

ILocationService& Location(const Component& owner) {
    return owner.GetRuntime().Services().Get<ILocationService>();
}

} // namespace

void GeolocationToolsScript::Awake() {
    // A component that cannot claim the instance role is not kept across scenes.
    if (!ClaimInstance())
        return;
    Owner().KeepAcrossScenes();
}

void GeolocationToolsScript::OnDestroy() {
    // A duplicate that never became the instance must not clear the list still in use.
    if (Instance() == this)
        _homeBuildingList.reset(); // the run's list goes with its instance
}

void GeolocationToolsScript::EnableGeolocationServices() {
    Location(*this).Start();
}

void GeolocationToolsScript::DisableGeolocationServices() {
    Location(*this).Stop();
}

std::optional<GeolocationToolsScript::Coord>
GeolocationToolsScript::ConvertStringListToFloats(std::string_view corner) {
    const size_t comma = corner.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = corner.substr(comma + 1);
    // Ends at the next comma, or at the end of the text: "52.1, 4.3, 7" gives 52.1 and 4.3, with
    // the spaces trimmed by InvariantFloat.
    std::string_view longitude = rest.substr(0, rest.find(','));
    return Coord{InvariantFloat(corner.substr(0, comma)), InvariantFloat(longitude)};
}

bool GeolocationToolsScript::IsLocatedWithinHomeBuildings() {
    ILocationService& location = Location(*this);
    if (location.Status() != LocationServiceStatus::Running)
        return false;
    // A null or empty list is asked for again at each test, so preferences that arrive late are
    // still picked up.
    if (!_homeBuildingList || _homeBuildingList->empty()) {
        if (auto* manager = ApplicationManagerScript::Instance())
            _homeBuildingList = manager->GetPreference<std::shared_ptr<std::vector<GeolocationItemEntity>>>(
                "HomeBuildingGeolocationList");
        if (!_homeBuildingList || _homeBuildingList->empty())
            return false;
    }
    auto position = location.LastPosition();
    if (!position)
        return false;
    // Narrowed to float to match the parsed corners.
    const Coord point{float(position->Latitude), float(position->Longitude)};
    for (const GeolocationItemEntity& building : *_homeBuildingList) {
        if (building.Geolocations.size() < OutlineCorners) {
            Log::Info("Home building " + std::string(building.LocationName) +
                      " has fewer than four corners: skipped");
            continue;
        }
        std::vector<Coord> outline;
        for (size_t i = 0; i < OutlineCorners; ++i) {
            auto corner = ConvertStringListToFloats(building.Geolocations[i]);
            // Leaves the outline short of four corners, so the check below passes over this
            // building instead of testing a partial shape.
            if (!corner)
                break;
            outline.push_back(*corner);
        }
        if (outline.size() == OutlineCorners && SharedToolsScript::IsPointInPolygon(outline, point))
            return true;
    }
    return false;
}

} // namespace Zorva
