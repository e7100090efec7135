#pragma once

#include "platform/base/Event.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorva {

class Runtime;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Progress of a scene load or unload. Progress climbs over several frames to 0.9 and waits there
// while AllowSceneActivation is false; activation brings it to 1 and IsDone.
class AsyncOperation {
public:
    float Progress = 0;
    bool IsDone = false;
    bool AllowSceneActivation = true;
    bool Failed = false;
    Event<> Completed;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    // Runs after the scene's own builder each time the scene is built, in the order added: what a
    // part that does not own the scene adds to it (a button of its own on another part's screen).
    void Extend(const std::string& name, SceneBuilder addition);
    bool IsRegistered(const std::string& name) const;

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Loads with activation allowed; the scene is live a few frames later.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        LoadSceneAsync(name, mode);
    }
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    bool IsLoaded(const std::string& name) const;
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetActiveScene() const { return _active; }
    bool SetActiveScene(const std::string& name);
    // Loaded scenes in load order, without the scene of objects kept across loads.
    std::vector<Scene*> LoadedScenes() const;
    Scene& PersistentScene() { return *_persistent; }
    // Finds an object in every loaded scene (persistent one included) by path or name.
    class GameObject* Find(std::string_view pathOrName) const;

    // Frames a load takes to reach 0.9 (the builder runs in the last of them).
    int LoadFrames = 3;

    // Advances the pending operations; called once per frame by the runtime.
    void Step();
    // Destroys every scene at once (runtime shutdown).
    void UnloadAll();

private:
    struct Operation {
        enum class Kind { Load, Unload } Type;
        std::string Name;
        LoadSceneMode Mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> Op;
        int FramesDone = 0;
        std::unique_ptr<Scene> Staged;
    };
    void Finish(Operation& op);
    void Activate(Operation& op);
    void DestroyScene(Scene* scene);

    Runtime& _runtime;
    std::map<std::string, SceneBuilder> _builders;
    std::map<std::string, std::vector<SceneBuilder>> _additions;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::deque<Operation> _queue;
};

} // namespace Zorva
