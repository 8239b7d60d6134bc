/*
 * Polls a progress source once per update and mirrors it on a slider and a percent label. The
 * source is a callback handed over through Show, and until one is set the bar stays at zero.
 */
#include "screens/splash/SplashScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/SplashScreenData.h"

namespace wf {

void SplashScreen::RegisterType() {
    TypeRegistry::Global()
        .Register<SplashScreen>("SplashScreen")
        .Field("progressSlider", &SplashScreen::progressSlider)
        .Field("VersionText", &SplashScreen::VersionText)
        .Field("percentText", &SplashScreen::percentText);
}

// Truncates instead of rounding: 0.999 gives 99.9 and shows 99%, so 100% appears only once
// progress reaches 1.
std::string SplashScreen::PercentText(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    return std::to_string(static_cast<int>(p * 100)) + "%";
}

void SplashScreen::SetProgress(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (Slider* s = progressSlider.Get()) s->SetValueWithoutNotify(p);
    if (Text* t = percentText.Get()) t->text = PercentText(p);
}

bool SplashScreen::Show(const GUIParameter& parameter) {
    SetProgress(0);
    if (auto* data = FirstParameter<SplashScreenData>(parameter)) GetProgress = data->progress;
    // The version macro must be a string literal, since it is joined to the prefix at compile
    // time.
    if (Text* t = VersionText.Get()) t->text = "v." WF_APP_VERSION;
    currentTime = 0;
    return GUIBase::Show(parameter);
}

void SplashScreen::Update() {
    GUIBase::Update();
    if (GetProgress) SetProgress(GetProgress());
}

}  // namespace wf
