#pragma once
// The screen component: every screen and popup derives from it. Its handler creates, animates and
// tracks it; the screen itself prepares its content in Show and cleans up in Hide.
//
//   bool ResultScreen::Show(const GUIParameter& parameter) {
//       if (auto* data = FirstParameter<ResultScreenData>(parameter)) datas = *data;
//       ... fill the texts ...
//       return GUIBase::Show(parameter);
//   }

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/screen/GUITypes.h"

namespace wf {

class GUIHandlerBase;

class GUIBase : public Component {
  public:
    Handle<GUIHandlerBase> handler;
    bool isCheckScale = true;
    // True while the screen itself asked to be hidden (so the handler does not call Hide again).
    bool selfHide = false;

    // Shows the screen through its handler; false without a handler or when it cannot show.
    virtual bool Show(const GUIParameter& parameter = {});
    // Hides the screen through its handler; nothing without a handler.
    virtual void Hide(const GUIParameter& parameter = {});
    virtual void OnBeginShowing() {}
    virtual void OnEndShowing() {}
    virtual void OnBeginHidding() {}
    virtual void OnEndHidding() {}
    // The back key while this screen is the top one; each Show registers it once more.
    virtual void OnBackKeyAndroid() {}

    // Adds another back-key action (runs after the screen's own ones, in order added).
    void AddBackKeyAction(std::function<void()> action);
    // The number of back-key actions registered now.
    size_t BackKeyActionCount() const { return onBackKeyAndroid.size(); }
    // Runs the back-key actions when this screen is the top one; the per-frame check calls it.
    void ProcessBackKey();
    // Adds one click action to every button under the screen, inactive ones included.
    void AddActionToAllButton(std::function<void()> action);
    // Fits the canvas scaler to the window shape when isCheckScale is set.
    void CheckScale();

    void Update() override;

  private:
    struct BackKeyAction {
        bool own = false;  // the screen's OnBackKeyAndroid, added by Show and removed by Hide
        std::function<void()> action;
    };
    std::vector<BackKeyAction> onBackKeyAndroid;
};

}  // namespace wf
