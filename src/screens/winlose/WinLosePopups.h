#pragma once
// Two plain result popups, ready for a flow that wants them: the win popup's close runs NextEvent,
// the lose popup's retry runs RetryEvent.

#include <functional>

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;

struct WinPopupData {
    std::function<void()> NextEvent;
};
struct LosePopupData {
    std::function<void()> RetryEvent;
};

class WinPopup : public GUIBase {
  public:
    std::function<void()> NextEvent;
    Handle<Button> btnClose;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickClose();
    void Awake() override;
    static void RegisterType();
};

class LosePopup : public GUIBase {
  public:
    std::function<void()> RetryEvent;
    Handle<Button> btnRetry;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickRetry();
    void Awake() override;
    static void RegisterType();
};

}  // namespace wf
