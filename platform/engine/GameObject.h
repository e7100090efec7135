#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Zorva {

class Scene;
class Runtime;

// A node of a scene: a name, a layout rectangle, children and components. Owned by its parent,
// or by its scene when it is a root. Destroy takes effect at the end of the frame.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The path of names from the scene root, e.g. "Canvas/Header/Title".
    std::string Path() const;

    RectTransform& Transform() { return _transform; }
    const RectTransform& Transform() const { return _transform; }
    Rect RootRect() const;

    Scene& OwnerScene() const { return *_scene; }
    Runtime& GetRuntime() const;

    // Hierarchy.
    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    GameObject* Child(size_t index) const {
        return index < _children.size() ? _children[index].get() : nullptr;
    }
    GameObject& CreateChild(std::string name);
    // Moves this object under a new parent (null: a root of its scene), keeping its layout values.
    void SetParent(GameObject* parent);
    // Position among its siblings; the last one is drawn on top.
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // Finds a descendant by a path of names ("Header/Title"), or by name anywhere below with
    // FindDeep. Inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    GameObject* FindDeep(std::string_view name) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // Activation.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& ref = *c;
        Attach(std::move(c), typeid(T).name());
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued)
                return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : _children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy)
            return;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        for (auto& child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (auto* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Destroys this object, its children and their components at the end of the frame.
    void Destroy();
    bool IsDestroyPending() const { return _destroyQueued; }
    bool IsDestroyed() const { return !_token->Alive; }

    // Keeps this root object alive across single-mode scene loads.
    void KeepAcrossScenes();

    const LifeTokenPtr& LifeTokenOf() const { return _token; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Component;
    friend class SceneManager;
    friend class RectTransform;

    GameObject(std::string name, Scene& scene, GameObject* parent);
    void Attach(std::unique_ptr<Component> component, const char* typeName);
    // Recomputes active-in-hierarchy below this object and runs the lifecycle calls it implies.
    void RefreshActivation();
    void CollectActivationChanges(bool parentActive, std::vector<GameObject*>& becameActive,
                                  std::vector<GameObject*>& becameInactive);
    void SetSceneRecursive(Scene& scene);
    // Tell the components of this object (and of its parent) that its rectangle changed, or that
    // its children did; both advance the Revision.
    void NotifyRectChanged();
    void NotifyChildrenChanged();
    void NotifyParentOfChange();
    std::unique_ptr<GameObject> DetachFromOwner();

    std::string _name;
    RectTransform _transform{*this};
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    LifeTokenPtr _token = std::make_shared<LifeToken>();
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
};

} // namespace Zorva
