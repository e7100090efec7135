#pragma once

#include <string>
#include <vector>

namespace Zorva {

// The message banner's payload. Terms win over Message (several are joined by line breaks); an
// empty message clears the banner.
struct SystemWideMessageEntity {
    std::string Message;
    std::vector<std::string> TranslationTerms;
    bool IsCloseable = false;
};

} // namespace Zorva
