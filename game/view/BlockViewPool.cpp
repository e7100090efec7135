/*
 * Hands out prebuilt block views in order by advancing one index. A redraw resets the index, takes
 * the views it needs and then hides the rest.
 */
#include "game/view/BlockViewPool.h"

#include "platform/engine/GameObject.h"

namespace Kolvar {

BlockViewPool::BlockViewPool(const Template& blockTemplate, int size, Zorva::GameObject& parent) {
    // Without a template or a positive size the pool stays empty, and GetAndActivate returns null.
    if (!blockTemplate || size <= 0)
        return;
    views.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        BlockView& view = blockTemplate(parent);
        view.Owner().SetActive(false);
        views.emplace_back(&view);
    }
}

void BlockViewPool::DestroyAll() {
    for (auto& view : views) {
        if (BlockView* v = view.Get())
            v->Owner().Destroy();
    }
    views.clear();
    nextView = 0;
}

BlockView* BlockViewPool::GetAndActivate() {
    while (nextView < views.size()) {
        // The index moves on before the check, so a view destroyed elsewhere is skipped.
        BlockView* view = views[nextView++].Get();
        if (!view)
            continue;
        if (!view->Owner().ActiveSelf())
            view->Owner().SetActive(true);
        // A reused view may still carry the overlay of its previous use.
        view->SetOverlay(nullptr);
        return view;
    }
    return nullptr;
}

void BlockViewPool::DeactivateAll() {
    // With the index at 0, every view counts as unused and gets hidden.
    nextView = 0;
    DeactivateUnused();
}

void BlockViewPool::DeactivateUnused() {
    for (std::size_t i = nextView; i < views.size(); ++i) {
        if (BlockView* view = views[i].Get(); view && view->Owner().ActiveSelf())
            view->Owner().SetActive(false);
    }
}

std::size_t BlockViewPool::ActiveCount() const {
    std::size_t count = 0;
    for (const auto& view : views) {
        if (const BlockView* v = view.Get(); v && v->Owner().ActiveSelf())
            ++count;
    }
    return count;
}

} // namespace Kolvar
