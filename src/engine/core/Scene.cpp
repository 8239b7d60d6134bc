#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wf {

Scene::~Scene() = default;

GameObject* Scene::NewObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), this)));
    return objects_.back().get();
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->SetScene(this);
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o->Alive() && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::Compact() {
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->Alive(); }),
                   objects_.end());
}

void Scene::DestroyAll() {
    for (GameObject* root : GetRootGameObjects())
        if (root->Alive()) root->RunDestroyCallbacks();
    objects_.clear();
}

}  // namespace wf
