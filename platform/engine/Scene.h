#pragma once

#include "platform/engine/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorva {

class Runtime;

// A loaded scene: a named set of root objects. Its objects get their lifecycle calls only once the
// scene is live (activated); while a builder fills it, nothing runs.
class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Runtime& GetRuntime() const { return _runtime; }
    bool IsLive() const { return _live; }

    GameObject& CreateRoot(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    // Finds an object by its path from a root ("Canvas/Header/Title") or, failing that, by name
    // anywhere in the scene.
    GameObject* Find(std::string_view pathOrName) const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;

    Runtime& _runtime;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _live = false;
};

} // namespace Zorva
