#pragma once

#include "game/rules/PieceType.h"
#include "platform/engine/Math.h"
#include "platform/ui/Picture.h"

#include <array>

namespace Kolvar {

// The game's own pictures, drawn in code: a bevelled square per piece type, the outline of the
// falling piece's shadow, the grid of the well and the backdrop.
class BlockPictures {
public:
    static constexpr int BlockPixels = 64;

    // The colour of each piece type, indexed by its value.
    static Zorva::Color ColorOf(PieceType type);
    // A square with a light upper-left bevel, a dark lower-right bevel and a soft sheen.
    static Zorva::PicturePtr MakeBlock(Zorva::Color color, int pixels = BlockPixels);
    // One picture per piece type, indexed by its value.
    static std::array<Zorva::PicturePtr, 7> MakeBlockSprites(int pixels = BlockPixels);
    // A pale, mostly see-through square with a bright rim.
    static Zorva::PicturePtr MakeShadow(int pixels = BlockPixels);
    // The empty well: a dark face with faint lines between the cells.
    static Zorva::PicturePtr MakeWell(int columns, int rows, int cellPixels);
    // A vertical blend from top to bottom.
    static Zorva::PicturePtr MakeGradient(Zorva::Color top, Zorva::Color bottom, int height = 256);
};

} // namespace Kolvar
