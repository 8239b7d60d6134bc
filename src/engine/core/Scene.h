#pragma once
// A loaded scene: owns its objects (roots and children alike, in creation order).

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

private:
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace wf
