#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollMotion.h"

#include <functional>
#include <string>
#include <vector>

namespace Zorva {

class GameObject;
class PagedView;

// One page of a paged view: its place among the pages and a title.
class PagedViewPage : public Component {
public:
    int Index() const { return _index; }
    const std::string& Title() const { return _title; }
    void SetTitle(std::string title) { _title = std::move(title); }

private:
    friend class PagedView;
    int _index = -1;
    std::string _title;
};

// Pages side by side, one the size of the view at a time. Its object is the view (clipped, and
// catching the pointer); the pages sit in its child "Pages". Pages are made from a template (a
// function that builds the inside of a new page). A sideways swipe turns to the next or previous page,
// a short one springs back; next and previous slide there.
//
// With no pages there is no current page (index -1, number 0), and every way of turning does nothing.
// The page-changed event passes the new page and the one before (null when there was none); it is
// raised whenever code sets the current page, even to the page it is on, and whenever a swipe or
// next/previous lands on another page.
class PagedView : public Component, public IDragHandler {
public:
    using PageBuilder = std::function<void(GameObject& page)>;

    void SetPageTemplate(PageBuilder build) { _build = std::move(build); }
    PagedViewPage& AddPage(std::string title = "");
    void RemoveAllPages();
    std::vector<PagedViewPage*> Pages() const;
    int PageCount() const { return int(_pages.size()); }

    // The page SetCurrentPage(DefaultPageIndex) goes to; the caller sets both.
    int DefaultPageIndex = 0;
    // False (and a log line) for an index that is not a page.
    bool SetCurrentPage(int index);
    void NextPage();
    void PreviousPage();
    int CurrentPageIndex() const { return _current; }
    // 1 for the first page; 0 when there is none.
    int CurrentPageNumber() const { return _current + 1; }
    PagedViewPage* CurrentPage() const;

    Event<PagedViewPage*, PagedViewPage*> OnPageChanged;

    // How long a page takes to slide into place.
    float SlideSeconds = 0.3f;
    // A swipe this fast (layout units a second) turns the page however short it was.
    float FlickSpeed = 600;

    GameObject& Strip();

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void Update() override;
    void OnRectTransformChanged() override;

private:
    float PageWidth() const;
    void PlacePages();
    void Apply();
    void TurnTo(int index, bool slide, bool always);

    PageBuilder _build;
    std::vector<Ref<PagedViewPage>> _pages;
    Ref<GameObject> _strip;
    ScrollMotion _motion;
    int _current = -1;
    float _dragStartPointer = 0;
    float _placedWidth = -1;
};

} // namespace Zorva
