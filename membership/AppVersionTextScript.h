#pragma once

#include "mainview/MainViewEnums.h"
#include "platform/engine/Component.h"

namespace Zorva {

// The release channel and version of the app, on the text of its object, in the current language.
class AppVersionTextScript : public Component {
public:
    TabsEnum _myTabEnum = TabsEnum::Profile;

    // Builds the text when its own tab is activated (activate not 0).
    void UpdateVersionText(int activate, TabsEnum tab);

protected:
    void Start() override;
};

} // namespace Zorva
