/*
 * Keeps pass entries in a vector sorted by object order and then attach order, so places are found
 * by binary search. Each change to the entries raises the edit count, which tells a walk in
 * progress to find its place again through IndexAfter.
 */
#include "engine/core/ScenePassList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace wf {
namespace {
// Object order decides first: (2, 9) comes before (3, 1), and attach order only ranks components
// of one object.
bool Before(const ScenePassList::Entry& a, const ScenePassList::Entry& b) {
    return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder : a.attachOrder < b.attachOrder;
}
}  // namespace

size_t ScenePassList::IndexAfter(const Entry& entry) const {
    return static_cast<size_t>(std::upper_bound(entries_.begin(), entries_.end(), entry, Before) -
                               entries_.begin());
}

void ScenePassList::Insert(const Entry& entry) {
    // Components mostly arrive on the newest object: then the place is the end.
    if (entries_.empty() || Before(entries_.back(), entry))
        entries_.push_back(entry);
    else
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, Before), entry);
    ++edits_;
}

void ScenePassList::Erase(const Entry& entry) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), entry, Before);
    // When another component or none holds this place, the edit count stays as it was, so walks
    // keep their index.
    if (it == entries_.end() || it->component != entry.component) return;
    entries_.erase(it);
    ++edits_;
}

void ScenePassList::EraseDead() {
    auto dead = std::remove_if(entries_.begin(), entries_.end(),
                               [](const Entry& e) { return !e.component->Alive(); });
    if (dead == entries_.end()) return;
    entries_.erase(dead, entries_.end());
    ++edits_;
}

void ScenePassList::Clear() {
    entries_.clear();
    ++edits_;
}

}  // namespace wf
