#pragma once
// The in-level interface: level label, clock (with its warning animation), one dot per
// sub-level, the difficulty boards, the pause button and, in debug builds, the level-jump field.
// The driver initialises it once the level is built, feeds it the clock every playing frame and
// hides it for the finale.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace wf {

class AnimController;
class Button;
class InputField;
class Text;
class UISubLevel;
class VisualStateSwitcher;

class UIGamePlay : public Component {
public:
    static constexpr float WarningDelay = 0.25f;
    static constexpr float WarningSeconds = 0.75f;

    Handle<Text> textLevel;
    Handle<Text> textTimer;
    Handle<VisualStateSwitcher> boardProgressState;  // 1 for a hard sub-level, 0 otherwise
    bool isAnimTimer = false;
    TweenPtr animTimer;
    Handle<GameObject> cheatGroup;
    Handle<GameObject> debug;
    Handle<InputField> InputLevel;
    Handle<GameObject> boardSpecialLevel;
    // Slides the whole interface in and out.
    Handle<AnimController> animController;
    bool isInited = false;
    std::vector<Handle<UISubLevel>> listUISubLevel;
    // Buttons wired in code.
    Handle<Button> btnPause;
    Handle<Button> btnPassLevel;
    Handle<Button> btnSetLevel;

    // Labels, dots, debug groups; subscribes to the driver once; shows the interface.
    void Init();
    // The clock label for time seconds left ("{0:D2}:{1:D2}" of minutes and seconds).
    void UpdateTimer(float time);
    // Starts the clock's turn to red once; further calls do nothing until ResetAnimTimer.
    void SetAnimTimerEnd();
    // Stops the warning where it is and makes the clock white again.
    void ResetAnimTimer();
    void ShowUI();
    void HideUI();
    // Level label, boards, dots and the warnings of a hard or special sub-level.
    void InitUISubLevel();
    void OnClickPauseGame();
    void OnClickCheatPassLevel();
    void OnClickSetLevel();

    // minutes:seconds of a time span of time seconds; negative times show 00:00 and the minutes
    // wrap at 60, as the time span's components do.
    static std::string FormatTimer(float time);

    void Start() override;
    // The back key (Escape) during play pauses, as the pause button does.
    void Update() override;

    static void RegisterType();

private:
    void NextSubLevelEvent();
    int eventListener_ = 0;
    bool wired_ = false;
};

}  // namespace wf
