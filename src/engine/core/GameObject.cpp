/*
 * Keeps an object's components, active state and teardown in step with the scene that holds it.
 * activeInHierarchy_ is a cached result: SetActive and OnParentChanged pass the parent's state to
 * RefreshActive, which updates the scene's lists, runs the component callbacks and goes down into
 * the children. Callbacks may attach components or re-parent objects in mid-walk, so those loops
 * go by index and visit children through a snapshot. Destroy only queues with the SceneManager,
 * while RunDestroyCallbacks is the step that runs the goodbyes and then marks the object dead.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace wf {
namespace {
// A copy of a child list (callbacks may re-parent while it is walked), kept on the stack for the
// usual handful of children.
class ChildSnapshot {
public:
    // Up to 16 children are copied into the inline array; a 17th sends the whole list to the heap
    // vector instead. Slots past count_ stay uninitialised, so read only between begin() and
    // end().
    explicit ChildSnapshot(const std::vector<Transform*>& children) : count_(children.size()) {
        if (count_ <= kInline)
            std::copy(children.begin(), children.end(), inline_);
        else
            heap_.assign(children.begin(), children.end());
    }
    Transform* const* begin() const { return count_ <= kInline ? inline_ : heap_.data(); }
    Transform* const* end() const { return begin() + count_; }

private:
    static constexpr size_t kInline = 16;
    size_t count_;
    Transform* inline_[kInline];
    std::vector<Transform*> heap_;
};
}  // namespace

// The Transform is held apart from components_ and never goes through Attach, so its owner and its
// awoken and started flags are set by hand here.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    transform_ = std::unique_ptr<Transform>(new Transform());
    transform_->owner_ = this;
    transform_->awoken_ = transform_->started_ = true;
    transform_->NoteRuns();
}

// Defined here because the header only forward-declares Component and Transform, and unique_ptr
// needs the full types to delete them.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // Starting in the parent's scene means OnParentChanged finds the scenes equal and has nothing
    // to move.
    Scene* scene = parent ? parent->gameObject().scene() : &SceneManager::Current().activeScene();
    GameObject* go = scene->NewObject(std::move(name));
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

void GameObject::SetScene(Scene* scene) { scene_ = scene; }

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> out;
    out.reserve(transform_->children().size());
    for (Transform* c : transform_->children()) out.push_back(&c->gameObject());
    return out;
}

size_t GameObject::ChildCount() const { return transform_->children().size(); }
GameObject* GameObject::ChildAt(size_t index) const { return &transform_->children()[index]->gameObject(); }

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

Transform* GameObject::TransformPtr() const { return transform_.get(); }

Component* GameObject::Attach(std::unique_ptr<Component> component, bool awake) {
    Component* c = component.get();
    c->owner_ = this;
    c->attachOrder_ = Component::nextAttachOrder_++;
    // Components of an inactive object are left out for now; RefreshActive enlists the whole
    // object when it turns active, and wakes them then.
    if (scene_ && activeInHierarchy_) scene_->Enlist(*c);
    if (components_.empty()) components_.reserve(4);  // one allocation for most objects
    components_.push_back(std::move(component));
    if (awake && activeInHierarchy_) {
        c->CallAwake();
        // Both flags are read after Awake has run, since Awake may disable or destroy its own
        // component.
        if (c->enabled_ && c->Alive()) c->CallEnable();
    }
    return c;
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    // Delisting must come before the erase, which frees the component and leaves c dangling. No
    // destroy callback runs here; DestroyImmediate calls RunDestroy itself beforehand.
    if (scene_) scene_->Delist(*c);
    components_.erase(it);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !Alive()) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) only
    // records activeSelf_: false && true equals the cached false, so nothing runs until the parent
    // is activated.
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

// The argument goes unused because RefreshActive compares against the cached flag by itself.
void GameObject::OnParentChanged(bool /*wasActiveInHierarchy*/) {
    Transform* p = transform_->parent();
    if (p && p->gameObject().scene_ != scene_) {
        // Objects follow their parent's scene so that unloading takes them along.
        std::function<void(GameObject&)> move = [&](GameObject& g) {
            // Each descendant is released and adopted separately, as the scene owns objects one by
            // one and not as trees. One already in the target scene stays put, but its children
            // are still visited.
            if (g.scene_ && g.scene_ != p->gameObject().scene_) {
                auto owned = g.scene_->Release(&g);
                if (owned) p->gameObject().scene_->Adopt(std::move(owned));
            }
            for (Transform* c : g.transform_->children()) move(c->gameObject());
        };
        move(*this);
    }
    // Comes after the move because RefreshActive works on whatever scene_ holds by then.
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Stopping here also spares the subtree: the children depend on this flag, and it has not
    // changed.
    if (now == activeInHierarchy_) return;
    // Set before any callback runs, so that callbacks and components attached by them see the new
    // state.
    activeInHierarchy_ = now;
    if (scene_ && now)
        scene_->EnlistObject(*this);
    else if (scene_)
        scene_->DelistObject(*this);
    if (now) {
        // The size is read again on each turn, so a component attached by one of these callbacks
        // is reached too; the awoken_ and enableCalled_ checks keep it from being woken or enabled
        // twice.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->awoken_) c->CallAwake();
            if (c->enabled_ && !c->enableCalled_ && c->Alive()) c->CallEnable();
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // OnDisable is paired with an earlier OnEnable, but routines are stopped even for a
            // component that was never enabled.
            if (c->enableCalled_) c->CallDisable();
            RoutineScheduler::Current().StopAll(*c);
        }
    }
    // Passes the member and not the local now: if a callback has switched this object again, the
    // children follow the latest state.
    for (Transform* child : ChildSnapshot(transform_->children())) child->gameObject().RefreshActive(activeInHierarchy_);
}

