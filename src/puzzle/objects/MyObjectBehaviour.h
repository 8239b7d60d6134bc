#pragma once
// A puzzle piece: its kind, variety, goal flag and state, the ropes that hold it, and the
// actions the rules and the referee use. The meeting rules live in ContactRules and TriggerRules,
// the walks in ObjectMovement; the handlers here forward to them.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "puzzle/interactions/HeldPieceMeetings.h"
#include "puzzle/objects/MyObjectState.h"
#include "puzzle/objects/MyRenderData.h"
#include "puzzle/objects/ObjectType.h"
#include "puzzle/objects/SpecificName.h"

namespace wf {

class MyObjectRenderer;
class Rigidbody2D;
class BoxCollider2D;
class Collider2D;
struct Collision2D;
class RopeParent;
class LevelManager;
class Tween;

using Action = std::function<void()>;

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
    float MovingSpeed = 0.4f;  // seconds per world unit: larger walks slower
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
    // Engine side: the caught pieces this kinematic catcher overlaps, and where its box stands
    // (see HeldPieceMeetings).
    std::vector<Handle<MyObjectBehaviour>> heldTouching;
    HeldPieceMeetings::Corners heldCorners;

    // Declared by the authored data; no rule reads them.
    int MypriorityCount = 0;
    std::vector<Handle<RopeParent>> listRope;
    bool IsSpiderMoving = false;
    int countdowndrain = 2;
    Handle<GameObject> textcountdown;

    // Called by the map's referee when its sub-level becomes current.
    virtual void Init(LevelManager* levelManager);
    // Plays the state's animation; nothing on a glass, bag or vase or without a renderer.
    virtual void PlayMyAim(MyObjectState state);
    virtual void PlayRandomAnimHanging();

    // Walks (see ObjectMovement). completeAction may be empty.
    virtual void MoveToPos(Vec2 endPos, Action completeAction, bool isRunAway);
    virtual void CatMoveToPos(Vec2 endPos, Action completeAction, bool isRunAway);
    virtual void ParrotMoveToPos(Vec2 endPos, Action completeAction, bool isRunAway);
    virtual void SpiderMovetoPos(Vec2 endPos, Action completeAction, bool isRunAway);
    virtual void MoveToPosBone(Vec2 endPos, Action completeAction, bool isRunAway);
    virtual void AttackTarget(MyObjectBehaviour* target, Action completeAction);
    virtual void MoveToTarget(MyObjectBehaviour* target, Action completeAction, bool doMyAnim, float delay);
    virtual void ParrotMoveToTarget(MyObjectBehaviour* target, Action completeAction, bool doMyAnim, float delay);
    virtual void MoveAwayTarget(Vec2 target, Action completeAction);
    virtual void MoveAwayBoneTarget(Vec2 target, Action completeAction);
    virtual void MoveAwayCatTarget(Vec2 target, Action completeAction);

    // Contact entry points, forwarded unchanged from the engine's callbacks; null means absent.
    virtual void OnMyCollisionEnter2D(const Collision2D* other);
    virtual void OnMyColliderEnter2D(Collider2D* other);

    // Marks every attached rope cut and shows or hides it and the rope picture.
    virtual void SetActiveMyRope(bool isActive);
    // Whether a hook still holds this piece through uncut ropes and other pieces; a piece that
    // lost its last hook is reported to the referee and becomes Dropping (its neighbours too).
    [[nodiscard]] virtual bool IsRopeConected();
    virtual void MoveToSetupPos(Vec2 endPos, Action completeAction);

    // The point beyond the screen edge on the far side of root, at target's height; faces the picture.
    Vec3 CalculateOppositePos(Vec3 target, Vec3 root, float offet);
    // Stops pacing for good and kills the running walk without its completion.
    void StopAutoMove();
    // The loser of a fight walks off: away from every water of the map, else away from this piece.
    void CheckWaterInMapForDogAndMuscle(MyObjectBehaviour* item, Action completeAction);

    // This piece (bat, thorn, web, parrot) takes hold of target.
    void Catch(MyObjectBehaviour* target);
    // Kinematic, still, without drag: the cat-shape finale places pieces by hand.
    void DeactivePhysic();
    [[nodiscard]] bool IsContainRope(const RopeParent* rope) const;
    void SetMyState(MyObjectState state) { MyState = state; }
    // True while fewer items were taken than this piece may take.
    bool CanTouchItem() const { return NumbeIteCount < NumberItemTouch; }
    // The cage booster picked this piece (the tap handler comes with the boosters).
    void ChoseByCageSkill();
    // Both answers of the parrot-help popup run this on the caught cat.
    void ParrotAttackBatOrThorn();

    // Rebuilds MyListSprite from every sprite under the piece, inactive ones included.
    void GetAllMySprite();
    // Gives every sprite named in MyListSprite its recorded order back.
    void ResetAllMySprite();

    MyObjectRenderer* renderer() const;
    Rigidbody2D* body() const;
    BoxCollider2D* boxCollider() const;
    Vec2 position2D() const;
    // The renderer's RootCatch, or the renderer, or this piece's own transform.
    Transform* RootCatch() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void ResetDirection() { canResetDir = true; }
};

}  // namespace wf
