/*
 * Names the five actions a player can request, numbered from 0.
 */
#pragma once

namespace Kolvar {

enum class PlayerAction : int { MoveLeft = 0, MoveRight = 1, MoveDown = 2, Rotate = 3, Fall = 4 };

} // namespace Kolvar
