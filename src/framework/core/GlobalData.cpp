#include "framework/core/GlobalData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wf {

void GlobalData::Awake() {
    GameObject& go = gameObject();
    if (!transform().parent()) DontDestroyOnLoad(&go);
    auto it = cache.find(go.name());
    if (it != cache.end() && it->second && it->second.Get() != &go) {
        // Deferred rather than immediate so that the object's other components finish their own
        // creation first; lookups and frame calls skip it from now on.
        Destroy(&go);
        return;
    }
    cache[go.name()] = Handle<GameObject>(&go);
}

GameObject* GlobalData::Get(const std::string& name) {
    auto it = cache.find(name);
    return it == cache.end() ? nullptr : it->second.Get();
}

}  // namespace wf
