#pragma once
// Runs every screen and popup by its number in GUIName: show, hide, a queue of popups that appear
// one after another, and which screen is on top for the back key. A number outside the handler
// list, or a list entry without a handler, makes every call do nothing (or answer false).

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/FrameworkSingletonMono.h"
#include "framework/screen/GUIHandlerBase.h"
#include "framework/screen/GUITypes.h"
#include "framework/screen/PopupQueueData.h"

namespace wf {

class GUIManagerBase : public FrameworkSingletonMono<GUIManagerBase> {
  public:
    static constexpr const char* kTypeName = "GUIManagerBase";

    Handle<Component> guiCamera;
    Handle<Component> eventSystem;
    EScreenType ScreenType = EScreenType::Portrait;
    // In GUIName order; set in the scene.
    std::vector<Handle<GUIHandlerBase>> listHandler;
    std::deque<PopupQueueData> popupQueues;
    std::vector<int> popupQueueShowed;

    // The handler's Show; false for an unknown number.
    bool ShowGUI(int index, const GUIParameter& parameter = {});
    // Forgets the number among the queued popups shown, then the handler's Hide.
    void HideGUI(int index, const GUIParameter& parameter = {});
    // Shows now when no queued popup is up, else waits its turn.
    void ShowGUIQueue(int index, const GUIParameter& parameter = {});
    // Hides the popup, then shows the oldest waiting one.
    void HideGUIQueue(int index, const GUIParameter& parameter = {});
    // Forgets the queue and hides every screen showing or showed (but exceptIndex).
    void CloseAll();
    void CloseAll(int exceptIndex);

    bool IsShowed(int index) const;
    bool HasGUIShowed() const;
    // Whether gUIBase is the screen of that number's handler.
    bool IsGUI(int index, const GUIBase* gUIBase) const;
    // The screen as T; nullptr when not made yet or of another type.
    template <class T>
    T* GetGUI(int index) const {
        GUIHandlerBase* h = Handler(index);
        return h ? h->GetGUI<T>() : nullptr;
    }
    // The handler as T; nullptr when of another type.
    template <class T>
    T* GetHandler(int index) const {
        return dynamic_cast<T*>(Handler(index));
    }
    // Whether the screen of that back-key name is the highest showed one (blank names never are).
    bool IsGUIOnTop(const std::string& guiName) const;

    // The handler of that number, or nullptr.
    GUIHandlerBase* Handler(int index) const;

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    int sceneListener_ = 0;
};

}  // namespace wf
