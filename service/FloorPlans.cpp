/*
 * Draws a floor plan as an image from fixed tables of rooms in pixel coordinates. Draw paints from
 * back to front: title and legend, the building's floor, room fills and walls, door openings with
 * labels, the outer wall, and last the corridor name and the main entrance. Later paint covers
 * earlier paint, so that order is what makes openings show and walls stay whole. A floor without a
 * table still gets its title, legend and empty building.
 */
#include "service/FloorPlans.h"

#include "service/RgbImage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zorva::Service {

namespace {

// The kind chooses the fill colour, and Circulation also gets a hatch. A new kind needs a case in
// Fill, or it is painted like plain floor.
enum class RoomKind { Gallery, Special, Services, Circulation, Outdoor };
enum class DoorSide { None, Top, Bottom, Left, Right };

// Position and size are pixels of the whole image, not relative to the building. Rooms of one row
// share their edges: Gallery 101 runs from x 60 to 360, where Gallery 102 starts.
struct Room {
    int X, Y, W, H;
    const char* Label; // "\n" breaks the line
    RoomKind Kind;
    DoorSide Door;
};

constexpr Rgb Background{0xEE, 0xF1, 0xF4};
// Also the colour of door openings, which are painted over the walls.
constexpr Rgb Floor{0xFA, 0xFA, 0xF7};
constexpr Rgb Wall{0x37, 0x47, 0x4F};
constexpr Rgb Ink{0x26, 0x32, 0x38};
constexpr Rgb Muted{0x60, 0x7D, 0x8B};

Rgb Fill(RoomKind kind) {
    switch (kind) {
    case RoomKind::Gallery:
        return {0xDC, 0xE8, 0xF5};
    case RoomKind::Special:
        return {0xEB, 0xDD, 0xF3};
    case RoomKind::Services:
        return {0xF6, 0xE7, 0xCF};
    case RoomKind::Circulation:
        return {0xE2, 0xE2, 0xE2};
    case RoomKind::Outdoor:
        return {0xDD, 0xEF, 0xD9};
    }
    return Floor;
}

// The building and the corridor band are the same on every floor.
constexpr int BuildingX = 60, BuildingY = 120, BuildingW = 1080, BuildingH = 660;
// The top row covers y 120 to 440 and the bottom row y 560 to 780, the building's lower edge. The
// 120 pixels between are the corridor, which has no Room and shows the bare floor.
constexpr int TopRowY = 120, TopRowH = 320;
constexpr int BottomRowY = 560, BottomRowH = 220;
constexpr int WallThickness = 4, OuterWall = 10, DoorWidth = 56;

std::vector<Room> RoomsOf(int floor) {
    // The same core on every floor: a stair hall on the corridor, the lift beside it, and a small room
    // above the lift that opens into the stair hall.
    const Room stairs{900, TopRowY, 120, TopRowH, "STAIRS", RoomKind::Circulation, DoorSide::Bottom};
    // The lift ends at 280 + 160 = 440, level with the stairs, so its door meets the corridor.
    // These literals must follow TopRowY and TopRowH if the row moves.
    const Room lift{1020, 280, 120, 160, "LIFT", RoomKind::Circulation, DoorSide::Bottom};
    const Room toilets{1020, TopRowY, 120, 160, "TOILETS", RoomKind::Services, DoorSide::Left};
    switch (floor) {
    case 1:
        return {
            {60, TopRowY, 300, TopRowH, "GALLERY 101\nEARLY QUARRY LIFE", RoomKind::Gallery,
             DoorSide::Bottom},
            {360, TopRowY, 300, TopRowH, "GALLERY 102\nMINERALS", RoomKind::Gallery, DoorSide::Bottom},
            {660, TopRowY, 240, TopRowH, "GALLERY 103\nFOSSILS", RoomKind::Gallery, DoorSide::Bottom},
            stairs,
            lift,
            toilets,
            {60, BottomRowY, 240, BottomRowH, "SHOP", RoomKind::Services, DoorSide::Top},
            {300, BottomRowY, 180, BottomRowH, "CAFE", RoomKind::Services, DoorSide::Top},
            {480, BottomRowY, 240, BottomRowH, "ENTRANCE\nHALL", RoomKind::Services, DoorSide::Top},
            {720, BottomRowY, 180, BottomRowH, "TICKETS\n& INFO", RoomKind::Services, DoorSide::Top},
            {900, BottomRowY, 240, BottomRowH, "CLOAKROOM", RoomKind::Services, DoorSide::Top},
        };
    case 2:
        return {
            {60, TopRowY, 300, TopRowH, "GALLERY 201\nDINOSAURS", RoomKind::Gallery, DoorSide::Bottom},
            {360, TopRowY, 300, TopRowH, "GALLERY 202\nICE AGE", RoomKind::Gallery, DoorSide::Bottom},
            {660, TopRowY, 240, TopRowH, "GALLERY 203\nRIVERS", RoomKind::Gallery, DoorSide::Bottom},
            stairs,
            lift,
            toilets,
            {60, BottomRowY, 360, BottomRowH, "GALLERY 204\nPEOPLE OF THE VALLEY", RoomKind::Gallery,
             DoorSide::Top},
            {420, BottomRowY, 360, BottomRowH, "SPECIAL\nEXHIBITIONS", RoomKind::Special, DoorSide::Top},
            {780, BottomRowY, 360, BottomRowH, "LEARNING CENTRE", RoomKind::Services, DoorSide::Top},
        };
    case 3:
        return {
            {60, TopRowY, 420, TopRowH, "GALLERY 301\nSTARS & PLANETS", RoomKind::Gallery, DoorSide::Bottom},
            {480, TopRowY, 420, TopRowH, "GALLERY 302\nTHE DEEP EARTH", RoomKind::Gallery, DoorSide::Bottom},
            stairs,
            lift,
            {1020, TopRowY, 120, 160, "MEMBERS\nLOUNGE", RoomKind::Special, DoorSide::Left},
            {60, BottomRowY, 360, BottomRowH, "RESEARCH\nLIBRARY", RoomKind::Services, DoorSide::Top},
            {420, BottomRowY, 480, BottomRowH, "ROOF TERRACE", RoomKind::Outdoor, DoorSide::Top},
            {900, BottomRowY, 240, BottomRowH, "RESTAURANT", RoomKind::Services, DoorSide::Top},
        };
    default:
        return {};
    }
}

// Splits at line breaks. "A\nB" has size 3: the first pass takes "A" and moves start to 2, the
// second finds no break, takes "B" up to 3 and sets start to 4, which ends the loop. An empty
// label still gives one empty line.
std::vector<std::string> Lines(std::string_view label) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= label.size()) {
        const std::size_t end = std::min(label.find('\n', start), label.size());
        lines.emplace_back(label.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Centred lines of text, each in the largest scale that fits the box: up to 3 for the first line,
// which names the room, and up to 2 for the lines that describe it.
void DrawLabel(RgbImage& image, const Room& room) {
    const std::vector<std::string> lines = Lines(room.Label);
    std::vector<int> scales;
    int total = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int scale = i == 0 ? 3 : 2;
        // The text keeps 10 pixels free on either side, so a room 120 wide offers 100. Scale 1 is
        // the floor, even for a line that is still too wide.
        while (scale > 1 && RgbImage::TextWidth(lines[i], scale) > room.W - 20) {
            --scale;
        }
        scales.push_back(scale);
        // Counts the 8 pixel gap between lines but none before the first. The drawing loop below
        // must step by the same amounts, or the block is no longer centred in height.
        total += RgbImage::TextHeight(scale) + (i == 0 ? 0 : 8);
    }
    int y = room.Y + (room.H - total) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int x = room.X + (room.W - RgbImage::TextWidth(lines[i], scales[i])) / 2;
        image.DrawText(x, y, lines[i], scales[i], i == 0 ? Ink : Muted);
        y += RgbImage::TextHeight(scales[i]) + 8;
    }
}

