#pragma once
// A puzzle piece: its kind, variety, goal flag and state, the ropes that hold it, and the
// actions the rules and the referee use. The meeting rules and movements build on these fields.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "puzzle/objects/MyObjectState.h"
#include "puzzle/objects/MyRenderData.h"
#include "puzzle/objects/ObjectType.h"
#include "puzzle/objects/SpecificName.h"

namespace wf {

class MyObjectRenderer;
class Rigidbody2D;
class BoxCollider2D;
class RopeParent;
class LevelManager;
class Tween;

class MyObjectBehaviour : public Component {
public:
    // Authored on the template.
    ObjectType MyType = ObjectType::None;
    SpecificName MyName = SpecificName::None;
    Handle<MyObjectRenderer> MyRenderer;
    Handle<Rigidbody2D> MyRigbody;
    Handle<BoxCollider2D> MyBoxCollider;
    Handle<GameObject> Web_full, Web_halk;
    Handle<GameObject> mySilk;
    float MovingSpeed = 0.4f;
    int NumberItemTouch = 1;
    int Mypriority = 0;
    std::vector<MyRenderData> MyListSprite;
    bool MustDrop = false;
    bool IsFreeMoving = false;
    bool EnableNeckless = false;
    Handle<GameObject> body_normal, body_transform;

    // Set at run time.
    Handle<Transform> CatchPosition;
    MyObjectState MyState = MyObjectState::Hanging;
    int NumbeIteCount = 0;
    std::vector<Handle<RopeParent>> MyListRopes;
    std::vector<Handle<RopeParent>> listDrainToburst;
    bool IsPreset = false;
    bool IsCorrect = false;
    bool Ischeck = false;
    bool IsCatched = false;
    bool IsSummoning = false;
    Handle<LevelManager> myLevelManager;
    float delay = 0;
    float delayTimmer = 0;
    bool canResetDir = true;
    bool isRopeConected = false;
    bool isInited = false;
    std::shared_ptr<Tween> movingTween;
    Handle<Transform> BatTransform;
    Handle<GameObject> Bat;
    Handle<GameObject> Parrot;
    Handle<GameObject> Thorn;
    Handle<Transform> ThornTransform;
    Handle<GameObject> myCat;
    Handle<Transform> CatTransform;
    bool isHemstitch = false;

    void SetMyState(MyObjectState state) { MyState = state; }
    // True while fewer items were taken than this piece may take.
    bool CanTouchItem() const { return NumbeIteCount < NumberItemTouch; }
    bool IsContainRope(const RopeParent* rope) const;

    // Rebuilds MyListSprite from every sprite under the piece, inactive ones included.
    void GetAllMySprite();
    // Gives every sprite named in MyListSprite its recorded order back.
    void ResetAllMySprite();

    void Awake() override;
};

}  // namespace wf
