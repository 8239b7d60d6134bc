#pragma once
// One row of the level map: a level's dot on one of four places of the winding path, the path
// piece up to the next row, the tick of a finished level, and the cat on the level to play.
// Rows are reused by the map's list: Init makes a row show another level from scratch.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "screens/map/LevelMapTypes.h"

namespace wf {

class Button;
class GameObject;
class Text;

class GUILevelItem : public Component {
  public:
    struct Data {
        int LevelID = 0;
    };
    // The look a dot or path piece takes (its VisualStateSwitcher state).
    static constexpr int PathDone = 1;    // "Proresion_true"
    static constexpr int PathToDo = 0;    // "Proresion_false"

    Data data;
    Handle<Text> txtLevel;
    Handle<Text> UIlevel;
    Handle<Button> btnClicked;   // middle-left
    Handle<Button> btnClicked1;  // left
    Handle<Button> btnClicked2;  // middle-right
    Handle<Button> btnClicked3;  // right
    std::function<void(int)> OnClicked;
    AnimLevel animLevel = AnimLevel::First;
    LevelSelectState LevelState = LevelSelectState::DotInactive;
    Handle<GameObject> left, right, mid_left, mid_right;
    Handle<GameObject> prores_left, prores_right, prores_mid_left, prores_mid_right;
    Handle<GameObject> tick;
    Handle<GameObject> Bg_park, Bg_house, Bg_jungle, Bg_winter;
    Handle<GameObject> goSelected;
    Handle<GameObject> cat_Vex;

    // The placement of a level's row: middle-left, left, middle-right, right, and round again.
    static AnimLevel PlacementOf(int levelId);

    // Shows the level of data; the row keeps no trace of the level it showed before.
    void Init(const Data& newData, GUILevelItem* itemBefore, std::function<void(int)> onClicked);
    // A dot was tapped: picks this level for a replay and moves the cat onto it.
    void OnBtnClicked();
    // The row's own theme band: park below 50, house below 100, jungle from 100.
    void SetBgMainMenu();

    void Awake() override;
    void FixedUpdate() override;

    static void RegisterType();

  private:
    GameObject* Dot() const;
    GameObject* PathPiece() const;
    void PlaceOnDot(GameObject* what) const;
    Routine CatIdleLater();
    bool wired_ = false;
};

}  // namespace wf
