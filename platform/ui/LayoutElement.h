#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Zorva {

class GameObject;

// What a child asks of the layout container that places it, per axis: the size it cannot go below,
// the size it would like, and its share of any room left over (0: none).
struct LayoutSizes {
    Vector2 Min;
    Vector2 Preferred;
    Vector2 Flexible;
};

// Sets what its object asks of the container it sits in. A value left unset (negative) comes from
// the object's content: a text's measured size or a container's content, and otherwise the size
// the object has. A minimum is also the least it asks for (a text that needs more takes more). An
// object with neither content nor an element keeps its size and is only placed.
class LayoutElement : public Component {
public:
    static constexpr float Unset = -1;

    float MinWidth() const { return _min.x; }
    float MinHeight() const { return _min.y; }
    float PreferredWidth() const { return _preferred.x; }
    float PreferredHeight() const { return _preferred.y; }
    float FlexibleWidth() const { return _flexible.x; }
    float FlexibleHeight() const { return _flexible.y; }
    bool IgnoresLayout() const { return _ignoreLayout; }

    void SetMinWidth(float width);
    void SetMinHeight(float height);
    void SetPreferredWidth(float width);
    void SetPreferredHeight(float height);
    void SetPreferredSize(Vector2 size);
    void SetFlexibleWidth(float share);
    void SetFlexibleHeight(float share);
    // Left where it is by the container (a background, an overlay) and not counted in its content.
    void SetIgnoreLayout(bool ignore);
    // Keeps its room in the container while hidden (a slot for a message that comes and goes), so
    // that what follows it does not move.
    bool KeepsRoomWhenHidden() const { return _keepRoom; }
    void SetKeepRoomWhenHidden(bool keep);

    // What the object asks of a container at most maxWidth wide, and whether the container sizes it
    // (true) or only places it at its own size (false).
    static LayoutSizes SizesOf(const GameObject& object, float maxWidth, bool* sized = nullptr);
    // Whether a container places the object: not on its way out nor ignoring layout, and shown or
    // keeping its room.
    static bool IsLaidOut(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    Vector2 _min{Unset, Unset};
    Vector2 _preferred{Unset, Unset};
    Vector2 _flexible{Unset, Unset};
    bool _ignoreLayout = false;
    bool _keepRoom = false;
};

} // namespace Zorva
