#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zorva {
class GameObject;
}

namespace Kolvar {

// A titled message over the game with a column of buttons. Each button runs its action on a tap
// and then hides the alert; its press action runs as the finger goes down (the press sound).
class AlertView : public Zorva::Component {
public:
    // Makes one button under the container, with a label and, before the button on the same
    // object, a press detector (PointerHandler).
    using ButtonTemplate = std::function<Zorva::Button&(Zorva::GameObject& container)>;

    void SetTitle(std::string title);
    void AddButton(const std::string& text, std::function<void()> clickAction,
                   std::function<void()> pressAction);
    void Show();
    // Destroys every button and hides the alert.
    void Hide();

    bool IsShown() const;
    // The buttons added since the alert was last hidden, in order.
    std::vector<Zorva::Button*> Buttons() const;

    Zorva::Ref<Zorva::Text> titleText;
    Zorva::Ref<Zorva::GameObject> buttonsContainer;
    ButtonTemplate buttonTemplate;
    // The card behind the title and the buttons; it grows with the number of buttons.
    Zorva::Ref<Zorva::GameObject> panel;

    static constexpr float ButtonSpacing = 32;
    static constexpr float TitleHeight = 210;
    static constexpr float BottomMargin = 60;

protected:
    void Awake() override;

private:
    void Layout();

    std::vector<Zorva::Ref<Zorva::Button>> buttons;
    // Counts the times the alert was shown, so a button whose action shows it again leaves it up.
    std::uint64_t shownCount = 0;
};

} // namespace Kolvar
