#pragma once

#include "core/SystemWideMessageEntity.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Zorva {

class Button;
class GameObject;
class Text;

// The system-wide message banner (its own object) under the top bar. Terms win over the plain
// message; several terms are shown one per line; a message that renders to empty text clears and
// hides the banner. Re-rendered when the language changes.
class MainSceneMessageScript : public Component {
public:
    Ref<Button> _myCloseMessageButton;
    Ref<GameObject> _myCloseMessageIcon;
    // The message now shown.
    SystemWideMessageEntity _messageEntity;
    // The text element, found among the banner's children at start.
    Ref<Text> _myText;

    // A null record changes nothing.
    void SetMessage(const SystemWideMessageEntity* msgEntity);
    void SetMessage(const SystemWideMessageEntity& msgEntity) { SetMessage(&msgEntity); }
    void ClearMessage();
    void OnCloseMessageClicked();

protected:
    void Start() override;
};

} // namespace Zorva
