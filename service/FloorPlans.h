#pragma once

#include <string>
#include <string_view>

namespace Zorva::Service {

class RgbImage;

// The museum's floor maps, drawn in code: rooms, corridors, stairs and lifts with their names.
class FloorPlans {
public:
    static constexpr int FloorCount = 3;
    static constexpr int Width = 1200;
    static constexpr int Height = 860;

    // Floor 1 to FloorCount; any other number draws an empty plan.
    static RgbImage Draw(int floor, std::string_view museumName);
};

} // namespace Zorva::Service
