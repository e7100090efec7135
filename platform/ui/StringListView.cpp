/*
 * Shows strings as rows of a recycling scroll list on the same object, which List finds or adds on
 * first use. BuildRow makes a row's parts, and Fill writes one item's text, face colour, check
 * mark and divider into them, so a row can be used for another item. A tap goes through Tapped to
 * Select, which fills the affected rows again, and then raises the event.
 */
#include "platform/ui/StringListView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva {

namespace {

constexpr float Inset = 40;
constexpr float CheckSize = 64;

} // namespace

void StringListView::Awake() {
    List();
}

RecyclingScrollList& StringListView::List() {
    // The kept reference answers later calls, so the template is not added a second time.
    if (RecyclingScrollList* list = _list.Get())
        return *list;
    auto* list = Owner().GetComponent<RecyclingScrollList>();
    if (!list)
        list = &Owner().AddComponent<RecyclingScrollList>();
    // RowHeight is copied to the list during setup, which may be as early as Awake; changing it
    // later does not change this estimate.
    list->EstimatedRowHeight = RowHeight;
    list->AddTemplate(RowTemplate, [this](GameObject& row) { BuildRow(row); });
    _list = list;
    return *list;
}

void StringListView::BuildRow(GameObject& row) {
    Ui::LayoutOf(row).SetPreferredHeight(RowHeight);
    auto& face = Ui::MakeImage(row, RowFace);
    auto& button = row.AddComponent<Button>();
    button.TargetGraphic = &face;
    // The handler holds the row and not an index, because a row shows different items over time.
    // Tapped reads the index when the tap comes.
    GameObject* rowObject = &row;
    button.OnClick.Subscribe(this, [this, rowObject] { Tapped(*rowObject); });
    auto& label = Ui::MakeFill(row, "Label");
    // The larger inset, 40 + 64 + 16 = 120, keeps the text clear of the check mark.
    Ui::SetInsets(label, {Inset, Inset + CheckSize + 16, 0, 0});
    Ui::MakeText(label, "", RowText).SetWrap(false);
    Ui::MakeIcon(row, "Check", {1, 0.5f}, {-Inset - CheckSize / 2, 0}, CheckSize, Icons::Check, Theme::Accent)
        .Owner()
        .Transform()
        .SetPivot({0.5f, 0.5f});
    auto& divider = Ui::MakeObject(row, "Divider", {0.5f, 0}, {0, 0}, {0, 2});
    divider.Transform().Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-2 * Inset, 2});
    Ui::MakeImage(divider, DividerColor).SetRaycastTarget(false);
}

void StringListView::Fill(GameObject& row, int index) {
    bool selected = index == _selected;
    if (auto* face = row.GetComponent<Image>())
        face->SetColor(selected ? SelectedFace : RowFace);
    if (GameObject* label = row.Find("Label"))
        label->GetComponent<Text>()->SetText(_items[size_t(index)]);
    if (GameObject* check = row.Find("Check"))
        check->SetActive(selected);
    // True for all but the last item, so no line is drawn below the end of the list.
    if (GameObject* divider = row.Find("Divider"))
        divider->SetActive(index + 1 < int(_items.size()));
}

void StringListView::SetItems(std::vector<std::string> items) {
    _items = std::move(items);
    // A selection past the new end is cleared. A smaller index stays, even if another text now
    // stands there.
    if (_selected >= int(_items.size()))
        _selected = -1;
    RecyclingScrollList& list = List();
    if (!list.IsInitialised()) {
        list.Initialise(int(_items.size()), [this](RecyclingScrollList& l, int index) {
            ScrollListRow& row = l.NewRow(RowTemplate);
            Fill(row.Owner(), index);
            return &row;
        });
        return;
    }
    list.SetItemCount(int(_items.size()));
    list.RefreshAllShownRows();
}

void StringListView::Select(int index) {
    if (index < -1 || index >= int(_items.size()))
        index = -1;
    int before = _selected;
    _selected = index;
    RecyclingScrollList& list = List();
    // Only the row losing the selection and the row gaining it are filled again, and only if
    // shown. _selected must already be changed here, because Fill compares against it.
    for (int i : {before, index}) {
        if (ScrollListRow* row = i >= 0 ? list.ShownRow(i) : nullptr)
            Fill(row->Owner(), i);
    }
}

void StringListView::Tapped(GameObject& row) {
    auto* listRow = row.GetComponent<ScrollListRow>();
    if (!listRow || listRow->ItemIndex() < 0)
        return;
    int index = listRow->ItemIndex();
    // Selecting comes first, so handlers of the event already see the new SelectedIndex. Tapping
    // the selected row raises the event again.
    Select(index);
    OnItemSelected.Raise(index);
}

} // namespace Zorva
