/*
 * Shows a window of rows over a long column of items. Drags, the wheel, inertia and the setters
 * change the motion or mark the layout dirty, which leads to Apply, at once or through NeedApply
 * in the next Update. Apply has ShowRows release rows outside the view and get missing ones from
 * the provider, then moves and sizes the content object. Measured heights in _sizes feed _tops, a
 * cache that must be marked with _topsDirty when the count, a height, the spacing or the padding
 * changes. Released rows wait in their template until NewRow hands them out again.
 */
#include "platform/ui/RecyclingScrollList.h"

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"

#include <algorithm>

namespace Zorva {

namespace {

// Rounds of making rows and measuring them before the shown range settles.
constexpr int MaximumRounds = 4;

} // namespace

void RecyclingScrollList::Awake() {
    Content();
    if (!Owner().GetComponent<RectMask>())
        Owner().AddComponent<RectMask>();
    // Catches the pointer between and around the rows.
    if (!Owner().GetComponent<Graphic>())
        Owner().AddComponent<Image>().SetColor(Color::Clear());
}

GameObject& RecyclingScrollList::Content() {
    if (GameObject* content = _content.Get())
        return *content;
    // An existing child of this name is adopted with the layout it has; the anchors below are set
    // just for one created here.
    GameObject* content = Owner().Find("Content");
    if (!content) {
        content = &Owner().CreateChild("Content");
        content->Transform().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    }
    _content = content;
    return *content;
}

void RecyclingScrollList::AddTemplate(std::string name, RowBuilder build) {
    // Adding a name again replaces the builder for later rows; rows already waiting under that
    // name keep their old insides and are still reused.
    _templates[std::move(name)].Build = std::move(build);
}

ScrollListRow& RecyclingScrollList::NewRow(const std::string& templateName) {
    auto it = _templates.find(templateName);
    if (it == _templates.end()) {
        Log::Error("Scroll list " + Owner().Path() + " has no row template '" + templateName + "'");
        // Registering an empty template under the unknown name means the error is logged once per
        // name, and the rows made for it can be reused like others.
        it = _templates.emplace(templateName, Template{[](GameObject&) {}, {}}).first;
    }
    Template& t = it->second;
    // The most recently released row comes first. References whose row no longer exists are
    // dropped on the way, so the loop ends with a live row or an empty list.
    while (!t.Waiting.empty()) {
        Ref<ScrollListRow> row = t.Waiting.back();
        t.Waiting.pop_back();
        if (ScrollListRow* reused = row.Get()) {
            reused->_itemIndex = -1;
            reused->Owner().SetActive(true);
            // Noted so that MakeRow can put the row back if the provider takes it but returns
            // another or none.
            _taken.push_back(reused);
            return *reused;
        }
    }
    GameObject& object = Content().CreateChild(templateName);
    object.Transform().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, EstimatedRowHeight});
    if (t.Build)
        t.Build(object);
    auto& row = object.AddComponent<ScrollListRow>();
    row._templateName = templateName;
    ++_rowsMade;
    _taken.push_back(&row);
    return row;
}

void RecyclingScrollList::Initialise(int itemCount, RowProvider provider) {
    // The old rows go back to their templates first, so the new provider can refill them instead
    // of building new ones.
    for (auto& [index, row] : _shown) {
        if (row)
            Release(*row);
    }
    _shown.clear();
    _provider = std::move(provider);
    _itemCount = std::max(0, itemCount);
    // -1 marks a height as not measured, which makes SizeOf answer with the estimate.
    _sizes.assign(size_t(_itemCount), -1.0f);
    _topsDirty = true;
    _motion.SetPosition(0);
    Apply();
}

void RecyclingScrollList::SetItemCount(int itemCount) {
    itemCount = std::max(0, itemCount);
    _itemCount = itemCount;
    // Items that remain keep their measured heights, and added ones start unmeasured. Going from
    // 10 items to 7 forgets heights 7 to 9, and the loop below releases their rows.
    _sizes.resize(size_t(itemCount), -1.0f);
    for (auto it = _shown.begin(); it != _shown.end();) {
        if (it->first >= itemCount) {
            if (it->second)
                Release(*it->second);
            it = _shown.erase(it);
        } else {
            ++it;
        }
    }
    _topsDirty = true;
    // The same place in the content, unless the content now ends above it.
    UpdateRange();
    // During a drag the position is left to the finger. SetPosition also ends any coasting, so it
    // is called just when the place no longer exists.
    if (!_motion.IsDragging() && _motion.Position() > _motion.RangeMax())
        _motion.SetPosition(_motion.RangeMax());
    Apply();
}

