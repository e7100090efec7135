/*
 * Keeps a scene's root objects and looks them up by path or name. A new root is stored in the
 * scene before its activation is refreshed, and lookups take the first match in stored order.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Runtime.h"

namespace Zorva {

Scene::Scene(Runtime& runtime, std::string name) : _runtime(runtime), _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateRoot(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this, nullptr));
    GameObject& ref = *object;
    _roots.push_back(std::move(object));
    ref.RefreshActivation();
    return ref;
}

GameObject* Scene::Find(std::string_view pathOrName) const {
    // For "Canvas/Title" head is "Canvas" and that root searches for "Title"; without a slash head
    // is the whole text.
    auto slash = pathOrName.find('/');
    auto head = pathOrName.substr(0, slash);
    for (auto& root : _roots) {
        if (root->Name() != head || root->IsDestroyPending())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (auto* found = root->Find(pathOrName.substr(slash + 1)))
            return found;
    }
    if (slash != std::string_view::npos)
        return nullptr;
    // Only a bare name reaches this deeper search.
    for (auto& root : _roots) {
        if (auto* found = root->FindDeep(pathOrName))
            return found;
    }
    return nullptr;
}

} // namespace Zorva
