#pragma once

#include <string>

namespace Zorva::Service {

// One institution the service answers for. `Id` is its app client id (46 for QUAV).
struct Institution {
    int Id = 0;
    std::string Name;
    // Secret of the start-up settings call, built into the institution's app.
    std::string InitialAccessCode;
    // The plain service key that every other call presents as `code`.
    std::string ServiceKey;
    // Scrambling shift of the key handed out in the settings dictionary (1 to 25).
    int KeyShift = 0;
};

} // namespace Zorva::Service
