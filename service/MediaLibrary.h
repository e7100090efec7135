#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Zorva::Service {

// Pictures the service draws itself, served under /media/. Each is made on first request and kept.
class MediaLibrary {
public:
    explicit MediaLibrary(std::string museumName);

    // The PNG bytes of "floor1.png" … "floor3.png", the publication's covers ("pelnor-N.png") and the
    // picture of a message ("message-preview.png"); nothing for any other name.
    std::optional<std::string> Find(const std::string& name);

    // Path below /media/ of a floor's map.
    static std::string FloorMapName(int floor);

private:
    std::string _museumName;
    std::mutex _lock;
    std::map<std::string, std::string> _made;
};

} // namespace Zorva::Service