// Waiting rows are handed out last in, first out: shown items 3, 4, 5 are released as 5, 4, 3, so
// with one template the next request, for item 3, gets the row that showed item 3.
void RecyclingScrollList::RefreshAllShownRows() {
    // Released last to first, so that asking again in order takes each item's own row back.
    for (auto it = _shown.rbegin(); it != _shown.rend(); ++it) {
        if (it->second)
            Release(*it->second);
    }
    _shown.clear();
    Apply();
}

void RecyclingScrollList::RefreshRow(int index) {
    auto it = _shown.find(index);
    if (it == _shown.end())
        return;
    if (it->second)
        Release(*it->second);
    // With the entry gone, ShowRows sees a gap at this index and asks the provider for it; the
    // other shown rows are not asked for again.
    _shown.erase(it);
    Apply();
}

void RecyclingScrollList::OnRowSizeChanged(int index) {
    auto it = _shown.find(index);
    if (it == _shown.end() || !it->second)
        return;
    if (Measure(*it->second, index))
        _topsDirty = true;
    Apply();
}

ScrollListRow* RecyclingScrollList::ShownRow(int index) const {
    auto it = _shown.find(index);
    return it == _shown.end() ? nullptr : it->second.Get();
}

std::vector<ScrollListRow*> RecyclingScrollList::ShownRows() const {
    std::vector<ScrollListRow*> rows;
    for (auto& [index, row] : _shown) {
        if (ScrollListRow* r = row.Get())
            rows.push_back(r);
    }
    return rows;
}

Vector2 RecyclingScrollList::ContentPosition() const {
    return {0, _motion.Position()};
}

void RecyclingScrollList::SetContentPosition(float y) {
    _motion.SetPosition(y);
    Apply();
}

void RecyclingScrollList::ScrollToItem(int index) {
    // The range may be older than the latest spacing, padding or height, and the clamp below needs
    // the current end. With 1000 of content in a view of 400, an item starting at 800 scrolls to
    // 600.
    UpdateRange();
    SetContentPosition(std::clamp(ItemTop(index), 0.0f, _motion.RangeMax()));
}

void RecyclingScrollList::SetSpacing(float spacing) {
    if (_spacing != spacing) {
        _spacing = spacing;
        _topsDirty = true;
        NeedApply();
    }
}

void RecyclingScrollList::SetPadding(Padding padding) {
    if (_padding != padding) {
        _padding = padding;
        _topsDirty = true;
        NeedApply();
    }
}

float RecyclingScrollList::SizeOf(int index) const {
    float size = _sizes[size_t(index)];
    return size >= 0 ? size : EstimatedRowHeight;
}

// Rebuilds the running sum of heights, using estimates for unmeasured items. With top padding 10,
// bottom padding 10, spacing 5 and heights 100, 0 and 50, the tops are 10, 115 and 115, and the
// end is 175: the empty row adds nothing and the spacing after the last row is taken off.
void RecyclingScrollList::ComputeTops() const {
    if (!_topsDirty)
        return;
    // _tops[i] is where item i starts; _tops[count] where the content ends.
    _tops.resize(size_t(_itemCount) + 1);
    float y = _padding.Top;
    float lastSpacing = 0;
    for (int i = 0; i < _itemCount; ++i) {
        _tops[size_t(i)] = y;
        float size = SizeOf(i);
        // An empty row (a hidden tip) takes no spacing either.
        lastSpacing = size > 0 ? _spacing : 0;
        y += size + lastSpacing;
    }
    _tops[size_t(_itemCount)] = y - lastSpacing + _padding.Bottom;
    _topsDirty = false;
}

float RecyclingScrollList::ItemTop(int index) const {
    ComputeTops();
    // An index equal to the item count gives the end of the content; others outside the list are
    // clamped to its ends.
    return _tops[size_t(std::clamp(index, 0, _itemCount))];
}

float RecyclingScrollList::ContentHeight() const {
    ComputeTops();
    // Without items the padding does not count either.
    return _itemCount == 0 ? 0 : _tops[size_t(_itemCount)];
}

float RecyclingScrollList::ViewportHeight() const {
    return Transform().WorldRect().height;
}

float RecyclingScrollList::MaxPosition() const {
    return std::max(0.0f, ContentHeight() - ViewportHeight());
}

void RecyclingScrollList::UpdateRange() {
    _motion.SetRange(0, MaxPosition());
}

