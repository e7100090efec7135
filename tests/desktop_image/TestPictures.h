#pragma once

#include <string>

namespace Zorva::Testing {

// Picture files made in memory with SDL_image. The plain pictures are red at the top-left pixel, blue
// at the bottom-right one and green elsewhere; noisy ones compress badly, for size limits.
enum class PictureKind { Plain, Noisy };

std::string MakePng(int width, int height, PictureKind kind = PictureKind::Plain);
std::string MakeJpeg(int width, int height);

} // namespace Zorva::Testing
