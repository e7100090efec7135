/*
 * Slides a strip of equally wide pages behind a clipped view. The motion object holds the scroll
 * position, from 0 to the last page's offset; drags, slides and jumps change it, and Apply copies
 * it to the strip with the sign turned. Page turns go through TurnTo, which moves the strip,
 * records the current page and raises the event. Update advances the motion and puts the pages
 * right after the view's width has changed.
 */
#include "platform/ui/PagedView.h"

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Zorva {

void PagedView::Awake() {
    Strip();
    if (!Owner().GetComponent<RectMask>())
        Owner().AddComponent<RectMask>();
    if (!Owner().GetComponent<Graphic>())
        Owner().AddComponent<Image>().SetColor(Color::Clear());
}

// Looks for an existing child named "Pages" before making one, and does so again if the strip it
// remembered is gone.
GameObject& PagedView::Strip() {
    if (GameObject* strip = _strip.Get())
        return *strip;
    GameObject* strip = Owner().Find("Pages");
    if (!strip) {
        strip = &Owner().CreateChild("Pages");
        strip->Transform().StretchToParent();
    }
    _strip = strip;
    return *strip;
}

// A new page is not made current: after the first AddPage _current stays -1 until SetCurrentPage
// is called. Three pages 400 wide give a range of 0 to 800.
PagedViewPage& PagedView::AddPage(std::string title) {
    int index = int(_pages.size());
    GameObject& object = Strip().CreateChild("Page" + std::to_string(index));
    object.Transform().StretchToParent();
    // The template runs before the PagedViewPage is added, so it cannot look that component up on
    // the object.
    if (_build)
        _build(object);
    auto& page = object.AddComponent<PagedViewPage>();
    page._index = index;
    page._title = std::move(title);
    _pages.push_back(&page);
    _motion.SetRange(0, float(_pages.size() - 1) * PageWidth());
    PlacePages();
    return page;
}

void PagedView::RemoveAllPages() {
    for (auto& page : _pages) {
        if (PagedViewPage* p = page.Get()) {
            // Gone at once for whoever looks pages up by name; destroyed at the end of the frame.
            p->Owner().SetActive(false);
            p->Owner().SetName("RemovedPage");
            p->Owner().Destroy();
        }
    }
    _pages.clear();
    _current = -1;
    _motion.SetRange(0, 0);
    _motion.SetPosition(0);
    Apply();
}

std::vector<PagedViewPage*> PagedView::Pages() const {
    std::vector<PagedViewPage*> pages;
    for (auto& page : _pages) {
        if (PagedViewPage* p = page.Get())
            pages.push_back(p);
    }
    return pages;
}

PagedViewPage* PagedView::CurrentPage() const {
    return _current >= 0 && _current < int(_pages.size()) ? _pages[size_t(_current)].Get() : nullptr;
}

bool PagedView::SetCurrentPage(int index) {
    if (index < 0 || index >= int(_pages.size())) {
        Log::Warning("Paged view " + Owner().Path() + " has no page " + std::to_string(index) + " of " +
                     std::to_string(_pages.size()));
        return false;
    }
    TurnTo(index, false, true);
    return true;
}

void PagedView::NextPage() {
    if (_current >= 0 && _current + 1 < int(_pages.size()))
        TurnTo(_current + 1, true, false);
}

void PagedView::PreviousPage() {
    if (_current > 0)
        TurnTo(_current - 1, true, false);
}

// The strip moves even when the index stays the same, which is what springs a short swipe back;
// the event is then raised only if always is set. It comes last, so listeners already see the new
// current page.
void PagedView::TurnTo(int index, bool slide, bool always) {
    PagedViewPage* previous = CurrentPage();
    float target = float(index) * PageWidth();
    if (slide)
        _motion.GlideTo(target, SlideSeconds);
    else
        _motion.SetPosition(target);
    Apply();
    if (index == _current && !always)
        return;
    _current = index;
    OnPageChanged.Raise(CurrentPage(), previous);
}

float PagedView::PageWidth() const {
    return Transform().WorldRect().width;
}

void PagedView::PlacePages() {
    float width = PageWidth();
    _placedWidth = width;
    for (auto& page : _pages) {
        if (PagedViewPage* p = page.Get())
            p->Owner().Transform().SetAnchoredPosition({float(p->_index) * width, 0});
    }
}

void PagedView::Apply() {
    Strip().Transform().SetAnchoredPosition({-_motion.Position(), 0});
}

void PagedView::Update() {
    if (PageWidth() != _placedWidth) {
        // A new size: the pages and the place of the current one follow it.
        PlacePages();
        // The max keeps an empty list from wrapping: 0 - 1 in an unsigned size would be a huge
        // number.
        _motion.SetRange(0, float(std::max<size_t>(_pages.size(), 1) - 1) * _placedWidth);
        if (!_motion.IsDragging() && _current >= 0)
            _motion.SetPosition(float(_current) * _placedWidth);
        Apply();
    }
    if (_motion.Step(GetRuntime().DeltaTime()))
        Apply();
}

// No width equals -1, so the next Update places the pages again.
void PagedView::OnRectTransformChanged() {
    _placedWidth = -1;
}

void PagedView::OnBeginDrag(const PointerEventData& e) {
    if (_pages.empty())
        return;
    _motion.BeginDrag();
    _dragStartPointer = e.Position.x;
}

void PagedView::OnDrag(const PointerEventData& e) {
    if (!_motion.IsDragging())
        return;
    // A pointer going from 300 to 200 gives +100: dragging left raises the position and brings the
    // next page in.
    _motion.DragTo(_dragStartPointer - e.Position.x, PageWidth());
    Apply();
}

void PagedView::OnEndDrag(const PointerEventData&) {
    if (!_motion.IsDragging())
        return;
    _motion.EndDrag();
    float width = PageWidth();
    if (width <= 0 || _current < 0)
        return;
    float speed = _motion.Velocity();
    // The nearest page: at 400 wide, position 500 rounds to 1 and 620 to 2.
    int target = int(std::lround(_motion.Position() / width));
    // A flick turns one page its way, however little it moved.
    if (speed > FlickSpeed && _motion.Position() > float(_current) * width)
        target = _current + 1;
    else if (speed < -FlickSpeed && _motion.Position() < float(_current) * width)
        target = _current - 1;
    // A swipe moves one page at most and not past either end: from page 0 of 3 the range is 0 to
    // 1.
    target = std::clamp(target, std::max(0, _current - 1), std::min(int(_pages.size()) - 1, _current + 1));
    TurnTo(target, true, false);
}

} // namespace Zorva
