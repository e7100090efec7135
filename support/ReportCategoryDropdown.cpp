/*
 * Keeps a drop-down's chosen index, caption and option list in step. Taps arrive through the
 * handlers that Start subscribes; an option's tap goes through SetValue, which limits the index,
 * redraws the caption and raises the event on a change. Whether the list is open is read from its
 * active state and not stored here.
 */
#include "support/ReportCategoryDropdown.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Zorva {

void ReportCategoryDropdown::Start() {
    ShowValue();
    if (Button* face = Face.Get())
        face->OnClick.Subscribe(this, [this] { IsExpanded() ? Hide() : Show(); });
    for (size_t i = 0; i < OptionButtons.size(); ++i) {
        if (Button* option = OptionButtons[i].Get()) {
            option->OnClick.Subscribe(this, [this, i] {
                SetValue(int(i));
                Hide();
            });
        }
    }
}

void ReportCategoryDropdown::OnDisable() {
    // A form that goes away takes its open list with it.
    Hide();
}

void ReportCategoryDropdown::SetValue(int value) {
    const int before = _value;
    SetValueWithoutNotify(value);
    // Compared after clamping: with four options and 3 chosen, SetValue(9) stays at 3 and raises
    // nothing.
    if (_value != before)
        OnValueChanged.Raise(_value);
}

void ReportCategoryDropdown::SetValueWithoutNotify(int value) {
    // Without options last is 0, so the value becomes 0 and ShowValue returns before it indexes
    // the empty terms.
    const int last = std::max(0, int(OptionTerms.size()) - 1);
    _value = std::clamp(value, 0, last);
    ShowValue();
}

std::string ReportCategoryDropdown::SelectedText() const {
    const Text* caption = CaptionText.Get();
    return caption ? caption->GetText() : std::string();
}

void ReportCategoryDropdown::Show() {
    if (GameObject* list = OptionList.Get())
        list->SetActive(true);
}

void ReportCategoryDropdown::Hide() {
    if (GameObject* list = OptionList.Get())
        list->SetActive(false);
}

bool ReportCategoryDropdown::IsExpanded() const {
    const GameObject* list = OptionList.Get();
    return list && list->ActiveSelf();
}

void ReportCategoryDropdown::ShowValue() {
    Text* caption = CaptionText.Get();
    if (!caption || OptionTerms.empty())
        return;
    LocalizedText::ShowTerm(*caption, OptionTerms[size_t(_value)]);
}

} // namespace Zorva
