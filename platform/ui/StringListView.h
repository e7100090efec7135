#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TextStyle.h"
#include "platform/ui/Theme.h"

#include <string>
#include <vector>

namespace Zorva {

class RecyclingScrollList;

// A scrolling list of texts, one row each, that the user picks from: a tap on a row selects it (its
// row shows it) and raises OnItemSelected with its index among the items. Code can select a row or
// clear the selection without raising anything. It sits on a recycling scroll list of its object, so
// long lists cost no more than short ones.
class StringListView : public Component {
public:
    static constexpr const char* RowTemplate = "StringRow";

    void SetItems(std::vector<std::string> items);
    const std::vector<std::string>& Items() const { return _items; }
    // -1 when nothing is selected.
    int SelectedIndex() const { return _selected; }
    void Select(int index);
    void ClearSelection() { Select(-1); }

    Event<int> OnItemSelected;

    float RowHeight = 132;
    TextStyle RowText = Theme::Body.WithAlign(Alignment::MiddleLeft).WithSize(44);
    Color RowFace = Color::Clear();
    Color SelectedFace = Theme::SoftFace;
    Color DividerColor = Theme::Field;

    RecyclingScrollList& List();

protected:
    void Awake() override;

private:
    void BuildRow(GameObject& row);
    void Fill(GameObject& row, int index);
    void Tapped(GameObject& row);

    std::vector<std::string> _items;
    int _selected = -1;
    Ref<RecyclingScrollList> _list;
};

} // namespace Zorva