void RecyclingScrollList::Apply() {
    // The provider runs inside ShowRows and may call back into the list, for instance to set the
    // position. Such a nested call returns here, which keeps _shown from being rebuilt while it is
    // being walked.
    if (_applying)
        return;
    _applying = true;
    // Cleared before the rows are made, so a NeedApply raised meanwhile still gets its pass in a
    // later Update.
    _needsApply = false;
    ShowRows();
    // Follows ShowRows because measuring new rows can change the content height and so the range.
    UpdateRange();
    GameObject& content = Content();
    content.Transform().SetAnchoredPosition({0, _motion.Position()});
    content.Transform().SetSizeDelta({0, ContentHeight()});
    _applying = false;
}

void RecyclingScrollList::ShowRows() {
    if (!_provider) {
        HideWaitingRows();
        return;
    }
    // Read before ComputeTops clears the flag: changed tops mean that every shown row has to be
    // placed again.
    bool placeAll = _topsDirty;
    std::vector<int> made;
    // New rows may turn out shorter or taller than estimated, which changes how many fit, so the
    // range is worked out again until a round changes no height or the limit is reached.
    for (int round = 0; round < MaximumRounds; ++round) {
        ComputeTops();
        float position = _motion.Position();
        float from = position - Margin;
        float to = position + ViewportHeight() + Margin;
        // The first item that ends below `from`, and the first that starts at or below `to`.
        auto begin = _tops.begin(), end = _tops.begin() + _itemCount;
        // Item i ends where item i + 1 starts, so the search for ends runs over the tops shifted
        // by one. With tops 0, 200, 400 and content end 600, a `from` of 250 finds 400 at slot 2,
        // giving first = 1; a `to` of 400 finds slot 2, giving last = 1.
        int first = int(std::upper_bound(begin + 1, end + 1, from) - begin) - 1;
        int last = int(std::lower_bound(begin, end, to) - begin) - 1;
        first = std::clamp(first, 0, _itemCount);
        for (auto it = _shown.begin(); it != _shown.end();) {
            // An entry whose row was destroyed elsewhere is dropped too, so the loop below makes a
            // new one.
            if (it->first < first || it->first > last || !it->second) {
                if (it->second)
                    Release(*it->second);
                it = _shown.erase(it);
            } else {
                ++it;
            }
        }
        bool resized = false;
        for (int i = first; i <= last && i < _itemCount; ++i) {
            if (_shown.contains(i))
                continue;
            ScrollListRow* row = MakeRow(i);
            // Without a row the item leaves a gap of its known or estimated height, and is asked
            // for again in the next pass that has it in range.
            if (!row)
                continue;
            _shown[i] = row;
            made.push_back(i);
            resized |= Measure(*row, i);
        }
        if (!resized)
            break;
        _topsDirty = true;
        placeAll = true;
    }
    ComputeTops();
    // Rows already in place stay where they are (a tip row may have been moved on purpose).
    for (auto& [index, row] : _shown) {
        if (row && (placeAll || std::find(made.begin(), made.end(), index) != made.end()))
            Place(*row, index);
    }
    // Hiding waits until the end, so a row released and reused within this pass stays active
    // throughout.
    HideWaitingRows();
}

// Asks the provider for one item's row and accepts just a direct child of the content object.
// `row` starts as null, so a call that yields nothing counts as no row.
ScrollListRow* RecyclingScrollList::MakeRow(int index) {
    ScrollListRow* row = nullptr;
    _taken.clear();
    SafeCall("Scroll list row provider", [&] { row = _provider(*this, index); });
    // Rows taken and not given back wait again.
    for (auto& taken : _taken) {
        if (ScrollListRow* t = taken.Get(); t && t != row)
            Release(*t);
    }
    _taken.clear();
    if (row && row->Owner().Parent() != &Content()) {
        Log::Error("Scroll list " + Owner().Path() + " was given a row it did not make");
        row = nullptr;
    }
    if (!row)
        return nullptr;
    row->_itemIndex = index;
    row->Owner().SetName("Row" + std::to_string(index));
    return row;
}

// Stores the height the row asks for at the width Place will give it, and returns whether it
// differs from the height assumed so far, be that an earlier measurement or the estimate.
bool RecyclingScrollList::Measure(ScrollListRow& row, int index) {
    float width = std::max(0.0f, Transform().WorldRect().width - _padding.Left - _padding.Right);
    LayoutSizes sizes = LayoutElement::SizesOf(row.Owner(), width);
    float size = std::max(0.0f, sizes.Preferred.y);
    float& known = _sizes[size_t(index)];
    float before = SizeOf(index);
    known = size;
    if (size == before)
        return false;
    // A row wholly above the top of the view changes nothing on screen: the content moves with it.
    ComputeTops();
    // If an item above the view was taken as 200 and measures 260, a position of 1000 becomes 1060
    // and the visible rows stay put. At the very top or pulled past it, nothing is shifted.
    if (_tops[size_t(index)] + before <= _motion.Position() && _motion.Position() > 0)
        _motion.Shift(size - before);
    _topsDirty = true;
    return true;
}

