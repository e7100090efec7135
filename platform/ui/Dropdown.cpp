/*
 * Keeps the options and the chosen index, shows the choice in the caption, and builds the popup
 * list the first time it is opened. After that the popup is only shown and hidden, and Open places
 * and fills it anew each time. A tapped row goes through Picked, which closes the list before
 * SetValue raises the event, so subscribers find it closed. The popup is not a child of the
 * dropdown when there is a canvas further up, so OnDisable and OnDestroy have to hide and destroy
 * it themselves.
 */
#include "platform/ui/Dropdown.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StringListView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"

#include <algorithm>

namespace Zorva {

namespace {

// The open list draws above every canvas a screen uses.
constexpr int PopupSortingOrder = 30000;
constexpr float Gap = 12;

} // namespace

void Dropdown::Awake() {
    _button = Owner().GetComponent<Button>();
    if (!_button)
        _button = &Owner().AddComponent<Button>();
    _button->OnClick.Subscribe(this, [this] { Open(); });
    if (!Caption) {
        if (GameObject* caption = Owner().Find("Caption"))
            Caption = caption->GetComponent<Text>();
    }
    ShowValue();
}

void Dropdown::OnDisable() {
    Close();
}

void Dropdown::OnDestroy() {
    if (GameObject* popup = _popup.Get())
        popup->Destroy();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // The old index is kept where it still fits: 5 with three new options becomes 2, and -1
    // becomes 0 once there are options. OnValueChanged is not raised for such a shift.
    _value = _options.empty() ? -1 : std::clamp(_value, 0, int(_options.size()) - 1);
    if (_list)
        _list->SetItems(_options);
    ShowValue();
}

void Dropdown::SetValue(int index) {
    if (index < 0 || index >= int(_options.size()) || index == _value)
        return;
    SetValueWithoutNotify(index);
    OnValueChanged.Raise(index);
}

void Dropdown::SetValueWithoutNotify(int index) {
    if (index < 0 || index >= int(_options.size()))
        return;
    _value = index;
    ShowValue();
}

void Dropdown::ShowValue() {
    if (Text* caption = Caption.Get())
        caption->SetText(_value >= 0 ? _options[size_t(_value)] : "");
}

bool Dropdown::IsInteractable() const {
    return _button && _button->IsInteractable();
}

void Dropdown::SetInteractable(bool interactable) {
    if (_button)
        _button->SetInteractable(interactable);
    if (!interactable)
        Close();
}

bool Dropdown::IsOpen() const {
    return _popup && _popup->ActiveSelf();
}

GameObject& Dropdown::Popup() {
    if (GameObject* popup = _popup.Get())
        return *popup;
    // Under the outermost canvas, as wide and high as it is.
    GameObject* root = &Owner();
    // The walk goes on to the top instead of stopping at the first canvas, so the last one found
    // wins. Without a canvas the popup goes under the dropdown itself.
    for (GameObject* o = &Owner(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>())
            root = o;
    }
    GameObject& popup = root->CreateChild("DropdownList");
    popup.SetActive(false);
    popup.Transform().StretchToParent();
    Ui::KeepOutOfLayout(popup);
    popup.AddComponent<Canvas>().SetSortingOrder(PopupSortingOrder);
    auto& outside = Ui::MakeFill(popup, "Outside");
    auto& shade = Ui::MakeImage(outside, Color::Black().WithAlpha(0.12f));
    outside.AddComponent<Button>().TargetGraphic = &shade;
    outside.GetComponent<Button>()->OnClick.Subscribe(this, [this] { Close(); });
    // A sibling of Outside, not its child: a tap on the panel's own background climbs past it to
    // the popup and never reaches the button that closes the list.
    auto& panel = popup.CreateChild("Panel");
    Ui::MakeImage(panel, Theme::Card, 28);
    auto& options = Ui::MakeFill(panel, "Options", 8);
    auto& list = options.AddComponent<StringListView>();
    list.RowHeight = RowHeight;
    list.OnItemSelected.Subscribe(this, [this](int index) { Picked(index); });
    _list = &list;
    _popup = &popup;
    return popup;
}

void Dropdown::Open() {
    if (_options.empty() || !Owner().ActiveInHierarchy())
        return;
    GameObject& popup = Popup();
    GameObject* panel = popup.Find("Panel");
    // Below the button, or above it when the screen has no room below.
    Rect screen = popup.Parent()->Transform().WorldRect();
    Rect button = Transform().WorldRect();
    // With the default 6 rows of 132, ten options give 6.5 * 132 + 16 = 874 and three give 412.
    // The half row lets a cut-off option show that the list goes on.
    float height = std::min(float(_options.size()), float(VisibleRows) + 0.5f) * RowHeight + 16;
    float below = button.y - Gap - screen.y;
    float above = screen.y + screen.height - (button.y + button.height) - Gap;
    // Y grows upwards and y is the panel's bottom edge. With a height of 874, 600 free below and
    // 300 above, the list opens below and its bottom lands on the screen's edge.
    float y = below >= height || below >= above ? button.y - Gap - std::min(height, below)
                                                : button.y + button.height + Gap;
    // When the list does not fit below, the side with more room was chosen, so this cuts the panel
    // to that room.
    height = std::min(height, std::max(below, above));
    panel->Transform().Set({0, 0}, {0, 0}, {0, 0}, {button.x - screen.x, y - screen.y},
                           {button.width, height});
    popup.SetAsLastSibling();
    popup.SetActive(true);
    _list->SetItems(_options);
    _list->Select(_value);
    // Aims half a page before the choice so that earlier options show too: choice 10 with 6
    // visible rows scrolls to item 7.
    _list->List().ScrollToItem(std::max(0, _value - VisibleRows / 2));
}

void Dropdown::Close() {
    if (GameObject* popup = _popup.Get())
        popup->SetActive(false);
}

void Dropdown::Picked(int index) {
    Close();
    SetValue(index);
}

} // namespace Zorva
