#pragma once

#include "game/view/BlockView.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Zorva {
class GameObject;
}

namespace Kolvar {

// A fixed set of block views made up front under one parent and shown as needed, so a redraw
// creates and destroys nothing.
class BlockViewPool {
public:
    // Makes one block view under the given parent.
    using Template = std::function<BlockView&(Zorva::GameObject& parent)>;

    // Makes size hidden views with the template under parent.
    BlockViewPool(const Template& blockTemplate, int size, Zorva::GameObject& parent);
    BlockViewPool(const BlockViewPool&) = delete;
    BlockViewPool& operator=(const BlockViewPool&) = delete;

    // The first view not handed out since the last DeactivateAll or ReleaseAll, now shown and
    // without overlay; null when all are in use.
    BlockView* GetAndActivate();
    void DeactivateAll();
    // For a redraw: every view may be handed out again, but stays shown until DeactivateUnused, so
    // views that are shown again are not hidden and re-shown in between.
    void ReleaseAll() { nextView = 0; }
    // Hides the views not handed out since the last ReleaseAll.
    void DeactivateUnused();
    // Destroys the views it made (they go with their parent otherwise).
    void DestroyAll();

    std::size_t Size() const { return views.size(); }
    std::size_t ActiveCount() const;
    BlockView* At(std::size_t index) const { return index < views.size() ? views[index].Get() : nullptr; }

private:
    std::vector<Zorva::Ref<BlockView>> views;
    // Views before this index are handed out.
    std::size_t nextView = 0;
};

} // namespace Kolvar
