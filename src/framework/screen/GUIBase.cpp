#include "framework/screen/GUIBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/screen/GUIHandlerBase.h"
#include "framework/screen/GUIManagerBase.h"
#include "framework/screen/GUIPlatform.h"

namespace wf {

bool GUIBase::Show(const GUIParameter& parameter) {
    GUIHandlerBase* h = handler.Get();
    if (!h) return false;
    selfHide = false;
    onBackKeyAndroid.push_back({true, [this] { OnBackKeyAndroid(); }});
    return h->Show(parameter);
}

void GUIBase::Hide(const GUIParameter& parameter) {
    GUIHandlerBase* h = handler.Get();
    if (!h) return;
    selfHide = true;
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
    if (!h || !manager || !manager->IsGUIOnTop(h->guiName)) return;
    const auto actions = onBackKeyAndroid;  // an action may hide the screen and change the list
    for (auto& a : actions)
        if (a.action) a.action();
}

void GUIBase::Update() {
    if (GUIPlatform::BackKeyDown()) ProcessBackKey();
}

void GUIBase::AddActionToAllButton(std::function<void()> /*action*/) {
    // TODO(framework): every Button under the screen once the toolkit's buttons are in.
}

void GUIBase::CheckScale() {
    // TODO(framework): match height (1) when width / height > 0.5625, else width (0), on the
    // screen's canvas scaler once the toolkit's scaler is in.
}

}  // namespace wf