// Needs current tops, which ShowRows computes first. The anchors stretch the row across the
// content, so padding narrows it and moves its centre: left 30 and right 10 give a width 40
// smaller and an offset of 10. The top is negated because y points up.
void RecyclingScrollList::Place(ScrollListRow& row, int index) {
    float across = _padding.Left + _padding.Right;
    row.Owner().Transform().Set({0, 1}, {1, 1}, {0.5f, 1},
                                {(_padding.Left - _padding.Right) / 2, -_tops[size_t(index)]},
                                {-across, SizeOf(index)});
}

// Queues the row for reuse but leaves it active; HideWaitingRows switches it off later if nothing
// has taken it.
void RecyclingScrollList::Release(ScrollListRow& row) {
    row._itemIndex = -1;
    auto it = _templates.find(row._templateName);
    if (it != _templates.end())
        it->second.Waiting.push_back(&row);
}

void RecyclingScrollList::HideWaitingRows() {
    for (auto& [name, t] : _templates) {
        for (auto& row : t.Waiting) {
            if (ScrollListRow* r = row.Get(); r && r->ItemIndex() < 0 && r->Owner().ActiveSelf()) {
                r->Owner().SetActive(false);
                // Paths like "Content/Row0" name the shown row only.
                r->Owner().SetName("WaitingRow");
            }
        }
    }
}

// A finger put down on a coasting list halts it before any drag begins. A list stretched past an
// end still springs back, since Stop clears the speed but not the distance.
void RecyclingScrollList::StopOnTouch() {
    if (!_motion.IsMoving())
        return;
    Rect view = Transform().WorldRect();
    for (const Touch& touch : GetRuntime().GetInput().Touches()) {
        if (touch.Phase == TouchPhase::Began && view.Contains(touch.Position))
            _motion.Stop();
    }
}

void RecyclingScrollList::Update() {
    if (!_provider)
        return;
    // Comes before Step so that the touch takes effect in the same frame.
    StopOnTouch();
    float width = Transform().WorldRect().width;
    if (width != _width) {
        // Rows as wide as the view: their heights may follow the width.
        bool first = _width < 0;
        _width = width;
        // The first width is just recorded; later changes measure the shown rows again, while rows
        // out of view keep their old heights until they are made again.
        if (!first) {
            for (auto& [index, row] : _shown) {
                if (row)
                    Measure(*row, index);
            }
            _topsDirty = true;
        }
        NeedApply();
    }
    if (_motion.Step(GetRuntime().DeltaTime()) || _needsApply)
        Apply();
    // Frames of its own only while the content moves (a drag, inertia, the elastic edge).
    SetUpdatePace(_motion.IsMoving() || _motion.IsDragging() ? UpdatePace::EveryFrame : UpdatePace::OnChange);
}

void RecyclingScrollList::OnRectTransformChanged() {
    // The view's size may have changed; waiting for Update lets several changes share one pass.
    NeedApply();
}

void RecyclingScrollList::OnDisable() {
    // A drag in progress is not finished for a list that went away.
    if (_motion.IsDragging())
        _motion.EndDrag();
    _motion.Stop();
}

void RecyclingScrollList::OnBeginDrag(const PointerEventData& e) {
    _motion.BeginDrag();
    // DragTo gets the whole distance since this point rather than single deltas. Pointer and
    // content both count y upwards, so a finger 50 higher moves the content position up by 50.
    _dragStartPointer = e.Position.y;
    OnDragStarted.Raise(e);
}

void RecyclingScrollList::OnDrag(const PointerEventData& e) {
    _motion.DragTo(e.Position.y - _dragStartPointer, ViewportHeight());
    Apply();
    OnDragging.Raise(e);
}

void RecyclingScrollList::OnEndDrag(const PointerEventData& e) {
    _motion.EndDrag();
    SetUpdatePace(UpdatePace::EveryFrame); // the content may glide on
    OnDragEnded.Raise(e);
}

void RecyclingScrollList::OnScroll(const ScrollEventData& e) {
    if (_motion.IsDragging() || e.Delta.y == 0)
        return;
    UpdateRange();
    // Clamped, so the wheel does not stretch the list past its ends. With a step of 120, one notch
    // away from the user takes 500 to 380, and 50 to 0.
    float target = std::clamp(_motion.Position() - e.Delta.y * WheelStep, 0.0f, _motion.RangeMax());
    SetContentPosition(target);
}

} // namespace Zorva
