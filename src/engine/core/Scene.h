#pragma once
// A loaded scene: owns its objects (roots and children alike, in creation order), and lists, per
// frame pass, the objects that have a component taking part in it (in the same order).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wf {

class GameObject;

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

    // The objects that frame pass `index` visits, in scene order.
    const std::vector<GameObject*>& PassObjects(int index) const { return passObjects_[index]; }
    // Called by objects whose first component of pass `index` arrives, or whose last one leaves.
    void Enlist(GameObject& object, int index);
    void Delist(GameObject& object, int index);

private:
    void Place(GameObject& object);
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> passObjects_[4];
    uint64_t destroyedAtCompact_ = 0;
};

}  // namespace wf
