/*
 * Keeps a scene's owned objects and its per-pass component lists in step. An object gets an order
 * stamp when it joins, and list entries carry that stamp with the component's attach order. The
 * lists hold raw pointers, so components must leave them before their memory goes.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wf {

namespace {
// Objects join a scene's list at its end: a rising stamp keeps list order without searching it.
uint64_t g_nextSceneOrder = 1;

ScenePassList::Entry EntryOf(const Component& c) {
    return {c.gameObject().sceneOrder(), c.attachOrder(), const_cast<Component*>(&c)};
}
}  // namespace

Scene::~Scene() = default;

// The counter is shared by all scenes, so an object that changes scene gets a new, higher stamp
// and goes last.
void Scene::Place(GameObject& object) { object.sceneOrder_ = g_nextSceneOrder++; }

GameObject* Scene::NewObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), this)));
    Place(*objects_.back());
    return objects_.back().get();
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->SetScene(this);
    Place(*object);
    // Comes after Place, because the list entries copy the stamp.
    if (object->activeInHierarchy()) EnlistObject(*object);
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    // Done while the object still has the stamp it was listed under, so that Erase is given the
    // same entry that was inserted.
    DelistObject(*object);
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Enlist(const Component& component) {
    Relist(component, 0, component.listedPasses());
}

void Scene::Delist(const Component& component) {
    Relist(component, component.listedPasses(), 0);
}

// Only passes that differ are touched. From bits 0011 to 0110, pass 0 is erased, pass 2 inserted
// and pass 1 left alone.
void Scene::Relist(const Component& component, uint8_t before, uint8_t after) {
    if (before == after) return;
    const ScenePassList::Entry e = EntryOf(component);
    for (int p = 0; p < kFramePassCount; ++p) {
        const uint8_t bit = static_cast<uint8_t>(1 << p);
        if ((before & bit) && !(after & bit)) passLists_[p].Erase(e);
        if ((after & bit) && !(before & bit)) passLists_[p].Insert(e);
    }
}

void Scene::EnlistObject(const GameObject& object) {
    if (!object.Alive()) return;
    for (auto& c : object.components()) Enlist(*c);
}

void Scene::DelistObject(const GameObject& object) {
    for (auto& c : object.components()) Delist(*c);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o->Alive() && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::Compact() {
    // The count covers all scenes, so a death elsewhere also causes a sweep here.
    if (destroyedAtCompact_ == GameObject::DestroyedCount()) return;  // nothing died since the last one
    destroyedAtCompact_ = GameObject::DestroyedCount();
    // Must come before the objects are erased, which would leave these pointers dangling.
    for (auto& list : passLists_) list.EraseDead();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->Alive(); }),
                   objects_.end());
}

// Callbacks run for all roots before any memory is freed, so they can still reach other objects of
// the scene. Alive is tested again because one root's callback may destroy a later root.
void Scene::DestroyAll() {
    for (GameObject* root : GetRootGameObjects())
        if (root->Alive()) root->RunDestroyCallbacks();
    for (auto& list : passLists_) list.Clear();
    objects_.clear();
}

}  // namespace wf
