#pragma once
// The components one frame pass of a scene calls: those of active objects that take part in the
// pass, in scene order (the object's place in the scene, then the order the object got them).
// Kept up to date as components come and go and objects are switched on and off, so that a pass
// visits nothing else. Entries of destroyed components stay until the scene compacts.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wf {

class Component;

class ScenePassList {
  public:
    struct Entry {
        uint64_t objectOrder;  // the owner's place in its scene
        uint64_t attachOrder;  // when the component was attached
        Component* component;
    };

    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }
    // Bumped by every insert and erase: a walk that sees it change finds its place again.
    uint64_t edits() const { return edits_; }
    // The index of the first entry after `entry`'s place (whether or not it is still listed).
    size_t IndexAfter(const Entry& entry) const;

    void Insert(const Entry& entry);
    // Removes the entry of this component at this place, if listed.
    void Erase(const Entry& entry);
    // Removes the entries of destroyed components.
    void EraseDead();
    void Clear();

  private:
    std::vector<Entry> entries_;
    uint64_t edits_ = 0;
};

}  // namespace wf
