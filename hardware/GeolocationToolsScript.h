#pragma once

#include "core/SharedToolsScript.h"
#include "hardware/GeolocationItemEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Singleton.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Zorva {

// Whether the visitor is inside one of the institution's buildings: the platform's location
// service (started when this component first becomes active) against the building outlines of
// "HomeBuildingGeolocationList". One instance lives for the whole run.
class GeolocationToolsScript : public Component, public Singleton<GeolocationToolsScript> {
public:
    using Coord = SharedToolsScript::Coord;

    // Loaded from the preference at the first test that finds it empty, kept for the run.
    static std::shared_ptr<std::vector<GeolocationItemEntity>> _homeBuildingList;

    void EnableGeolocationServices();
    void DisableGeolocationServices();
    // Whether the last known position lies inside one of the buildings' first four corners. False
    // when the location service does not run or no buildings are configured.
    bool IsLocatedWithinHomeBuildings();

    // "latitude,longitude" (more pieces after a comma are ignored): each part a number in invariant
    // form, 0 when it is not one; nothing with fewer than two pieces.
    static std::optional<Coord> ConvertStringListToFloats(std::string_view corner);

protected:
    void Awake() override;
    void Start() override { EnableGeolocationServices(); }
    void OnDestroy() override;
};

} // namespace Zorva
