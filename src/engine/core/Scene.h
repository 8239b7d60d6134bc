#pragma once
// A loaded scene: owns its objects (roots and children alike, in creation order), and lists, per
// frame pass, the components of its active objects that take part in it (in the same order).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ScenePassList.h"

namespace wf {

class GameObject;
class Component;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t ObjectCount() const { return objects_.size(); }
    GameObject* ObjectAt(size_t i) const { return objects_[i].get(); }

    // Engine side.
    GameObject* NewObject(std::string name);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    // Deletes objects already marked destroyed (their callbacks have run).
    void Compact();
    void DestroyAll();
    bool loaded_ = true;

    // The components that frame pass `index` calls, in scene order.
    const ScenePassList& PassList(int index) const { return passLists_[index]; }
    // Called by objects as a component arrives or leaves while they are active, and as they are
    // switched on or off (all their components at once).
    void Enlist(const Component& component);
    void Delist(const Component& component);
    // Moves a component listed in the passes `before` (FramePass bits) to those `after`.
    void Relist(const Component& component, uint8_t before, uint8_t after);
    void EnlistObject(const GameObject& object);
    void DelistObject(const GameObject& object);

private:
    void Place(GameObject& object);
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    ScenePassList passLists_[4];
    uint64_t destroyedAtCompact_ = 0;
};

}  // namespace wf
