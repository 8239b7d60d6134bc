#pragma once
// Scenes by name, loaded asynchronously over frames. Objects marked to survive scene loads live in
// a scene of their own that is never unloaded.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace wf {

class Scene;
class GameObject;
class Component;

// Progress of an asynchronous scene load; isDone once the new scene is active.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    std::function<void()> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    static SceneManager& Current();

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Scenes in lookup order: the persistent one first.
    std::array<Scene*, 2> loadedScenes() const { return {persistent_, active_}; }

    // A scene named here is built by code; otherwise "Scenes/<name>" is read as a template list.
    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;
    // Starts loading; the old scene is unloaded and the new one built over the next frames.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once: the program's first scene, built before the first frame so that the window
    // does not stay empty for the two frames an asynchronous load takes.
    void LoadScene(const std::string& name);
    // Replaces the active scene at once with an empty one of this name (tests and tools).
    Scene& CreateScene(const std::string& name);

    int AddSceneLoadedListener(LoadedListener listener);
    void RemoveSceneLoadedListener(int id);

    // Deferred destruction.
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void MoveToPersistent(GameObject* object);

    // Engine side, at the end of each frame.
    void FlushDestroys();
    void ProcessLoads();
    void UnloadAll();

private:
    void BuildScene(Scene& scene, const std::string& name);
    // Replaces the active scene with the built one and tells the listeners.
    void Activate(const std::string& name, AsyncOperation& op);
    std::unique_ptr<Scene> persistentOwned_;
    Scene* persistent_ = nullptr;
    std::unique_ptr<Scene> activeOwned_;
    Scene* active_ = nullptr;
    std::map<std::string, Builder> builders_;
    std::map<int, LoadedListener> listeners_;
    int nextListener_ = 1;
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int stage = 0;
    };
    std::vector<PendingLoad> loads_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
};

}  // namespace wf
