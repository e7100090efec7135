#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Zorva {

class Button;
class Canvas;
class GameObject;
class StringListView;
class Text;

// A choice of one of several options: a button that shows the chosen option and, tapped, opens the
// list of options over the whole screen. A pick closes the list and, when it is another option than
// the chosen one, raises OnValueChanged with its index; a tap anywhere outside the list closes it
// with nothing chosen. Its object holds a button; the text of the choice is its child "Caption".
//
// The open list is its own canvas above everything else, a child of the outermost canvas, named
// "DropdownList" (its rows "DropdownList/Panel/Options/Content/RowN", the outside "DropdownList/Outside").
class Dropdown : public Component {
public:
    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& Options() const { return _options; }
    // The chosen option; -1 with no options.
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const;
    void Open();
    void Close();
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    Event<int> OnValueChanged;

    Ref<Text> Caption;
    // Rows shown at most before the list scrolls.
    int VisibleRows = 6;
    float RowHeight = 132;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowValue();
    void Picked(int index);
    GameObject& Popup();

    std::vector<std::string> _options;
    int _value = -1;
    Ref<Button> _button;
    Ref<GameObject> _popup;
    Ref<StringListView> _list;
};

} // namespace Zorva
