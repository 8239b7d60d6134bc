#pragma once
// A scene object: a name, tag, layer, activation, a Transform and components it owns.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

namespace wf {

class Component;
class Transform;
class Scene;
struct TemplateOrigin;
template <class T>
constexpr uint8_t FramePassesOf();

class GameObject : public Object {
public:
    // Creates an active object in the active scene (or under parent, in the parent's scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // True between Destroy() and the end of the frame that deletes it.
    bool IsDestroying() const { return destroying_; }

    // Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->LimitFramePasses(FramePassesOf<T>());
        T* raw = c.get();
        Attach(std::move(c), true);
        return raw;
    }
    // Engine side: adds a component made elsewhere; awake = false leaves Awake to the caller.
    Component* Attach(std::unique_ptr<Component> component, bool awake);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Its place in its scene's object list; the frame passes call components in this order.
    uint64_t sceneOrder() const { return sceneOrder_; }
    // The objects of the child transforms, in order; and the parent's object, or nullptr.
    std::vector<GameObject*> ChildObjects() const;
    size_t ChildCount() const;
    GameObject* ChildAt(size_t index) const;
    GameObject* ParentObject() const;
    Transform* TransformPtr() const;

    // Lookups over every loaded scene; only active objects are found.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Engine side.
    void OnParentChanged(bool wasActiveInHierarchy);
    void MarkDestroying();
    void RunDestroyCallbacks();
    // How many objects have been destroyed so far, all scenes together (scenes compact only after one).
    static uint64_t DestroyedCount() { return destroyedCount_; }
    void RemoveComponent(Component* c);
    void SetScene(Scene* scene);
    bool dontDestroyOnLoad = false;
    // The template entry this object was built from, for Clone; null for objects made in code.
    std::shared_ptr<const TemplateOrigin> origin;
    // Calls Awake and OnEnable on every active component below this object not yet awoken.
    void AwakeTree();

private:
    friend class Scene;
    GameObject(std::string name, Scene* scene);
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    // Visits every live object of every loaded scene, in creation order, until visit says false.
    template <class Visit>
    static void ForEachLoadedObject(Visit&& visit);
    static std::array<Scene*, 2> LoadedScenes();
    static size_t SceneObjectCount(const Scene& s);
    static GameObject* SceneObjectAt(const Scene& s, size_t i);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t sceneOrder_ = 0;  // place in the scene's object list, for the pass lists
    static inline uint64_t destroyedCount_ = 0;
};

// Deferred: the object (with its children) or component goes at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// At once: for duplicates that must not run a single frame, and for builders replacing parts.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Moves a root object into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);


template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return TransformPtr();
    } else {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0, n = ChildCount(); i < n; ++i)
        if (T* t = ChildAt(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (size_t i = 0, n = ChildCount(); i < n; ++i) ChildAt(i)->CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachLoadedObject([&](GameObject& g) {
        if (g.destroying_ || (!includeInactive && !g.activeInHierarchy_)) return true;
        found = g.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachLoadedObject([&](GameObject& g) {
        if (g.destroying_ || (!includeInactive && !g.activeInHierarchy_)) return true;
        g.GetComponents<T>(out);
        return true;
    });
    return out;
}

template <class Visit>
void GameObject::ForEachLoadedObject(Visit&& visit) {
    for (Scene* s : LoadedScenes()) {
        for (size_t i = 0; i < SceneObjectCount(*s); ++i) {
            GameObject* g = SceneObjectAt(*s, i);
            if (!g->Alive()) continue;
            if (!visit(*g)) return;
        }
    }
}

}  // namespace wf
