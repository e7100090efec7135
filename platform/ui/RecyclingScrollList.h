#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollListRow.h"
#include "platform/ui/ScrollMotion.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Zorva {

class GameObject;

// A vertical list of any number of items that makes rows only for the items on screen (and a small
// margin) and reuses them as they scroll away. Its object is the viewport (clipped, and catching the
// pointer); the rows sit in its child "Content", one under the other, as wide as the viewport.
//
// Rows come from named templates: a template is a function that builds the inside of a new row. The
// row provider, asked for an item index, takes a row of the template it wants with NewRow (a reused
// one when there is one), fills it for the item and returns it. A row is as high as it asks to be
// (LayoutElement, or a container's content), else its own height.
//
// The content position is the anchored position of "Content": y is 0 with the first item at the
// top, grows as the list scrolls down into its items, and goes below 0 while it is pulled down past
// its top. Dragging, touch and the mouse wheel move it; a flick coasts, and past either end the list
// stretches and springs back.
class RecyclingScrollList : public Component, public IDragHandler, public IScrollHandler {
public:
    using RowBuilder = std::function<void(GameObject& row)>;
    using RowProvider = std::function<ScrollListRow*(RecyclingScrollList& list, int index)>;

    // Rows of every template, and the size an item is taken to have before its row was made.
    void AddTemplate(std::string name, RowBuilder build);
    bool HasTemplate(const std::string& name) const { return _templates.contains(name); }
    // A row of the template for the provider to fill (made when none waits to be reused). An unknown
    // template is a mistake: logged, and an empty row comes back.
    ScrollListRow& NewRow(const std::string& templateName);
    // How many rows were ever made (the rest of the items reuse them).
    int RowsMade() const { return _rowsMade; }

    // Sets the list up with its item count and provider, at the top.
    void Initialise(int itemCount, RowProvider provider);
    bool IsInitialised() const { return bool(_provider); }
    // Changes the item count, keeping the content position (within the new content).
    void SetItemCount(int itemCount);
    int ItemCount() const { return _itemCount; }
    // Asks the provider again for every shown item (their data changed), or for one.
    void RefreshAllShownRows();
    void RefreshRow(int index);
    // The row of an item asks for another height now: measured again, and the rows after it move.
    void OnRowSizeChanged(int index);

    // The rows on screen now, by item index.
    int ShownRowCount() const { return int(_shown.size()); }
    ScrollListRow* ShownRow(int index) const;
    std::vector<ScrollListRow*> ShownRows() const;

    Vector2 ContentPosition() const;
    // Puts the content there (y as ContentPosition) and stops any motion; past an end it springs back.
    void SetContentPosition(float y);
    // Scrolls so that the item is at the top (or as near as the content allows).
    void ScrollToItem(int index);
    float ContentHeight() const;
    float ViewportHeight() const;
    // The y of the content at which the item's row starts.
    float ItemTop(int index) const;
    bool IsDragging() const { return _motion.IsDragging(); }
    const ScrollMotion& Motion() const { return _motion; }

    // Room between rows, and around them inside the content.
    void SetSpacing(float spacing);
    void SetPadding(Padding padding);
    // The height of an item whose row was not made yet.
    float EstimatedRowHeight = 200;
    // How far one notch of the mouse wheel scrolls.
    float WheelStep = 120;
    // Rows are kept this far above and below the viewport.
    float Margin = 200;

    // Raised by the pointer's drags over the list, after the list has moved.
    Event<const PointerEventData&> OnDragStarted;
    Event<const PointerEventData&> OnDragging;
    Event<const PointerEventData&> OnDragEnded;

    GameObject& Content();

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const ScrollEventData& e) override;

protected:
    void Awake() override;
    void Update() override;
    void OnRectTransformChanged() override;
    void OnDisable() override;

private:
    struct Template {
        RowBuilder Build;
        std::vector<Ref<ScrollListRow>> Waiting;
    };

    float SizeOf(int index) const;
    void ComputeTops() const;
    float MaxPosition() const;
    void UpdateRange();
    // Puts the content at the motion's position and brings the shown rows up to date.
    void Apply();
    // Applies in the next frame, which it asks for.
    void NeedApply() {
        _needsApply = true;
        SetUpdatePace(UpdatePace::EveryFrame);
    }
    void ShowRows();
    ScrollListRow* MakeRow(int index);
    bool Measure(ScrollListRow& row, int index);
    void Place(ScrollListRow& row, int index);
    void Release(ScrollListRow& row);
    void HideWaitingRows();
    void StopOnTouch();

    std::map<std::string, Template> _templates;
    RowProvider _provider;
    int _itemCount = 0;
    int _rowsMade = 0;
    // Measured heights (negative: not yet), and the tops they give (computed when needed).
    std::vector<float> _sizes;
    mutable std::vector<float> _tops;
    mutable bool _topsDirty = true;
    std::map<int, Ref<ScrollListRow>> _shown;
    std::vector<Ref<ScrollListRow>> _taken; // by the provider now being asked
    float _spacing = 0;
    Padding _padding;
    ScrollMotion _motion;
    float _dragStartPointer = 0;
    bool _needsApply = false;
    bool _applying = false;
    Ref<GameObject> _content;
    float _width = -1;
};

} // namespace Zorva
