/*
 * Finds screen handlers by number and drives their shows and hides, with a first-in, first-out
 * queue for popups. Lookups by number go through Handler, which answers nullptr for a bad number
 * or an empty slot. Two lists hold the queue's state: popupQueues keeps the popups still waiting
 * with their parameters, popupQueueShowed the numbers of queued popups now up. HideGUIQueue is
 * what brings up a waiting popup; a plain HideGUI only takes its number off the shown list.
 */
#include "framework/screen/GUIManagerBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace wf {

void GUIManagerBase::OnAwake() {
    // Screens live in the current scene: a scene load takes them, and their handlers make them
    // again on the next show.
    sceneListener_ = SceneManager::Current().AddSceneLoadedListener([this](Scene&) {
        for (auto& handle : listHandler)
            if (GUIHandlerBase* h = handle.Get()) h->ForgetLostScreen();
    });
}

void GUIManagerBase::OnDestroyed() {
    // The listener captures this, so it has to go before the manager does; 0 stands for no
    // listener.
    if (sceneListener_) SceneManager::Current().RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

GUIHandlerBase* GUIManagerBase::Handler(int index) const {
    // The size is cast to int so that a negative index compares as negative and is refused before
    // the cast to size_t.
    if (index < 0 || index >= static_cast<int>(listHandler.size())) return nullptr;
    return listHandler[static_cast<size_t>(index)].Get();
}

bool GUIManagerBase::ShowGUI(int index, const GUIParameter& parameter) {
    GUIHandlerBase* h = Handler(index);
    return h && h->Show(parameter);
}

void GUIManagerBase::HideGUI(int index, const GUIParameter& parameter) {
    GUIHandlerBase* h = Handler(index);
    if (!h) return;
    auto it = std::find(popupQueueShowed.begin(), popupQueueShowed.end(), index);
    if (it != popupQueueShowed.end()) popupQueueShowed.erase(it);
    h->Hide(parameter);
}

void GUIManagerBase::ShowGUIQueue(int index, const GUIParameter& parameter) {
    if (!Handler(index)) return;
    // With 8 up, ShowGUIQueue(12) only stores 12 and its parameters; HideGUIQueue(8) then shows
    // 12.
    if (popupQueueShowed.empty()) {
        popupQueueShowed.push_back(index);
        ShowGUI(index, parameter);
    } else {
        popupQueues.push_back({index, parameter});
    }
}

void GUIManagerBase::HideGUIQueue(int index, const GUIParameter& parameter) {
    HideGUI(index, parameter);
    if (popupQueues.empty()) return;
    // Moved out before pop_front destroys the entry, because its parameters are still needed for
    // the show below.
    PopupQueueData next = std::move(popupQueues.front());
    popupQueues.pop_front();
    popupQueueShowed.push_back(next.Index);
    ShowGUI(next.Index, next.Datas);
}

void GUIManagerBase::CloseAll() {
    // The loop counts from 0, so -1 matches no screen and none is spared.
    CloseAll(-1);
}

void GUIManagerBase::CloseAll(int exceptIndex) {
    popupQueues.clear();
    popupQueueShowed.clear();
    for (int i = 0; i < static_cast<int>(listHandler.size()); ++i) {
        if (i == exceptIndex) continue;
        GUIHandlerBase* h = Handler(i);
        if (h && (h->status == GUIStatus::Showing || h->status == GUIStatus::Showed)) h->Hide({});
    }
}

bool GUIManagerBase::IsShowed(int index) const {
    GUIHandlerBase* h = Handler(index);
    return h && h->IsShowed();
}

bool GUIManagerBase::HasGUIShowed() const {
    return std::any_of(listHandler.begin(), listHandler.end(),
                       [](const Handle<GUIHandlerBase>& h) { return h && h->IsShowed(); });
}

bool GUIManagerBase::IsGUI(int index, const GUIBase* gUIBase) const {
    GUIHandlerBase* h = Handler(index);
    // Without the gUIBase test, a null pointer would equal the empty gui of a handler whose screen
    // is not made.
    return h && gUIBase && h->gui.Get() == gUIBase;
}

bool GUIManagerBase::IsGUIOnTop(const std::string& guiName) const {
    if (guiName.empty()) return false;
    int order = 0;
    for (auto& handle : listHandler)
        if (GUIHandlerBase* h = handle.Get(); h && h->guiName == guiName) order = h->CanvasSortingOrder();
    int highest = 0;
    bool any = false;
    for (auto& handle : listHandler) {
        GUIHandlerBase* h = handle.Get();
        if (!h || !h->IsShowed() || !h->guiCanvas || !h->processBackKey) continue;
        const int o = h->CanvasSortingOrder();
        // The first candidate sets the value whatever its sign: orders -5 and -2 give -2, where a
        // plain maximum from 0 would give 0.
        highest = any ? std::max(highest, o) : o;
        any = true;
    }
    if (order != highest) return false;
    Log::Info(Str("--layer gui on top : ", order));
    return true;
}

}  // namespace wf
