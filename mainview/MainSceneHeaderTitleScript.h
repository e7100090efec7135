#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Zorva {

class MainViewManagerScript;
class Text;

// The header's title: "Home" until the controller's title event brings another one, shown as it is
// (untranslated). One header per app; the last one started wins.
class MainSceneHeaderTitleScript : public Component {
public:
    static Ref<MainViewManagerScript> _mainViewManager;
    static Ref<Text> _myText;

    static constexpr const char* InitialTitle = "Home";

    void OnUpdateHeaderTitle(const std::string& newTitle);

protected:
    void Start() override;
};

} // namespace Zorva
