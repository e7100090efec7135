#pragma once

#include "platform/services/SettablePermissions.h"

#include <string>

namespace Zorva {

// The desktop's permission answers: what the person has granted or denied is kept in a small file
// in the data folder ("permissions.json", one state per permission), so they are not asked again
// on the next start. Undecided permissions are asked; the desktop answers with AnswerWhenAsked
// (granted: whoever started the app on their own computer lets it use its devices).
class DesktopPermissions final : public SettablePermissions {
public:
    // An empty folder keeps nothing.
    explicit DesktopPermissions(std::string dataDir);

protected:
    void Changed() override;

private:
    std::string _path;
};

} // namespace Zorva
