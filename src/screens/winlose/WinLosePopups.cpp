/*
 * Each popup copies a callback out of its Show parameter and runs it when its button is pressed.
 */
#include "screens/winlose/WinLosePopups.h"

#include "engine/core/TypeRegistry.h"
#include "screens/ScreenCommon.h"

namespace wf {

void WinPopup::RegisterType() {
    TypeRegistry::Global().Register<WinPopup>("WinPopup").Field("btnClose", &WinPopup::btnClose);
}

void WinPopup::Awake() { OnClick(btnClose, this, &WinPopup::OnClickClose); }

bool WinPopup::Show(const GUIParameter& parameter) {
    // Without a WinPopupData the callback of an earlier Show stays in place.
    if (auto* data = FirstParameter<WinPopupData>(parameter)) NextEvent = data->NextEvent;
    return GUIBase::Show(parameter);
}

void WinPopup::OnClickClose() {
    PlayPressSound();
    // Runs a copy, so the callback may replace NextEvent while it runs.
    if (auto next = NextEvent) next();
    Hide();
}

void LosePopup::RegisterType() {
    TypeRegistry::Global().Register<LosePopup>("LosePopup").Field("btnRetry", &LosePopup::btnRetry);
}

void LosePopup::Awake() { OnClick(btnRetry, this, &LosePopup::OnClickRetry); }

bool LosePopup::Show(const GUIParameter& parameter) {
    if (auto* data = FirstParameter<LosePopupData>(parameter)) RetryEvent = data->RetryEvent;
    return GUIBase::Show(parameter);
}

void LosePopup::OnClickRetry() {
    PlayPressSound();
    // Unlike the win popup's close, this does not hide the popup.
    if (auto retry = RetryEvent) retry();
}

}  // namespace wf
