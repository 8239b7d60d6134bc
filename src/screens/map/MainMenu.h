#pragma once
// The level map: a winding path of level dots from level 1 to the catalogue's last, scrolled by
// dragging or with the mouse wheel, opening on the level to play; the play button (normal or
// hard) captioned with that level, the settings button and, while a race runs, the race button
// with its countdown.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;
class GameObject;
class LoopListView;
class LoopListViewItem;
class Text;

class MainMenu : public GUIBase {
  public:
    // How far above the view's bottom the current level's row sits when the map opens, so the
    // dot is not hidden behind the play button.
    static constexpr float OpenOffset = 2 * 260;
    // Canvas pixels scrolled per line of the mouse wheel.
    static constexpr float WheelStep = 130;

    std::vector<Handle<Button>> listBtn;  // 0 normal level, 1 hard level
    Handle<Button> btnSetting;
    Handle<Button> btnShowEventCatRace;
    Handle<Text> textCountDownCatRace;
    Handle<GameObject> myEventCatRace;
    Handle<LoopListView> loopListView;
    std::vector<int> itemDataList;
    int CacheLevel = 0;
    RoutineId TimerCountDown = 0;

    bool Show(const GUIParameter& parameter = {}) override;
    void Hide(const GUIParameter& parameter = {}) override;
    void OnEndShowing() override;

    void OnPlayClick();
    void OnSettingClick();
    void ClickShowEventCatRace();
    // Shows the play button of the current sub-level's difficulty, captioned with the level.
    void CheckLevel();
    // A replay picked at or above the reached level becomes the reached level.
    void CheckCurentLevel();
    // Scrolls the path by lines of the mouse wheel (positive: further up the path).
    void ScrollLines(float lines);

    LoopListViewItem* OnGetItemByIndex(LoopListView& listView, int index);

    void Awake() override;
    void Update() override;

    static void RegisterType();

  private:
    bool wired_ = false;
};

}  // namespace wf
