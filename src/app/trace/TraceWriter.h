#pragma once
// `whiskerfall --trace`: one line per thing a player (or a script) can see happen, with T, the
// real time since the program started, in seconds with two decimals:
//
//   T scene NAME loaded
//   T screen GUI_NAME showed | hidden
//   T button OWNER NAME X Y W H shown | hidden     (usable or not any more, or moved; shown once at rest)
//   T level L sublevel S playing                   then one "T rope ID X1 Y1 X2 Y2" per rope
//   T level L sublevel S won | lost
//   T result won | lost
//
// Positions are design pixels (1080 × 1920, origin top-left). Lives on an object that survives
// scene loads and looks at everything once per frame, after the frame's updates; the frame's lines
// reach standard output once it has been drawn, so a reader sees a button only when it is on screen.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "puzzle/GameplayLink.h"

namespace wf {

class Button;
class GamePlayManager;

class TraceWriter : public Component {
  public:
    // Where the lines go; standard output (flushed at the end of each frame) when empty.
    std::function<void(const std::string&)> Sink;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    Routine FlushAfterEachFrame();
    void Write(const std::string& what);
    void WatchScreens();
    void WatchButtons();
    void WatchDriver();
    void OnState(GameState state);
    // The screen a button belongs to ("GUI_PausePopupHandler"), or "HUD".
    std::string OwnerOf(const Button& button) const;

    int sceneListener_ = 0;
    std::vector<int> screenStatus_;  // last status seen per screen number
    // Usable buttons by owner and name, with their rectangle: as reported, and as seen last frame.
    std::map<std::string, std::string> buttons_, lastFrame_;
    Handle<Component> driver_;
    int driverListener_ = 0;
    int sublevelListener_ = 0;
    int playingLevel_ = -1, playingSubLevel_ = -1;
    bool wroteLines_ = false;
    std::string lastVerdict_;  // "won" or "lost", of the last sub-level decided
};

}  // namespace wf