// Wakes components that were attached with awake = false, parents before children. An inactive
// object ends the walk for its whole subtree, and RefreshActive wakes it later.
void GameObject::AwakeTree() {
    if (!activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) {
            c->CallAwake();
            // activeInHierarchy_ is checked again because the Awake just called may have
            // deactivated the object.
            if (c->enabled_ && !c->enableCalled_ && c->Alive() && activeInHierarchy_) c->CallEnable();
        }
    }
    for (Transform* child : ChildSnapshot(transform_->children())) child->gameObject().AwakeTree();
}

// Flags the whole subtree so that the Find functions skip it at once. No callbacks run here, so
// the live child list can be walked without a snapshot.
void GameObject::MarkDestroying() {
    destroying_ = true;
    for (Transform* child : transform_->children()) child->gameObject().MarkDestroying();
}

void GameObject::RunDestroyCallbacks() {
    // Children first leave their parent's world intact while they say goodbye.
    for (Transform* child : ChildSnapshot(transform_->children())) child->gameObject().RunDestroyCallbacks();
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
    // The transform and the object are killed only after the callbacks, so handles to them still
    // resolve while components say goodbye.
    transform_->Kill();
    transform_->NoteRuns();
    destroying_ = true;
    activeInHierarchy_ = false;
    // From here handles read as absent, though the memory stays until the object's owner frees it.
    Kill();
    ++destroyedCount_;
}

// These three forward to the scene classes so that the templates in the header can walk scenes
// with Scene only forward-declared.
std::array<Scene*, 2> GameObject::LoadedScenes() { return SceneManager::Current().loadedScenes(); }
size_t GameObject::SceneObjectCount(const Scene& s) { return s.ObjectCount(); }
GameObject* GameObject::SceneObjectAt(const Scene& s, size_t i) { return s.ObjectAt(i); }

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachLoadedObject([&](GameObject& g) {
        if (!g.destroying_ && g.activeInHierarchy_ && g.name_ == name) found = &g;
        // Returning false ends the walk, so the first match in visiting order wins when several
        // objects share a name.
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachLoadedObject([&](GameObject& g) {
        if (!g.destroying_ && g.activeInHierarchy_ && g.tag_ == tag) found = &g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLoadedObject([&](GameObject& g) {
        if (!g.destroying_ && g.activeInHierarchy_ && g.tag_ == tag) out.push_back(&g);
        // Never stops early, as all matches are wanted.
        return true;
    });
    return out;
}

void Destroy(GameObject* object) {
    if (object && object->Alive()) SceneManager::Current().QueueDestroy(object);
}
void Destroy(Component* component) {
    if (component && component->Alive()) SceneManager::Current().QueueDestroy(component);
}
void DestroyImmediate(GameObject* object) {
    if (object && object->Alive()) SceneManager::Current().DestroyNow(object);
}
void DestroyImmediate(Component* component) {
    if (!component || !component->Alive()) return;
    // The owner is fetched first because RemoveComponent frees the component. RunDestroy comes
    // before that, while the component is still attached.
    GameObject& owner = component->gameObject();
    component->RunDestroy();
    owner.RemoveComponent(component);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object && object->Alive()) SceneManager::Current().MoveToPersistent(object);
}

}  // namespace wf
