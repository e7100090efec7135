#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Zorva::Service {

class TourCatalogue;

// Pictures the service draws itself, served under /media/. Each is made on first request and kept.
class MediaLibrary {
public:
    // `showTitles`: the shows whose pictures it serves, by id.
    MediaLibrary(std::string museumName, std::map<int, std::string> showTitles);

    // The PNG bytes of "floor1.png" … "floor3.png", a show's poster or thumbnail, the publication's
    // covers ("pelnor-N.png") and the picture of a message ("message-preview.png"); nothing for any
    // other name.
    std::optional<std::string> Find(const std::string& name);
    // Serves the tours' pictures too: the places' QR posters and hint pictures, and the badges.
    void ServeTours(const TourCatalogue& tours) { _tours = &tours; }

    // Path below /media/ of a floor's map.
    static std::string FloorMapName(int floor);
    // Path below /media/ of a show's poster ("show-90001.png") or thumbnail ("show-90001-thumb.png").
    static std::string ShowPictureName(int showId, bool thumbnail);
    // Paths below /media/ of a place's printable QR poster ("qr-46-1-1001.png") and hint picture
    // ("hint-46-1-1001.png"), and of a badge ("badge-1101.png", not yet earned "badge-1101-locked.png").
    static std::string PosterName(std::string_view locationId);
    static std::string HintName(std::string_view locationId);
    static std::string BadgeName(int badgeId, bool earned);

private:
    std::optional<std::string> Draw(const std::string& name) const;
    std::optional<std::string> DrawTourPicture(const std::string& name) const;

    std::string _museumName;
    std::map<int, std::string> _showTitles;
    const TourCatalogue* _tours = nullptr;
    std::mutex _lock;
    std::map<std::string, std::string> _made;
};

} // namespace Zorva::Service
