#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wf {

namespace {
// Objects join a scene's list at its end: a rising stamp keeps list order without searching it.
uint64_t g_nextSceneOrder = 1;

bool Before(const GameObject* a, const GameObject* b) { return a->sceneOrder() < b->sceneOrder(); }
}  // namespace

Scene::~Scene() = default;

void Scene::Place(GameObject& object) { object.sceneOrder_ = g_nextSceneOrder++; }

GameObject* Scene::NewObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), this)));
    Place(*objects_.back());
    return objects_.back().get();
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->SetScene(this);
    Place(*object);
    for (int p = 0; p < kFramePassCount; ++p)
        if (object->passComponents(p) > 0) passObjects_[p].push_back(object.get());
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    for (int p = 0; p < kFramePassCount; ++p)
        if (object->passComponents(p) > 0) Delist(*object, p);
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Enlist(GameObject& object, int index) {
    auto& list = passObjects_[index];
    list.insert(std::upper_bound(list.begin(), list.end(), &object, Before), &object);
}

void Scene::Delist(GameObject& object, int index) {
    auto& list = passObjects_[index];
    auto it = std::lower_bound(list.begin(), list.end(), &object, Before);
    if (it != list.end() && *it == &object) list.erase(it);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o->Alive() && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::Compact() {
    if (destroyedAtCompact_ == GameObject::DestroyedCount()) return;  // nothing died since the last one
    destroyedAtCompact_ = GameObject::DestroyedCount();
    for (auto& list : passObjects_)
        list.erase(std::remove_if(list.begin(), list.end(), [](GameObject* o) { return !o->Alive(); }), list.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->Alive(); }),
                   objects_.end());
}

void Scene::DestroyAll() {
    for (GameObject* root : GetRootGameObjects())
        if (root->Alive()) root->RunDestroyCallbacks();
    for (auto& list : passObjects_) list.clear();
    objects_.clear();
}

}  // namespace wf