// Paints an opening of 56 pixels in the middle of one side. For Gallery 101 that is x = 60 + (300
// - 56) / 2 = 182 to 238.
void DrawDoor(RgbImage& image, const Room& room) {
    // Covers the 4 pixels of wall inside the room's edge and 2 beyond it. A bottom door of a room
    // that ends at y 440 is painted from y 436 to 442.
    const int span = WallThickness + 2;
    switch (room.Door) {
    case DoorSide::Top:
        image.FillRect(room.X + (room.W - DoorWidth) / 2, room.Y - 2, DoorWidth, span, Floor);
        break;
    case DoorSide::Bottom:
        image.FillRect(room.X + (room.W - DoorWidth) / 2, room.Y + room.H - WallThickness, DoorWidth, span,
                       Floor);
        break;
    case DoorSide::Left:
        image.FillRect(room.X - 2, room.Y + (room.H - DoorWidth) / 2, span, DoorWidth, Floor);
        break;
    case DoorSide::Right:
        image.FillRect(room.X + room.W - WallThickness, room.Y + (room.H - DoorWidth) / 2, span, DoorWidth,
                       Floor);
        break;
    case DoorSide::None:
        break;
    }
}

void DrawLegend(RgbImage& image) {
    struct Entry {
        RoomKind Kind;
        const char* Text;
    };
    const Entry entries[] = {{RoomKind::Gallery, "GALLERIES"},
                             {RoomKind::Special, "EXHIBITIONS & MEMBERS"},
                             {RoomKind::Services, "VISITOR SERVICES"},
                             {RoomKind::Circulation, "STAIRS & LIFT"}};
    // Laid out from the building's right edge (x 1140) towards the left, which aligns the legend
    // right whatever the text widths are. Walking the entries backwards keeps them in table order
    // when read from the left.
    int x = BuildingX + BuildingW;
    for (auto it = std::rbegin(entries); it != std::rend(entries); ++it) {
        // A 22 pixel colour box, a gap of 8 and the text; the text offset of 30 below is the same
        // 22 + 8.
        const int width = 22 + 8 + RgbImage::TextWidth(it->Text, 2);
        x -= width;
        image.FillRect(x, 84, 22, 16, Fill(it->Kind));
        image.StrokeRect(x, 84, 22, 16, 2, Wall);
        image.DrawText(x + 30, 85, it->Text, 2, Ink);
        // The gap to the entry on the left.
        x -= 28;
    }
}

} // namespace

