#pragma once
// The cat-dance finale of a level: prepared when the level starts (the formation and its cats on
// the finale map, out of sight), played when the last sub-level is won (the camera glides over
// and the cats walk into their slots one after another).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "level/catalogue/ShapeType.h"
#include "puzzle/objects/SpecificName.h"

namespace wf {

class CatShape;
class LevelManager;
class MyObjectBehaviour;

class CatShapeManager : public Component {
public:
    // Seconds between two cats setting off.
    static constexpr float CatInterval = 0.2f;

    // Authored on the finale map template.
    std::vector<Handle<GameObject>> listMap;
    Handle<Transform> SpawnRight, SpawnLeft;

    // Set by Init.
    bool isInited = false;
    std::string mapId;
    Handle<LevelManager> levelManager;
    wf::ShapeType shapeType = wf::ShapeType::None;
    Handle<CatShape> catShape;
    std::function<void()> callBackAction;
    std::vector<SpecificName> listCatNameFromLevel;
    std::vector<Handle<MyObjectBehaviour>> listCatController;

    // Prepares the finale for the level's map id and last referee; nothing for ShapeType None.
    // Called once, after every sub-level map exists.
    void Init(const std::string& mapIdValue, LevelManager* levelManagerValue, wf::ShapeType shapeTypeValue);
    // Places the finale map (world position).
    void SetMapPosition(Vec3 position);
    // False when nothing was prepared; otherwise glides the camera here, plays the finale and calls
    // callBack once, when the last cat has reached its slot.
    bool TryShowCatShape(std::function<void()> callBack);

private:
    void ShowBackground();
    void CreateCats();
    Routine PlayCatShape();
};

}  // namespace wf
