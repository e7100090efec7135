/*
 * Names the font weights and families by which text is measured.
 */
#pragma once

namespace Zorva {

enum class FontWeight { Regular, Medium, SemiBold, Bold };
enum class FontFamily { Sans, Icons };

} // namespace Zorva
