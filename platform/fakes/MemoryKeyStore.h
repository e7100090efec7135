#pragma once

#include "platform/services/IKeyStore.h"

#include <string>
#include <vector>

namespace Zorva {

// A key store held in memory, for tests. A sealed text is "sealed:" and a number that only this
// store opens: the secret is nowhere in it, and any other text (altered, cut short, from another
// store) does not open. With FailsToSeal every seal fails, as a store that lost its key would.
class MemoryKeyStore final : public IKeyStore {
public:
    std::string Seal(std::string_view plaintext) override;
    std::optional<std::string> Open(std::string_view sealed) override;

    bool FailsToSeal = false;
    // Secrets sealed so far.
    size_t SealCount() const { return _secrets.size(); }

private:
    std::vector<std::string> _secrets;
};

} // namespace Zorva
