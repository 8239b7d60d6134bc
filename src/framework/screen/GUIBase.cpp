/*
 * Connects a screen to its handler, which owns the show and hide states, and keeps the list of
 * actions for the back key. Show and Hide may be called from either side: the handler calls the
 * screen's version, which calls the handler again, and the handler's status turns that second call
 * into nothing. Update polls the back key each frame.
 */
#include "framework/screen/GUIBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "framework/screen/GUIHandlerBase.h"
#include "framework/screen/GUIManagerBase.h"
#include "framework/screen/GUIPlatform.h"

namespace wf {

bool GUIBase::Show(const GUIParameter& parameter) {
    GUIHandlerBase* h = handler.Get();
    if (!h) return false;
    CheckScale();
    // Cleared on each show so that a later hide begun by the handler calls Hide here again.
    selfHide = false;
    onBackKeyAndroid.push_back({true, [this] { OnBackKeyAndroid(); }});
    return h->Show(parameter);
}

void GUIBase::Hide(const GUIParameter& parameter) {
    GUIHandlerBase* h = handler.Get();
    if (!h) return;
    selfHide = true;
    // Takes out one entry, the counterpart of one Show; actions from AddBackKeyAction stay through
    // a hide.
    auto own = std::find_if(onBackKeyAndroid.begin(), onBackKeyAndroid.end(),
                            [](const BackKeyAction& a) { return a.own; });
    if (own != onBackKeyAndroid.end()) onBackKeyAndroid.erase(own);
    h->Hide(parameter);
}

void GUIBase::AddBackKeyAction(std::function<void()> action) {
    if (action) onBackKeyAndroid.push_back({false, std::move(action)});
}

void GUIBase::ProcessBackKey() {
    GUIHandlerBase* h = handler.Get();
    GUIManagerBase* manager = GUIManagerBase::Instance();
    // Each screen polls the key for itself, so this test keeps one press from reaching the screens
    // underneath.
    if (!h || !manager || !manager->IsGUIOnTop(h->guiName)) return;
    const auto actions = onBackKeyAndroid;  // an action may hide the screen and change the list
    for (auto& a : actions)
        if (a.action) a.action();
}

void GUIBase::Update() {
    if (GUIPlatform::BackKeyDown()) ProcessBackKey();
}

// Reaches the buttons that exist now. A second call adds a second listener, so both actions run on
// a click.
void GUIBase::AddActionToAllButton(std::function<void()> action) {
    if (!action) return;
    for (Button* button : gameObject().GetComponentsInChildren<Button>(true))
        button->onClick.AddListener(action);
}

void GUIBase::CheckScale() {
    if (!isCheckScale) return;
    CanvasScaler* scaler = gameObject().GetComponentInChildren<CanvasScaler>(true);
    if (!scaler) return;
    // A 1080 by 1920 screen gives exactly 0.5625 and matches the width; 1536 by 2048 gives 0.75
    // and matches the height.
    const Vec2 screen = UiSystem::ScreenSizeOrDefault();
    // Wider than the design shape: fit the height so nothing is cut off at the top or bottom.
    scaler->matchWidthOrHeight = screen.y > 0 && screen.x / screen.y > 0.5625f ? 1.0f : 0.0f;
}

}  // namespace wf
