#pragma once

#include <string>

namespace Zorva {

// The folder of the app's own files (localisation tables, sounds, pictures). Registered with the
// runtime like the services, so features find it the same way; empty when a run has none.
struct AssetsFolder {
    std::string Path;
};

} // namespace Zorva
