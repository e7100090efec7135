/*
 * Maintains the tree of game objects and keeps each node's active state in step with it. A node is
 * owned by its parent's child list or by its scene's root list, so moving it means taking the
 * unique_ptr out of one list and putting it in another. Creating, moving and switching nodes go
 * through RefreshActivation, which settles the flags and then lets the runtime act on them. The
 * Notify methods then tell components and advance the Revision. Component code can run during
 * these calls and change the tree again, so the order of steps matters.
 */
#include "platform/engine/GameObject.h"

#include "platform/base/SafeCall.h"
#include "platform/engine/Revision.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace Zorva {

GameObject::GameObject(std::string name, Scene& scene, GameObject* parent)
    : _name(std::move(name)), _scene(&scene), _parent(parent) {}

GameObject::~GameObject() {
    _token->Alive = false;
}

Runtime& GameObject::GetRuntime() const {
    return _scene->GetRuntime();
}

Rect GameObject::RootRect() const {
    auto size = GetRuntime().ReferenceResolution;
    return {0, 0, size.x, size.y};
}

std::string GameObject::Path() const {
    std::string path = _name;
    // Walks up and puts each ancestor in front, so the root's name ends up first.
    for (auto* p = _parent; p; p = p->_parent)
        path = p->_name + "/" + path;
    return path;
}

GameObject& GameObject::CreateChild(std::string name) {
    // The constructor is private, which rules out make_unique.
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), *_scene, this));
    GameObject& ref = *child;
    _children.push_back(std::move(child));
    // A new object starts inactive in the hierarchy; this switches it on when the parent is
    // active, before the parent's components hear of the child.
    ref.RefreshActivation();
    NotifyChildrenChanged();
    return ref;
}

// Hands ownership to the caller, who must put the object into another list or it is destroyed.
// _parent and _scene still hold their old values afterwards. Null means the object was not in the
// list it should be in.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    if (it == siblings.end())
        return nullptr;
    auto self = std::move(*it);
    siblings.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* parent) {
    // Moving an object below itself or a descendant would make a cycle that nothing outside owns,
    // so such a call is ignored.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this)))
        return;
    auto self = DetachFromOwner();
    if (!self)
        return;
    // Called while _parent is still the old parent, which by now no longer has this object among
    // its children. The second call below reaches the new parent.
    NotifyParentOfChange();
    _parent = parent;
    if (parent) {
        // The whole subtree changes scene before activation is refreshed, because the refresh asks
        // each node's scene whether it is live.
        if (parent->_scene != _scene)
            SetSceneRecursive(*parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        // A null parent makes it a root of the scene it is already in, placed last.
        _scene->_roots.push_back(std::move(self));
    }
    RefreshActivation();
    NotifyParentOfChange();
}

void GameObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& c : _children)
        c->SetSceneRecursive(scene);
}

size_t GameObject::SiblingIndex() const {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    // Also the answer when the object is not in the list, so 0 does not prove that it is the
    // first.
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    size_t from = SiblingIndex();
    // Too large an index means the last place.
    index = std::min(index, siblings.size() - 1);
    if (from == index)
        return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + long(from));
    // The index is the final position, counted after the removal: with A B C D, moving A to 2
    // leaves B C D and then gives B C A D.
    siblings.insert(siblings.begin() + long(index), std::move(self));
    NotifyParentOfChange();
}

void GameObject::SetAsLastSibling() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    SetSiblingIndex(siblings.size() - 1);
}

