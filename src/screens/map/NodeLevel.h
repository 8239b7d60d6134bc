#pragma once
// A simpler level dot that previews its level on the map's play button when tapped.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "screens/map/LevelMapTypes.h"

namespace wf {

class GameObject;
class MainMenu;
class Text;

class NodeLevel : public Component {
  public:
    NodePosition Position = NodePosition::NONE;
    Handle<Text> Level;
    Handle<GameObject> Mid_Bot, Mid_Top, Left, Right, First;
    Handle<MainMenu> myMainMenu;
    int curlevel_save = 0;
    int curlevel_Node = 0;

    // Shows myLevel at a placement (1 left, 2 middle-top, 3 right, 0 or 4 first, above 4 the
    // placement already set) in the look of done, active or not reached against curLevel.
    void Init(int curLevel, int myLevel, int nodePosition);
    // Sets the placement from a state number 0..4; other numbers change nothing.
    void GetNodeState(int state);
    // Shows this node's level on the play buttons without changing the player's level.
    void OnClickPlay();

    static void RegisterType();
};

}  // namespace wf
