#pragma once
// One per screen, placed in the scene: knows the screen's template, creates the screen object on
// first show, plays its show and hide animation and tracks its status.
//
// Ready → Show → Showing → Showed → Hide → Hiding → Hidden → Show … ; a hide during the show
// (or a show during the hide) turns the animation round from the current pose.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateLibrary.h"
#include "framework/screen/AnimationCurve.h"
#include "framework/screen/GUIEvent.h"
#include "framework/screen/GUITypes.h"

namespace wf {

class GUIBase;
class GameObject;

class GUIHandlerBase : public Component {
  public:
    // Scene settings.
    TemplateRef guiPrefabObj;
    bool processBackKey = true;
    std::string guiName;
    Handle<Component> guiCamera;
    GUIAnimationType guiAnimType = GUIAnimationType::None;
    GUIAnimShowHide showAnim = GUIAnimShowHide::Direct;
    GUIAnimShowHide hideAnim = GUIAnimShowHide::Direct;
    AnimationCurve showCurve;  // offset factor over time: 1 (off-screen) to 0 (rest)
    AnimationCurve hideCurve;  // 0 to 1
    std::string showAnimClip;
    std::string hideAnimClip;
    GUIHideAction hideAction = GUIHideAction::Disable;

    // Run time.
    GUIStatus status = GUIStatus::Invalid;
    Handle<GameObject> guiObject;
    Handle<GUIBase> gui;
    Handle<Component> guiCanvas;
    Handle<GameObject> rootGUI;
    std::vector<Vec3> oPosition;
    std::vector<Vec3> oEulerAngles;
    std::vector<Vec3> oScale;
    GUIEvent onBeginShowing;
    GUIEvent onEndShowing;
    GUIEvent onBeginHidding;
    GUIEvent onEndHidding;

    // Creates the screen object when missing; false (with a log line) when that fails.
    bool Init();
    // Shows the screen; true unless its status is invalid (already showing counts as true).
    virtual bool Show(const GUIParameter& parameter = {});
    // Hides the screen; nothing when it is not made, hiding or hidden.
    virtual void Hide(const GUIParameter& parameter = {});
    bool IsShowed() const { return status == GUIStatus::Showed; }
    // The screen component as T, or nullptr.
    template <class T>
    T* GetGUI() const;
    // Destroys the screen object; the next show makes it again.
    void DoDestroy();
    // After a scene load took the screen object away: back to Invalid, so the next show makes it
    // again. Nothing while the object lives.
    void ForgetLostScreen();
    // The drawing order of the screen's canvas (0 without one); the back key picks the highest.
    int CanvasSortingOrder() const;

    void OnEnable() override;

  protected:
    // Makes the screen object under "GUIRoot" and binds its screen component; nullptr on failure.
    virtual GameObject* InitExc();

  private:
    void Bind(GUIBase& screen);
    std::vector<Transform*> AnimatedChildren() const;
    void StopRoutines();
    Routine RunGUIAnimation(bool isShowing, GUIAnimShowHide guiAnim, AnimationCurve animCurve,
                            GUIParameter parameter);
    Routine DestroyLater();
    void PlayElementAnimations();
    void ForceEndElementAnimations();

    RoutineId showingGUI = 0;
    RoutineId hiddingGUI = 0;
    // The curve value last applied while a scripted show or hide runs; absent at rest.
    std::optional<float> animFactor_;
};

}  // namespace wf

#include "framework/screen/GUIBase.h"

namespace wf {
template <class T>
T* GUIHandlerBase::GetGUI() const {
    return dynamic_cast<T*>(gui.Get());
}
}  // namespace wf
