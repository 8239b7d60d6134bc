/*
 * Holds two scenes, the active one and a persistent one that outlives scene changes, and defers
 * work that is unwelcome in mid-frame. Destroy requests collect in queues that FlushDestroys
 * empties; asynchronous loads wait for ProcessLoads. Both kinds of load end in Activate, which
 * replaces the active scene, fills it and then tells the listeners.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"

namespace wf {
namespace {
SceneManager* g_current = nullptr;
}

SceneManager::SceneManager() {
    persistentOwned_ = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent_ = persistentOwned_.get();
    activeOwned_ = std::make_unique<Scene>("Untitled");
    active_ = activeOwned_.get();
    // The newest manager becomes the current one. Both scenes already exist, so active_ and
    // persistent_ can be used from the start.
    g_current = this;
}

SceneManager::~SceneManager() {
    if (g_current == this) g_current = nullptr;
}

// Not called by the destructor. The active scene goes first, so its destroy callbacks can still
// use persistent objects.
void SceneManager::UnloadAll() {
    if (active_) active_->DestroyAll();
    if (persistent_) persistent_->DestroyAll();
}

SceneManager& SceneManager::Current() { return *g_current; }

void SceneManager::RegisterScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) const {
    return builders_.count(name) > 0 || TemplateLibrary::Current().Exists("Scenes/" + name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    loads_.push_back({name, op, 0});
    return op;
}

// Pending destroys are flushed first, so that a queued object is not carried over as a survivor.
// Pointers into the old scene are invalid once this returns, except to objects that were moved.
Scene& SceneManager::CreateScene(const std::string& name) {
    FlushDestroys();
    // Survivors marked during the frame move to the persistent scene before the unload.
    for (GameObject* root : active_->GetRootGameObjects())
        if (root->dontDestroyOnLoad) MoveToPersistent(root);
    active_->DestroyAll();
    activeOwned_ = std::make_unique<Scene>(name);
    active_ = activeOwned_.get();
    return *active_;
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
    int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { listeners_.erase(id); }

void SceneManager::QueueDestroy(GameObject* object) {
    // The mark makes a second request for the same object do nothing.
    if (object->IsDestroying()) return;
    object->MarkDestroying();
    destroyObjects_.emplace_back(object);
}

void SceneManager::QueueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

// Runs the callbacks only; the memory is freed by a later Compact.
void SceneManager::DestroyNow(GameObject* object) {
    object->transform().SetParent(nullptr, true);
    object->RunDestroyCallbacks();
}

void SceneManager::MoveToPersistent(GameObject* object) {
    Transform& t = object->transform();
    if (t.parent()) {
        Log::Warning(Str("DontDestroyOnLoad only works for root objects: \"", object->name(), "\""));
        return;
    }
    object->dontDestroyOnLoad = true;
    if (object->scene() == persistent_) return;
    // A scene owns children separately from their parents, so the subtree moves object by object.
    // Parents go first and so keep the lower order stamps.
    std::function<void(GameObject&)> move = [&](GameObject& g) {
        if (auto owned = g.scene()->Release(&g)) persistent_->Adopt(std::move(owned));
        for (Transform* c : g.transform().children()) move(c->gameObject());
    };
    move(*object);
}

void SceneManager::FlushDestroys() {
    if (!destroyComponents_.empty()) {
        // Taken into a local list because callbacks may queue more while it is walked. Components
        // queued from here on wait for the next flush, as this part runs once.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : comps) {
            Component* c = h.Get();
            // The component may have gone since it was queued.
            if (!c) continue;
            GameObject& owner = c->gameObject();
            c->RunDestroy();
            owner.RemoveComponent(c);
        }
    }
    // Destroy callbacks may destroy more; keep going until the queue is empty.
    while (!destroyObjects_.empty()) {
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objs)
            if (GameObject* g = h.Get()) DestroyNow(g);
    }
    // Comes last, when the callbacks of the queued objects have run and nothing above still uses
    // the objects.
    persistent_->Compact();
    active_->Compact();
}

// A registered builder wins over a scene template of the same name. If neither works, the scene
// stays empty and the load still counts as done.
void SceneManager::BuildScene(Scene& scene, const std::string& name) {
    auto it = builders_.find(name);
    if (it != builders_.end()) {
        it->second(scene);
        return;
    }
    if (!TemplateLibrary::Current().InstantiateScene("Scenes/" + name))
        Log::Error(Str("Scene \"", name, "\" has no builder and no readable Scenes/", name, ".json"));
}

// Handles only the first load, over two calls. With A and B queued, A is swapped in on the second
// call and B on the fourth.
void SceneManager::ProcessLoads() {
    if (loads_.empty()) return;
    PendingLoad& load = loads_.front();
    if (load.stage == 0) {
        // The frame that asked keeps running with the old scene; the swap happens a frame later.
        load.stage = 1;
        load.op->progress = 0.9f;
        return;
    }
    // Taken out of the queue before activation, since a builder or listener may queue another load
    // and reallocate loads_.
    PendingLoad current = std::move(load);
    loads_.erase(loads_.begin());
    Activate(current.name, *current.op);
}

// Swaps at once, so the old scene's objects are gone when this returns; a caller that belongs to
// that scene must not touch itself afterwards.
void SceneManager::LoadScene(const std::string& name) {
    AsyncOperation op;
    Activate(name, op);
}

void SceneManager::Activate(const std::string& name, AsyncOperation& op) {
    Scene& scene = CreateScene(name);
    BuildScene(scene, name);
    op.progress = 1.0f;
    op.isDone = true;
    // A copy, so listeners can add or remove listeners during the loop. One removed meanwhile is
    // still called this time.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners) l(scene);
    if (op.completed) op.completed();
}

}  // namespace wf
