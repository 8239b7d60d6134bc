#pragma once
// The splash while the game starts: a progress bar and its percent, and the version.

#include <functional>

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Slider;
class Text;

class SplashScreen : public GUIBase {
  public:
    std::function<float()> GetProgress;
    Handle<Slider> progressSlider;
    Handle<Text> VersionText;
    Handle<Text> percentText;
    float currentTime = 0;

    // "{0}%" of the whole percent of a progress clamped to 0..1.
    static std::string PercentText(float progress);

    bool Show(const GUIParameter& parameter = {}) override;
    void Update() override;

    static void RegisterType();

  private:
    void SetProgress(float progress);
};

}  // namespace wf
