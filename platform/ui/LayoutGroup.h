#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/LayoutSource.h"

#include <vector>

namespace Zorva {

class GameObject;

// Room kept free inside a container's rectangle, in layout units.
struct Padding {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;

    static constexpr Padding All(float p) { return {p, p, p, p}; }
    static constexpr Padding Sides(float horizontal, float vertical) {
        return {horizontal, horizontal, vertical, vertical};
    }
    bool operator==(const Padding&) const = default;
};

// A container that places its active children in its rectangle, less its padding. It lays them out
// again only when something it depends on changed: its size, its settings, a child added, removed,
// moved, shown or hidden, or what a child asks for (a text's words, a layout element). The layout
// pass runs before rectangles are read, drawn or hit, and then touches only the containers that
// changed, parents before children. A container whose rectangle changed size lays out again too.
//
// A container asks of its own parent the size of its content (so containers nest), and can take
// that size itself where its parent places nothing (SetFitContent).
class LayoutGroup : public Component, public ILayoutSource {
public:
    ~LayoutGroup() override;

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding padding);
    Alignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment alignment);
    // Takes the size of its content on these axes (where its own parent is no container).
    bool FitsWidth() const { return _fitWidth; }
    bool FitsHeight() const { return _fitHeight; }
    void SetFitContent(bool width, bool height);

    Vector2 PreferredSize(float maxWidth) const override;

    // Something the container depends on changed: it lays out again in the next pass, and so do
    // the containers around it, whose content it is.
    void InvalidateLayout();
    // The sizes the object asks for changed: its container, if it has one, lays out again.
    static void InvalidateContainerOf(const GameObject& object);
    // Every container lays out again (the way texts are measured changed).
    static void InvalidateAll();
    // The layout pass: lays out the containers that changed, parents first. Cheap when none did.
    static void UpdateAll();

protected:
    LayoutGroup();

    // The children a container places, in order.
    std::vector<GameObject*> LaidOutChildren() const;
    // Places each child; the content box is the rectangle's size less the padding.
    virtual void PlaceChildren(Vector2 contentSize) = 0;
    // The size the children take at most maxWidth wide (content only, no padding).
    virtual Vector2 ContentSize(float maxWidth) const = 0;
    // Puts a child at x, y from the content box's upper-left corner (y down) with a size.
    void Place(GameObject& child, float x, float y, Vector2 size);
    void SettingChanged() { InvalidateLayout(); }

    void OnEnable() override;
    void OnTransformChildrenChanged() override;

private:
    void Apply();
    int Depth() const;
    void Queue();
    static std::vector<LayoutGroup*>& Registry();

    Padding _padding;
    Alignment _childAlignment = Alignment::UpperLeft;
    bool _fitWidth = false;
    bool _fitHeight = false;
    bool _dirty = true;
    bool _applying = false;
    Vector2 _laidOutSize{-1, -1};
};

} // namespace Zorva
