#include "service/MediaLibrary.h"

#include "service/FloorPlans.h"
#include "service/PngWriter.h"
#include "service/RgbImage.h"

namespace Zorva::Service {

MediaLibrary::MediaLibrary(std::string museumName) : _museumName(std::move(museumName)) {}

std::string MediaLibrary::FloorMapName(int floor) {
    return "floor" + std::to_string(floor) + ".png";
}

std::optional<std::string> MediaLibrary::Find(const std::string& name) {
    for (int floor = 1; floor <= FloorPlans::FloorCount; ++floor) {
        if (name != FloorMapName(floor)) {
            continue;
        }
        std::lock_guard guard(_lock);
        auto it = _made.find(name);
        if (it == _made.end()) {
            it = _made.emplace(name, PngWriter::Encode(FloorPlans::Draw(floor, _museumName))).first;
        }
        return it->second;
    }
    return std::nullopt;
}

} // namespace Zorva::Service
