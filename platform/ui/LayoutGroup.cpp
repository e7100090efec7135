/*
 * Keeps a registry of the live containers and runs the pass that lays out the marked ones. Changes
 * only mark: Queue sets the container's own flag and the shared g_anyDirty, and
 * InvalidateContainerOf carries the mark up through the enclosing containers. UpdateAll, handed to
 * RectTransform by the constructor, sorts the marked ones by depth and calls Apply, which fits the
 * container to its content if asked and has the subclass place the children. Rounds repeat because
 * one layout can change a size another depends on.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/base/Log.h"
#include "platform/ui/LayoutElement.h"

#include <algorithm>

namespace Zorva {

namespace {

bool g_anyDirty = false;
bool g_running = false;
uint64_t g_checkedSizes = 0;

// Parents before children; a pass that keeps changing stops after this many rounds.
constexpr int MaximumRounds = 16;

} // namespace

// A local static is built at first use, so a container constructed during static initialization
// still finds it.
std::vector<LayoutGroup*>& LayoutGroup::Registry() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

LayoutGroup::LayoutGroup() {
    Registry().push_back(this);
    g_anyDirty = true;
    RectTransform::SetLayoutPass(&LayoutGroup::UpdateAll);
}

LayoutGroup::~LayoutGroup() {
    std::erase(Registry(), this);
}

void LayoutGroup::SetPadding(Padding padding) {
    if (_padding != padding) {
        _padding = padding;
        SettingChanged();
    }
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    if (_childAlignment != alignment) {
        _childAlignment = alignment;
        SettingChanged();
    }
}

void LayoutGroup::SetFitContent(bool width, bool height) {
    if (_fitWidth != width || _fitHeight != height) {
        _fitWidth = width;
        _fitHeight = height;
        SettingChanged();
    }
}

// The padding comes off before measuring and goes back on after: with 300 to fill and 10 left and
// right, the children are measured at 280.
Vector2 LayoutGroup::PreferredSize(float maxWidth) const {
    float horizontal = _padding.Left + _padding.Right;
    Vector2 content = ContentSize(std::max(0.0f, maxWidth - horizontal));
    return {content.x + horizontal, content.y + _padding.Top + _padding.Bottom};
}

void LayoutGroup::Queue() {
    _dirty = true;
    g_anyDirty = true;
}

// Changes reported while this container is placing its own children are dropped, or each layout
// could ask for another.
void LayoutGroup::InvalidateLayout() {
    if (_applying)
        return;
    Queue();
    // Its content is its container's content too.
    InvalidateContainerOf(Owner());
}

void LayoutGroup::InvalidateContainerOf(const GameObject& object) {
    const GameObject* child = &object;
    while (const GameObject* parent = child->Parent()) {
        auto* group = parent->GetComponent<LayoutGroup>();
        // The climb ends where the chain of containers does, or at a child its container does not
        // place, since that child's size counts for nothing there.
        if (!group || group->_applying || !LayoutElement::IsLaidOut(*child))
            return;
        group->Queue();
        child = parent;
    }
}

void LayoutGroup::InvalidateAll() {
    for (LayoutGroup* group : Registry())
        group->Queue();
}

void LayoutGroup::OnEnable() {
    Queue();
}

void LayoutGroup::OnTransformChildrenChanged() {
    InvalidateLayout();
}

int LayoutGroup::Depth() const {
    int depth = 0;
    for (const GameObject* o = Owner().Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

std::vector<GameObject*> LayoutGroup::LaidOutChildren() const {
    std::vector<GameObject*> children;
    for (const auto& child : Owner().Children()) {
        if (LayoutElement::IsLaidOut(*child))
            children.push_back(child.get());
    }
    return children;
}

void LayoutGroup::Place(GameObject& child, float x, float y, Vector2 size) {
    RectTransform& t = child.Transform();
    Vector2 pivot = t.Pivot();
    // The anchors sit at the parent's upper-left corner and y points up, so distances down turn
    // negative. A 100 by 40 child at 0, 0 with a centred pivot and padding of 10 gets position
    // (60, -30).
    Vector2 position{_padding.Left + x + pivot.x * size.x, -(_padding.Top + y + (1 - pivot.y) * size.y)};
    t.Set({0, 1}, {0, 1}, pivot, position, size);
}

void LayoutGroup::Apply() {
    _applying = true;
    RectTransform& t = Transform();
    // Where no container places it, a container that fits its content takes that size.
    GameObject* parent = Owner().Parent();
    bool placedByParent = parent && parent->GetComponent<LayoutGroup>() && LayoutElement::IsLaidOut(Owner());
    if ((_fitWidth || _fitHeight) && !placedByParent) {
        Vector2 size = t.PlacedRect().Size();
        Vector2 wanted = PreferredSize(_fitWidth ? 1e9f : size.x);
        // The difference is added to the delta instead of replacing it, which also holds for
        // stretched anchors: 200 wide, 260 wanted and a delta of -20 gives 40.
        Vector2 delta = t.SizeDelta();
        if (_fitWidth)
            delta.x += wanted.x - size.x;
        if (_fitHeight)
            delta.y += wanted.y - size.y;
        t.SetSizeDelta(delta);
    }
    Vector2 size = t.PlacedRect().Size();
    PlaceChildren({std::max(0.0f, size.x - _padding.Left - _padding.Right),
                   std::max(0.0f, size.y - _padding.Top - _padding.Bottom)});
    _laidOutSize = size;
    _applying = false;
}

void LayoutGroup::UpdateAll() {
    if (g_running)
        return;
    g_running = true;
    int round = 0;
    for (; round < MaximumRounds; ++round) {
        // A rectangle that changed size may be a container's, or one a container is stretched in.
        if (RectTransform::SizeRevision() != g_checkedSizes) {
            g_checkedSizes = RectTransform::SizeRevision();
            for (LayoutGroup* group : Registry()) {
                if (!group->_dirty && group->Transform().PlacedRect().Size() != group->_laidOutSize)
                    group->Queue();
            }
        }
        if (!g_anyDirty)
            break;
        // Cleared before the layouts run, so anything they queue starts another round.
        g_anyDirty = false;
        std::vector<std::pair<int, LayoutGroup*>> dirty;
        for (LayoutGroup* group : Registry()) {
            if (group->_dirty)
                dirty.emplace_back(group->Depth(), group);
        }
        std::stable_sort(dirty.begin(), dirty.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [depth, group] : dirty) {
            // Laying out a parent may have removed a child container.
            auto& all = Registry();
            // The registry is searched first because the pointer may be dangling; only when it is
            // found there is _dirty read.
            if (std::find(all.begin(), all.end(), group) == all.end() || !group->_dirty)
                continue;
            group->_dirty = false;
            group->Apply();
        }
    }
    if (round == MaximumRounds) {
        Log::Warning("Layout did not settle after " + std::to_string(round) + " rounds");
        // Dropping the request and accepting the present sizes keeps the next call from starting
        // the same rounds again. Containers still marked wait until something is queued again.
        g_anyDirty = false;
        g_checkedSizes = RectTransform::SizeRevision();
    }
    g_running = false;
}

} // namespace Zorva