RgbImage FloorPlans::Draw(int floor, std::string_view museumName) {
    RgbImage image(Width, Height, Background);
    const std::string title = "LEVEL " + std::to_string(floor);
    image.DrawText(BuildingX, 28, title, 5, Ink);
    // Placed after the measured title, so a longer floor number pushes the museum's name along.
    image.DrawText(BuildingX + RgbImage::TextWidth(title, 5) + 28, 42, museumName, 2, Muted);
    DrawLegend(image);

    image.FillRect(BuildingX, BuildingY, BuildingW, BuildingH, Floor);
    const std::vector<Room> rooms = RoomsOf(floor);
    for (const Room& room : rooms) {
        image.FillRect(room.X, room.Y, room.W, room.H, Fill(room.Kind));
        // The hatch goes between fill and wall: earlier the fill would hide it, later it would run
        // over the wall.
        if (room.Kind == RoomKind::Circulation) {
            image.Hatch(room.X, room.Y, room.W, room.H, 14, {0xC4, 0xC8, 0xCC});
        }
        image.StrokeRect(room.X, room.Y, room.W, room.H, WallThickness, Wall);
    }
    // A second pass, because a door opening reaches past its room's edge, where a neighbour
    // painted afterwards could cover it.
    for (const Room& room : rooms) {
        DrawDoor(image, room);
        DrawLabel(image, room);
    }
    // Drawn after the rooms so that the thick outline lies over their thinner walls at the
    // building's edge.
    image.StrokeRect(BuildingX, BuildingY, BuildingW, BuildingH, OuterWall, Wall);

    // No rooms means an unknown floor, which gets no corridor name either.
    if (!rooms.empty()) {
        const char* corridor = floor == 1 ? "MAIN CORRIDOR" : "CORRIDOR";
        image.DrawText(BuildingX + (BuildingW - RgbImage::TextWidth(corridor, 2)) / 2,
                       TopRowY + TopRowH + (BottomRowY - TopRowY - TopRowH - RgbImage::TextHeight(2)) / 2,
                       corridor, 2, Muted);
    }
    if (floor == 1) {
        // The main entrance opens the outer wall below the entrance hall.
        const int doorX = 480 + (240 - 2 * DoorWidth) / 2;
        // Must follow the outer wall, which would otherwise close the opening. It spans y 768 to
        // 782, 2 pixels more than the wall on both sides.
        image.FillRect(doorX, BuildingY + BuildingH - OuterWall - 2, 2 * DoorWidth, OuterWall + 4, Floor);
        const char* entrance = "MAIN ENTRANCE";
        // 600 is the middle of the opening, (544 + 656) / 2.
        image.DrawText(600 - RgbImage::TextWidth(entrance, 2) / 2, BuildingY + BuildingH + 26, entrance, 2,
                       Ink);
    }
    return image;
}

} // namespace Zorva::Service
