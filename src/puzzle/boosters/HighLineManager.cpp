/*
 * Keeps a growing pool of markers and one dimming object for the cage highlight. SetOnHighLine
 * centres the dimming on the camera, tops the pool up to the number of targets and starts one
 * marker on each; SetOffHighLine hides everything but keeps the markers for the next use.
 */
#include "puzzle/boosters/HighLineManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "puzzle/boosters/HighLineBehaviour.h"

namespace wf {
namespace {
Handle<HighLineManager>& CurrentManager() {
    static Handle<HighLineManager> manager;
    return manager;
}
}  // namespace

HighLineManager* HighLineManager::Current() { return CurrentManager().Get(); }

void HighLineManager::Awake() { CurrentManager().Reset(this); }

void HighLineManager::OnDestroy() {
    // The slot is cleared only if it still holds this manager, so one that woke later keeps its
    // place when this one goes.
    if (CurrentManager() == this) CurrentManager().Reset();
}

HighLineBehaviour* HighLineManager::MakeMarker() {
    GameObject* go = HighLineGoPreFabs.empty() ? nullptr : HighLineGoPreFabs.Instantiate(&transform());
    HighLineBehaviour* marker = go ? go->GetComponent<HighLineBehaviour>() : nullptr;
    if (!marker) {
        Log::Error(Str("HighLineManager: the marker template \"", HighLineGoPreFabs.path,
                       "\" cannot be made or has no HighLineBehaviour"));
        if (go) Destroy(go);
        return nullptr;
    }
    go->SetActive(false);
    ListHighLineGo.emplace_back(marker);
    return marker;
}

void HighLineManager::SetOnHighLine(const std::vector<GameObject*>& listTarget) {
    if (GameObject* bg = BG.Get()) {
        // The dimming covers whatever the camera looks at: the current map.
        if (Camera* cam = Camera::main()) {
            Vec3 c = cam->transform().position();
            bg->transform().SetPosition({c.x, c.y, bg->transform().position().z});
        }
        bg->SetActive(true);
    }
    // Dead handles go first so that size() counts live markers: with 3 handles, 1 of them dead,
    // and 4 targets, two markers are made.
    std::erase_if(ListHighLineGo, [](const Handle<HighLineBehaviour>& h) { return !h; });
    // A failed MakeMarker adds nothing to the pool, so without the break this loop would never
    // end.
    while (ListHighLineGo.size() < listTarget.size())
        if (!MakeMarker()) break;
    for (size_t i = 0; i < listTarget.size() && i < ListHighLineGo.size(); ++i)
        if (HighLineBehaviour* marker = ListHighLineGo[i].Get()) marker->Init(listTarget[i]);
}

void HighLineManager::SetOffHighLine() {
    if (GameObject* bg = BG.Get()) bg->SetActive(false);
    for (auto& h : ListHighLineGo)
        if (HighLineBehaviour* marker = h.Get()) marker->Release();
}

}  // namespace wf
