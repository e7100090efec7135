#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Zorva {

enum class Axis { Horizontal, Vertical };

// Places its children one after the other along an axis (a column going down, a row going right),
// Spacing apart. Along the axis each child takes the size it asks for, and the room left over goes
// to the flexible ones in proportion to their shares; without any, the children sit together where
// ChildAlignment says. When the room is short, children shrink towards their minimum sizes. Across
// the axis each child fills the content box, unless children keep their own size (SetStretchChildren
// off), sitting then where ChildAlignment says.
class StackLayout : public LayoutGroup {
public:
    explicit StackLayout(Axis axis = Axis::Vertical) : _axis(axis) {}

    Axis GetAxis() const { return _axis; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool StretchesChildren() const { return _stretch; }
    void SetStretchChildren(bool stretch);

protected:
    void PlaceChildren(Vector2 contentSize) override;
    Vector2 ContentSize(float maxWidth) const override;

private:
    struct Item {
        GameObject* Object = nullptr;
        float Min = 0;
        float Preferred = 0;
        float Flexible = 0;
        float Size = 0;
        float Across = 0;
    };
    // The children's sizes along the axis (fitted into length when fit), and across it in a box
    // that wide (a column) or high (a row).
    std::vector<Item> Measure(float across, float length, bool fit) const;

    Axis _axis;
    float _spacing = 0;
    bool _stretch = true;
};

} // namespace Zorva
