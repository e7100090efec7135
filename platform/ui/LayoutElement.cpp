/*
 * Works out what an object asks of the layout container it sits in, and tells that container when
 * the answer may have changed. Setters compare first and go through Changed(), which only marks
 * containers; the sizes are read later, when a layout calls IsLaidOut and SizesOf. SizesOf starts
 * from the object's content, or its own rectangle when it has none, then lays the element's set
 * values over that. A disabled element counts as absent in both.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutSource.h"

namespace Zorva {

namespace {

// Zero counts as set and overwrites the content's value; any negative number, not just Unset,
// leaves it alone.
void Apply(float set, float& into) {
    if (set >= 0)
        into = set;
}

} // namespace

void LayoutElement::SetMinWidth(float width) {
    if (_min.x != width) {
        _min.x = width;
        Changed();
    }
}

void LayoutElement::SetMinHeight(float height) {
    if (_min.y != height) {
        _min.y = height;
        Changed();
    }
}

void LayoutElement::SetPreferredWidth(float width) {
    if (_preferred.x != width) {
        _preferred.x = width;
        Changed();
    }
}

void LayoutElement::SetPreferredHeight(float height) {
    if (_preferred.y != height) {
        _preferred.y = height;
        Changed();
    }
}

void LayoutElement::SetPreferredSize(Vector2 size) {
    if (_preferred != size) {
        _preferred = size;
        Changed();
    }
}

void LayoutElement::SetFlexibleWidth(float share) {
    if (_flexible.x != share) {
        _flexible.x = share;
        Changed();
    }
}

void LayoutElement::SetFlexibleHeight(float share) {
    if (_flexible.y != share) {
        _flexible.y = share;
        Changed();
    }
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (_ignoreLayout != ignore) {
        _ignoreLayout = ignore;
        Changed();
    }
}

void LayoutElement::OnEnable() {
    Changed();
}

// Sizes and placement skip a disabled element, so switching one off changes the answer just as a
// setter does.
void LayoutElement::OnDisable() {
    Changed();
}

void LayoutElement::Changed() {
    LayoutGroup::InvalidateContainerOf(Owner());
}

void LayoutElement::SetKeepRoomWhenHidden(bool keep) {
    if (_keepRoom != keep) {
        _keepRoom = keep;
        Changed();
    }
}

bool LayoutElement::IsLaidOut(const GameObject& object) {
    if (object.IsDestroyPending())
        return false;
    auto* element = object.GetComponent<LayoutElement>();
    if (element && !element->Enabled())
        element = nullptr;
    if (element && element->_ignoreLayout)
        return false;
    // A hidden object is placed only when an enabled element keeps its room; without an element it
    // takes none.
    return object.ActiveSelf() || (element && element->_keepRoom);
}

LayoutSizes LayoutElement::SizesOf(const GameObject& object, float maxWidth, bool* sized) {
    LayoutSizes sizes;
    bool controlled = false;
    const ILayoutSource* source = nullptr;
    // The first enabled source in component order decides; later ones are not consulted.
    for (const auto& c : object.Components()) {
        if (auto* s = dynamic_cast<const ILayoutSource*>(c.get()); s && c->Enabled()) {
            source = s;
            break;
        }
    }
    auto* element = object.GetComponent<LayoutElement>();
    if (element && !element->Enabled())
        element = nullptr;
    // A width the element fixes is the width the content is measured at.
    float width =
        element && element->_preferred.x >= 0 ? std::min(element->_preferred.x, maxWidth) : maxWidth;
    // Content gives no separate minimum, so both start equal. With a preferred width of 200 and
    // maxWidth 300, the content is measured at 200, so a text's height is its height wrapped
    // there.
    if (source) {
        sizes.Preferred = source->PreferredSize(width);
        sizes.Min = sizes.Preferred;
        controlled = true;
    } else {
        const RectTransform& t = object.Transform();
        Vector2 size = t.SizeDelta();
        // Stretched along an axis, the object's size there is its parent's share plus the delta.
        if (const GameObject* parent = object.Parent()) {
            // With anchors 0 to 1 across a parent 400 wide and a delta of -20, the width is 400 -
            // 20 = 380; with equal anchors the parent's share is 0 and the delta alone remains.
            Vector2 parentSize = parent->Transform().PlacedRect().Size();
            size = size + (t.AnchorMax() - t.AnchorMin()) * parentSize;
        }
        sizes.Preferred = sizes.Min = size;
    }
    if (element) {
        controlled = true;
        Apply(element->_preferred.x, sizes.Preferred.x);
        Apply(element->_preferred.y, sizes.Preferred.y);
        // Without a minimum of its own, an element does not go below what it would like; with one,
        // it asks for at least that.
        sizes.Min = sizes.Preferred;
        // A preferred width of 100 with a minimum of 150 ends as 150 for both; with a minimum of
        // 50 it stays 100 and may shrink to 50.
        Apply(element->_min.x, sizes.Min.x);
        Apply(element->_min.y, sizes.Min.y);
        sizes.Preferred.x = std::max(sizes.Preferred.x, sizes.Min.x);
        sizes.Preferred.y = std::max(sizes.Preferred.y, sizes.Min.y);
        Apply(element->_flexible.x, sizes.Flexible.x);
        Apply(element->_flexible.y, sizes.Flexible.y);
    }
    sizes.Min.x = std::min(sizes.Min.x, sizes.Preferred.x);
    sizes.Min.y = std::min(sizes.Min.y, sizes.Preferred.y);
    if (sized)
        *sized = controlled;
    return sizes;
}

} // namespace Zorva
