/*
 * Sizes and places children in a column or a row, with one measuring pass shared by both jobs.
 * ContentSize runs Measure without fitting, to report the room the children ask for. PlaceChildren
 * runs it again fitted to the real box, then walks the items in order, moving on by each one's
 * size plus the spacing. The setters report a change only when the value really differs.
 */
#include "platform/ui/StackLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"

#include <algorithm>

namespace Zorva {

namespace {

// Stands for no width limit when a row asks its children how wide they want to be.
constexpr float Unbounded = 1e9f;

} // namespace

void StackLayout::SetSpacing(float spacing) {
    if (_spacing != spacing) {
        _spacing = spacing;
        SettingChanged();
    }
}

void StackLayout::SetStretchChildren(bool stretch) {
    if (_stretch != stretch) {
        _stretch = stretch;
        SettingChanged();
    }
}

std::vector<StackLayout::Item> StackLayout::Measure(float across, float length, bool fit) const {
    const bool column = _axis == Axis::Vertical;
    std::vector<Item> items;
    for (GameObject* child : LaidOutChildren()) {
        Item item;
        item.Object = child;
        // A column knows each child's width first and measures its height there; a row measures
        // widths unbounded and heights at the widths it gives.
        LayoutSizes sizes = LayoutElement::SizesOf(*child, column ? across : Unbounded);
        if (column) {
            // Unstretched, a child keeps its preferred width but gets no more than the box: one
            // asking for 300 in a box of 200 gets 200.
            item.Across = _stretch ? across : std::min(sizes.Preferred.x, across);
            if (item.Across != sizes.Preferred.x)
                sizes = LayoutElement::SizesOf(*child, item.Across);
        }
        item.Min = column ? sizes.Min.y : sizes.Min.x;
        item.Preferred = column ? sizes.Preferred.y : sizes.Preferred.x;
        item.Flexible = column ? sizes.Flexible.y : sizes.Flexible.x;
        item.Size = item.Preferred;
        items.push_back(item);
    }
    if (fit && !items.empty()) {
        // There is one gap fewer than there are items. The check for an empty list matters, as
        // size() - 1 is unsigned and would wrap round to a huge number.
        float gaps = _spacing * float(items.size() - 1);
        float preferred = gaps, minimum = gaps, shares = 0;
        for (const Item& item : items) {
            preferred += item.Preferred;
            minimum += item.Min;
            shares += item.Flexible;
        }
        // With no spacing, minimums of 50 and 50, preferred sizes of 100 and 200 and a length of
        // 200, t is (200 - 100) / (300 - 100) = 0.5 and the sizes become 75 and 125. Below the
        // minimums t stops at 0 and the children overflow. Asking for preferred > minimum also
        // keeps the divisor above zero.
        if (preferred > length && preferred > minimum) {
            // Short of room: each gives up the same part of what it has above its minimum.
            float t = std::clamp((length - minimum) / (preferred - minimum), 0.0f, 1.0f);
            for (Item& item : items)
                item.Size = item.Min + (item.Preferred - item.Min) * t;
        } else if (preferred < length && shares > 0) {
            // Size already holds the preferred size, so the spare room is added to it: 90 spare
            // with shares of 1 and 2 adds 30 and 60, and a child with no share stays as it is.
            for (Item& item : items)
                item.Size += (length - preferred) * item.Flexible / shares;
        }
    }
    // A row can ask for heights only now, once fitting has settled each child's width.
    if (!column) {
        for (Item& item : items) {
            LayoutSizes sizes = LayoutElement::SizesOf(*item.Object, item.Size);
            item.Across = _stretch ? across : sizes.Preferred.y;
        }
    }
    return items;
}

Vector2 StackLayout::ContentSize(float maxWidth) const {
    const bool column = _axis == Axis::Vertical;
    std::vector<Item> items = Measure(column ? maxWidth : Unbounded, 0, false);
    float along = items.empty() ? 0 : _spacing * float(items.size() - 1), across = 0;
    for (const Item& item : items) {
        along += item.Preferred;
        if (column) {
            // A stretched child's width is the box's: what it asks for is what counts here.
            across = std::max(across, LayoutElement::SizesOf(*item.Object, maxWidth).Preferred.x);
        } else {
            across = std::max(across, LayoutElement::SizesOf(*item.Object, item.Size).Preferred.y);
        }
    }
    return column ? Vector2{across, along} : Vector2{along, across};
}

void StackLayout::PlaceChildren(Vector2 contentSize) {
    const bool column = _axis == Axis::Vertical;
    float length = column ? contentSize.y : contentSize.x;
    float across = column ? contentSize.x : contentSize.y;
    std::vector<Item> items = Measure(across, length, true);
    float used = items.empty() ? 0 : _spacing * float(items.size() - 1);
    for (const Item& item : items)
        used += item.Size;
    Alignment a = ChildAlignment();
    float alongShare = column ? VerticalShare(a) : HorizontalShare(a);
    float acrossShare = column ? HorizontalShare(a) : VerticalShare(a);
    // An overfull box starts at 0 and not at a negative place, so what does not fit runs over the
    // far end.
    float at = std::max(0.0f, length - used) * alongShare;
    for (const Item& item : items) {
        float offset = std::max(0.0f, across - item.Across) * acrossShare;
        if (column)
            Place(*item.Object, offset, at, {item.Across, item.Size});
        else
            Place(*item.Object, at, offset, {item.Size, item.Across});
        at += item.Size + _spacing;
    }
}

} // namespace Zorva
