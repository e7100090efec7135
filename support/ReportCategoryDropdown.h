#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Zorva {

class Button;
class GameObject;
class Text;

// A drop-down list of the report categories: its face shows the chosen option; tapping it opens the
// list of options (OptionList), and tapping an option chooses it and closes the list. The options are
// terms, shown in the current language.
class ReportCategoryDropdown : public Component {
public:
    // Raised with the new index when the user (or SetValue) chooses another option.
    Event<int> OnValueChanged;

    // Wired by the scene.
    std::vector<std::string> OptionTerms;
    Ref<Button> Face;
    Ref<Text> CaptionText;
    Ref<GameObject> OptionList;
    // One per option, in order.
    std::vector<Ref<Button>> OptionButtons;

    int GetValue() const { return _value; }
    // Chooses an option (kept within the options) and shows it; the scene shows the first with
    // SetValueWithoutNotify(0) once it has wired the options.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // The text the face shows for the chosen option (in the current language).
    std::string SelectedText() const;

    void Show();
    void Hide();
    bool IsExpanded() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void ShowValue();

    int _value = 0;
};

} // namespace Zorva
