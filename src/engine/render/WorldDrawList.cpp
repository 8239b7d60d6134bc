#include "engine/render/WorldDrawList.h"

#include <algorithm>

namespace wf {
namespace {
uint64_t g_nextSerial = 1;
}

std::vector<WorldSource*>& WorldDrawList::Sources() {
    static std::vector<WorldSource*> sources;
    return sources;
}

WorldSource::~WorldSource() {
    UnregisterSource();
}

void WorldSource::RegisterSource() {
    if (serial_ == 0) serial_ = g_nextSerial++;
    if (registered_) return;
    WorldDrawList::Sources().push_back(this);
    registered_ = true;
}

void WorldSource::UnregisterSource() {
    if (!registered_) return;
    auto& s = WorldDrawList::Sources();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    registered_ = false;
}

void WorldDrawList::Build() {
    quads_.clear();
    // Sources may not register or unregister while collecting; the copy guards against it anyway.
    std::vector<WorldSource*> sources = Sources();
    for (WorldSource* s : sources) s->CollectQuads(quads_);
    std::stable_sort(quads_.begin(), quads_.end(), [](const WorldQuad& a, const WorldQuad& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther (larger z, the camera looks down -z) first
        return a.serial < b.serial;
    });
}

}  // namespace wf