// Takes one name per round: "Header/Title" looks for Header among the children, then for Title
// below it. The first child with the name is followed without trying later ones of the same name.
// An empty path returns this object, and objects waiting to be destroyed are skipped.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        auto slash = path.find('/');
        auto head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto& c : node->_children) {
            if (c->_name == head && !c->_destroyQueued) {
                next = c.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    // Breadth first, so the shallowest match wins.
    std::vector<const GameObject*> level{this};
    while (!level.empty()) {
        std::vector<const GameObject*> next;
        for (auto* o : level) {
            for (auto& c : o->_children) {
                if (c->_destroyQueued)
                    continue;
                if (c->_name == name)
                    return c.get();
                next.push_back(c.get());
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (auto* p = _parent; p; p = p->_parent) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActivation();
    NotifyParentOfChange();
}

// Only updates flags and collects the objects whose state changed, parents before their children;
// no component code runs during the walk. An object is active when its parent is, its own flag is
// set, its scene is live and it is not destroyed. With an inactive parent, a child whose own flag
// is set still counts as inactive.
void GameObject::CollectActivationChanges(bool parentActive, std::vector<GameObject*>& becameActive,
                                          std::vector<GameObject*>& becameInactive) {
    bool now = parentActive && _activeSelf && _scene->IsLive() && _token->Alive;
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        (now ? becameActive : becameInactive).push_back(this);
    }
    for (auto& c : _children)
        c->CollectActivationChanges(now, becameActive, becameInactive);
}

// The flags of the whole subtree are final before the first lifecycle call, so a component that
// asks about another object gets the new state. Objects going inactive are handled before those
// becoming active.
void GameObject::RefreshActivation() {
    std::vector<GameObject*> on, off;
    // A root has no parent to hold it back; whether its scene is live is checked during the walk.
    bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    CollectActivationChanges(parentActive, on, off);
    auto& runtime = GetRuntime();
    if (!off.empty())
        runtime.DeactivateObjects(off);
    if (!on.empty())
        runtime.ActivateObjects(on);
}

// On an inactive object the component is only stored, and gets no lifecycle call here. It is in
// the list before Awake, so GetComponent can already find it then. The reference stays valid if
// Awake adds more components, since the list holds pointers.
void GameObject::Attach(std::unique_ptr<Component> component, const char* typeName) {
    Component& c = *component;
    c._gameObject = this;
    c._typeName = typeName;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) {
        auto& runtime = GetRuntime();
        runtime.AwakeComponent(c);
        // Asked again because Awake may have deactivated the object, or disabled or destroyed the
        // component.
        if (_activeInHierarchy && c._enabled && !c._destroyQueued)
            runtime.EnableComponent(c);
    }
}

// Only marks and queues the object; it stays in the tree for now, but Find, FindDeep and a second
// Destroy already treat it as gone.
void GameObject::Destroy() {
    if (_destroyQueued || !_token->Alive)
        return;
    _destroyQueued = true;
    GetRuntime().QueueDestroy(*this);
    NotifyParentOfChange();
}

void GameObject::KeepAcrossScenes() {
    auto& persistent = GetRuntime().Scenes().PersistentScene();
    // Works for roots only; a child, or an object already in the persistent scene, is left where
    // it is.
    if (_parent || _scene == &persistent)
        return;
    auto self = DetachFromOwner();
    // Runs after the detach, because DetachFromOwner looks in the root list of the scene that
    // _scene names.
    SetSceneRecursive(persistent);
    persistent._roots.push_back(std::move(self));
    Revision::Advance();
}

void GameObject::NotifyRectChanged() {
    Revision::Advance();
    // By index: a component may add components while it hears the change.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!_components[i]->_destroyQueued)
            _components[i]->OnRectTransformChanged();
    }
    // A new rectangle counts for the parent as a change among its children. It goes one level up,
    // not on to the grandparent.
    if (_parent)
        _parent->NotifyChildrenChanged();
}

void GameObject::NotifyChildrenChanged() {
    Revision::Advance();
    // By index, since a component may add others during the call, which would invalidate an
    // iterator.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (!_components[i]->_destroyQueued)
            _components[i]->OnTransformChildrenChanged();
    }
}

// A root has no parent to tell, but the Revision must still advance so that the change is noticed.
void GameObject::NotifyParentOfChange() {
    if (_parent)
        _parent->NotifyChildrenChanged();
    else
        Revision::Advance();
}

} // namespace Zorva
