/*
 * Runs a pull-to-refresh as a small state machine on top of a recycling list. Drags move it
 * between None and WaitRelease, letting go leads to WaitLoad, Refreshed to Loaded, and a countdown
 * in Update back to None. The state lives in PullToRefresh; the tip row only draws it, and is
 * drawn again from that state whenever the list makes the row anew.
 */
#include "platform/ui/widgets/PullToRefresh.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/RecyclingScrollList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"

#include <cmath>
#include <utility>

namespace Zorva {

namespace {

constexpr float IconSize = 64;
// How often the waiting hourglass turns over.
constexpr float HourglassSeconds = 0.5f;

} // namespace

void BuildRefreshTipRow(GameObject& row) {
    auto& root = Ui::MakeFill(row, "Root");
    Ui::MakeRow(root, 20, {}, Alignment::MiddleCenter).SetStretchChildren(false);
    auto& arrow =
        Ui::MakeIcon(root, "Arrow", {0.5f, 0.5f}, {0, 0}, IconSize, Icons::ArrowUpward, Theme::Accent);
    auto& waiting =
        Ui::MakeIcon(root, "WaitingIcon", {0.5f, 0.5f}, {0, 0}, IconSize, Icons::Hourglass, Theme::Accent);
    // The row does not stretch its children, so the icons need a size of their own to ask for.
    Ui::LayoutOf(arrow.Owner()).SetPreferredSize({IconSize, IconSize});
    Ui::LayoutOf(waiting.Owner()).SetPreferredSize({IconSize, IconSize});
    auto& text = Ui::MakeText(root.CreateChild("Text"), "", Theme::Caption.WithWeight(FontWeight::Medium));
    auto& tip = row.AddComponent<DragToUpdateRefreshMessagePreFabScript>();
    tip.Root = &root;
    tip.Text = &text;
    tip.Arrow = &arrow.Owner();
    tip.WaitingIcon = &waiting.Owner();
    // A fresh row starts folded, with height 0 and its root hidden; the list's row callback then
    // shows the current state on it.
    tip.Show(LoadingTipStatus::None, PullToRefresh::TipHeight);
}

void DragToUpdateRefreshMessagePreFabScript::Awake() {
    DelayCall([this] { TurnHourglass(); }, HourglassSeconds, HourglassSeconds);
}

// The timer keeps calling while the row exists; a turn counts only while the icon can be seen.
// _full remembers which of the two glyphs is up, so each turn swaps them.
void DragToUpdateRefreshMessagePreFabScript::TurnHourglass() {
    GameObject* icon = WaitingIcon.Get();
    if (!icon || !icon->ActiveInHierarchy())
        return;
    _full = !_full;
    if (auto* glyph = icon->GetComponent<Zorva::Text>())
        glyph->SetText(Icons::Utf8(_full ? Icons::HourglassFull : Icons::Hourglass));
}

// Works out the term, icons and height first and applies them together at the end. For None the
// height is 0 and the text keeps its last words, as nothing of it shows.
void DragToUpdateRefreshMessagePreFabScript::Show(LoadingTipStatus status, float tipHeight) {
    const char* term = nullptr;
    bool arrow = false, waiting = false;
    switch (status) {
    case LoadingTipStatus::None:
        break;
    case LoadingTipStatus::WaitRelease:
        term = "DragToUpdate Message ReleaseToRefresh";
        arrow = true;
        break;
    case LoadingTipStatus::WaitLoad:
        term = "DragToUpdate Message Loading";
        waiting = true;
        break;
    case LoadingTipStatus::Loaded:
        term = "DragToUpdate Message RefreshSuccess";
        break;
    default:
        // Leaves before anything is touched, so the row keeps the look it had.
        return; // no look of its own
    }
    float height = status == LoadingTipStatus::None ? 0 : tipHeight;
    // The list reads the height it asks for; the row takes it at once, before the list lays out again.
    Ui::LayoutOf(Owner()).SetPreferredHeight(height);
    RectTransform& t = Transform();
    t.SetSizeDelta({t.SizeDelta().x, height});
    if (GameObject* root = Root.Get())
        root->SetActive(status != LoadingTipStatus::None);
    if (GameObject* a = Arrow.Get())
        a->SetActive(arrow);
    if (GameObject* w = WaitingIcon.Get())
        w->SetActive(waiting);
    if (Zorva::Text* text = Text.Get(); text && term)
        LocalizedText::ShowTerm(*text, term);
}

void PullToRefresh::Awake() {
    WireList();
}

RecyclingScrollList& PullToRefresh::List() {
    WireList();
    return *_list;
}

// Finds or adds the list and hooks it up once. Both Awake and List come through here, so List can
// be used before Awake has run; the early return keeps the template and the drag handlers from
// being added twice.
void PullToRefresh::WireList() {
    if (_list)
        return;
    auto* list = Owner().GetComponent<RecyclingScrollList>();
    if (!list)
        list = &Owner().AddComponent<RecyclingScrollList>();
    _list = list;
    list->AddTemplate(TipTemplate, BuildRefreshTipRow);
    list->OnDragStarted.Subscribe(this, [this](const PointerEventData& e) { DragStarted(e); });
    list->OnDragging.Subscribe(this, [this](const PointerEventData&) { Dragging(); });
    list->OnDragEnded.Subscribe(this, [this](const PointerEventData& e) { DragEnded(e); });
}

void PullToRefresh::SetRowProvider(RowProvider rows) {
    _rows = std::move(rows);
}

// The list always holds one item more than the feature has: ShowItems(5) makes 6, where index 0 is
// the tip and index 3 asks the provider for item 2. ShowItems(0) still leaves the tip, so an empty
// list can be pulled.
void PullToRefresh::ShowItems(int count) {
    RecyclingScrollList& list = List();
    if (!list.IsInitialised()) {
        list.Initialise(count + 1, [this](RecyclingScrollList& l, int index) -> ScrollListRow* {
            if (index == 0) {
                ScrollListRow& tip = l.NewRow(TipTemplate);
                if (auto* script = tip.Owner().GetComponent<DragToUpdateRefreshMessagePreFabScript>())
                    script->Show(_status, TipHeight);
                return &tip;
            }
            // The provider is read at each call, so one set later serves the rows made from then
            // on; with none set there is no row.
            return _rows ? _rows(l, index - 1) : nullptr;
        });
        return;
    }
    list.SetItemCount(count + 1);
    list.RefreshAllShownRows();
}

// Counts only for a refresh that is being waited for; in other states the call changes nothing.
void PullToRefresh::Refreshed() {
    if (_status != LoadingTipStatus::WaitLoad)
        return;
    _status = LoadingTipStatus::Loaded;
    // Update otherwise runs only on changes, and the countdown needs every frame.
    SetUpdatePace(UpdatePace::EveryFrame);
    _secondsLeft = RefreshedTipSeconds;
    ShowTip();
}

void PullToRefresh::ShowTip() {
    // There is no row to draw on while the tip is out of view; the state is kept and shown when
    // the row is made again.
    if (ScrollListRow* row = List().ShownRow(0)) {
        if (auto* script = row->Owner().GetComponent<DragToUpdateRefreshMessagePreFabScript>())
            script->Show(_status, TipHeight);
    }
}

void PullToRefresh::MoveTip(float y) {
    RecyclingScrollList& list = List();
    // Relative to the place the list gives the tip row (the top of its content).
    if (ScrollListRow* row = list.ShownRow(0))
        row->Owner().Transform().SetAnchoredPosition(
            {row->Owner().Transform().AnchoredPosition().x, y - list.ItemTop(0)});
}

// While a refresh loads or its success shows, drags leave the state alone, so a second request
// cannot start before the first has folded away.
bool PullToRefresh::CanFollowDrag() {
    return List().ShownRowCount() > 0 &&
           (_status == LoadingTipStatus::None || _status == LoadingTipStatus::WaitRelease);
}

void PullToRefresh::DragStarted(const PointerEventData& e) {
    // Where the finger went down: the drag itself starts only once it has moved a little.
    _dragStartKnown = true;
    _dragStartX = e.PressPosition.x;
}

void PullToRefresh::Dragging() {
    if (!CanFollowDrag())
        return;
    // The content's y falls below zero as it is pulled down. With a tip of 100, -120 switches to
    // WaitRelease, and sliding back to -80 before letting go takes it back to None.
    if (List().ContentPosition().y < -TipHeight) {
        if (_status == LoadingTipStatus::None) {
            _status = LoadingTipStatus::WaitRelease;
            ShowTip();
            // Lifts the tip by its own height, above the place the list gives item 0.
            MoveTip(TipHeight);
        }
    } else if (_status == LoadingTipStatus::WaitRelease) {
        _status = LoadingTipStatus::None;
        ShowTip();
        MoveTip(0);
    }
}

void PullToRefresh::DragEnded(const PointerEventData& e) {
    // Clears the flag as it reads it, so an end without a start of its own never measures from an
    // old position.
    bool known = std::exchange(_dragStartKnown, false);
    if (known && OnSwipe) {
        float moved = e.Position.x - _dragStartX;
        // A press at x 300 let go at 180 moved -120: beyond the default threshold of 100 and
        // negative, so a swipe to the left.
        if (std::abs(moved) > SwipeThreshold &&
            OnSwipe(moved > 0 ? SwipeDirection::Right : SwipeDirection::Left))
            return;
    }
    if (!CanFollowDrag())
        return;
    RecyclingScrollList& list = List();
    // Dragging changed the row's height without telling the list; now the list learns it, 100 in
    // WaitRelease or 0 in None.
    list.OnRowSizeChanged(0);
    if (_status == LoadingTipStatus::WaitRelease) {
        // The state changes before the event is raised, so a handler that calls Refreshed at once
        // is not ignored.
        _status = LoadingTipStatus::WaitLoad;
        ShowTip();
        OnRefreshRequested.Raise();
    }
}

void PullToRefresh::Update() {
    // Frames of its own only while the refreshed tip counts down.
    SetUpdatePace(_status == LoadingTipStatus::Loaded ? UpdatePace::EveryFrame : UpdatePace::OnChange);
    // Looks at _list itself rather than through List, which would create one. While no row is
    // shown the countdown stands still.
    if (!_list || _list->ShownRowCount() == 0 || _status != LoadingTipStatus::Loaded)
        return;
    _secondsLeft -= GetRuntime().DeltaTime();
    if (_secondsLeft > 0)
        return;
    _status = LoadingTipStatus::None;
    ShowTip();
    MoveTip(-TipHeight);
    // The tip now has height 0, and the list has to lay out its rows again to close the gap.
    _list->OnRowSizeChanged(0);
}

} // namespace Zorva
