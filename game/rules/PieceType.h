/*
 * Names the seven piece types, whose values index the sprite arrays.
 */
#pragma once

namespace Kolvar {

enum class PieceType : int { I = 0, J = 1, L = 2, O = 3, S = 4, T = 5, Z = 6 };

} // namespace Kolvar
