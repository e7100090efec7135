/*
 * Turns load and unload requests into queued operations that Step works through one at a time, so
 * a caller holds the AsyncOperation before any scene changes. A load counts frames, builds a
 * staged scene that name lookups cannot see yet, then moves it into the loaded list and activates
 * it. Requests for unknown scenes skip the queue and come back already done and failed, without
 * raising Completed.
 */
#include "platform/engine/SceneManager.h"

#include "platform/base/Log.h"
#include "platform/base/SafeCall.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace Zorva {

SceneManager::SceneManager(Runtime& runtime) : _runtime(runtime) {
    // Kept outside _scenes, so a Single load, which destroys what is in that list, leaves it
    // alone.
    _persistent = std::make_unique<Scene>(runtime, "KeepAcrossScenes");
    _persistent->_live = true;
    // Objects made before any scene is loaded land in an empty first scene.
    auto first = std::make_unique<Scene>(runtime, "Untitled");
    first->_live = true;
    _active = first.get();
    _scenes.push_back(std::move(first));
}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    _builders[name] = std::move(builder);
}

// Additions are looked up when the scene is built, so Extend may come before Register. They
// accumulate, while registering a name again replaces its builder.
void SceneManager::Extend(const std::string& name, SceneBuilder addition) {
    _additions[name].push_back(std::move(addition));
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return _builders.contains(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        op->Failed = true;
        op->IsDone = true;
        return op;
    }
    _queue.push_back(Operation{Operation::Kind::Load, name, mode, op, 0, nullptr});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsLoaded(name)) {
        op->Failed = true;
        op->IsDone = true;
        return op;
    }
    _queue.push_back(Operation{Operation::Kind::Unload, name, LoadSceneMode::Additive, op, 0, nullptr});
    return op;
}

bool SceneManager::IsLoaded(const std::string& name) const {
    return GetSceneByName(name) != nullptr;
}

// Nothing stops a scene from being loaded additively twice; the copy loaded first is then the one
// found.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : _scenes) {
        if (s->Name() == name)
            return s.get();
    }
    return nullptr;
}

bool SceneManager::SetActiveScene(const std::string& name) {
    Scene* s = GetSceneByName(name);
    if (!s)
        return false;
    _active = s;
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes)
        out.push_back(s.get());
    return out;
}

GameObject* SceneManager::Find(std::string_view pathOrName) const {
    for (auto& s : _scenes) {
        if (auto* o = s->Find(pathOrName))
            return o;
    }
    return _persistent->Find(pathOrName);
}

void SceneManager::Step() {
    // Operations run one after another; each takes at least one frame.
    if (_queue.empty())
        return;
    Operation& op = _queue.front();
    if (op.Type == Operation::Kind::Unload) {
        // An earlier Single load in the queue may have destroyed the scene since the request was
        // accepted. The lookup then gives null, DestroyScene does nothing and the operation still
        // finishes.
        DestroyScene(GetSceneByName(op.Name));
        Finish(op);
        _queue.pop_front();
        return;
    }
    if (op.FramesDone < LoadFrames) {
        // With LoadFrames at 3, progress goes 0.3, 0.6, then 0.9 as the scene is built; activation
        // comes in the fourth call at the earliest. Staged is created only here, so LoadFrames
        // must be at least 1.
        ++op.FramesDone;
        if (op.FramesDone == LoadFrames) {
            op.Staged = std::make_unique<Scene>(_runtime, op.Name);
            auto& builder = _builders[op.Name];
            SafeCall("Building scene " + op.Name, [&] { builder(*op.Staged); });
            if (auto additions = _additions.find(op.Name); additions != _additions.end()) {
                for (auto& addition : additions->second)
                    SafeCall([&] { return "Adding to scene " + op.Name; }, [&] { addition(*op.Staged); });
            }
            op.Op->Progress = 0.9f;
        } else {
            op.Op->Progress = 0.9f * float(op.FramesDone) / float(LoadFrames);
        }
        return;
    }
    // A load held back here stays at the front, so the operations queued behind it wait too.
    if (!op.Op->AllowSceneActivation)
        return;
    Activate(op);
    // Completed handlers run while op still refers to the front of the queue, hence the pop
    // afterwards. They may queue another load, because push_back on a deque keeps references to
    // its elements valid.
    Finish(op);
    _queue.pop_front();
}

void SceneManager::Activate(Operation& op) {
    if (op.Mode == LoadSceneMode::Single) {
        // DestroyScene erases from _scenes, which would invalidate a loop running over it
        // directly, so the pointers are copied first.
        std::vector<Scene*> old;
        for (auto& s : _scenes)
            old.push_back(s.get());
        for (auto* s : old)
            DestroyScene(s);
    }
    // Taken before the move, which leaves op.Staged null.
    Scene* scene = op.Staged.get();
    _scenes.push_back(std::move(op.Staged));
    if (op.Mode == LoadSceneMode::Single || !_active)
        _active = scene;
    // Every object of the scene exists; now it comes alive: Awake for all, then OnEnable for all.
    scene->_live = true;
    std::vector<GameObject*> on, off;
    for (auto& root : scene->_roots)
        root->CollectActivationChanges(true, on, off);
    _runtime.ActivateObjects(on);
}

void SceneManager::Finish(Operation& op) {
    // Set before the event is raised, so that handlers see a finished operation.
    op.Op->Progress = 1;
    op.Op->IsDone = true;
    op.Op->Completed.Raise();
}

void SceneManager::DestroyScene(Scene* scene) {
    if (!scene)
        return;
    // Roots in reverse order, each with its whole subtree.
    while (!scene->_roots.empty())
        _runtime.DestroyImmediate(*scene->_roots.back());
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == scene; });
    if (it == _scenes.end())
        return;
    // Holds the scene until the function returns, so it is freed only after _active has moved on
    // to the earliest loaded scene left, or to null.
    auto owned = std::move(*it);
    _scenes.erase(it);
    if (_active == scene)
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
}

void SceneManager::UnloadAll() {
    while (!_scenes.empty())
        DestroyScene(_scenes.back().get());
    if (_persistent) {
        while (!_persistent->_roots.empty())
            _runtime.DestroyImmediate(*_persistent->_roots.back());
    }
    // Operations still pending are dropped without Finish, so their Completed is not raised here.
    _queue.clear();
}

} // namespace Zorva
