#pragma once

#include <string>

namespace Zorva {

class Runtime;

// The loaded scenes and their objects as JSON: names, paths, activity, rectangles (layout units,
// y up) and what the UI components show. Tests and tools read it.
std::string DumpUiTree(Runtime& runtime);

} // namespace Zorva
