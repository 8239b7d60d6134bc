/*
 * Tells the global type registry which puzzle components exist and which of their fields can be
 * set by name. RegisterPuzzleTypes is the single entry: it registers each type under a text name
 * and ties field names to member pointers, using helpers where several types share one field list.
 * The file also holds the JSON reader for MyRenderData, a structure with a sprite name and a
 * sorting order.
 */
#include "puzzle/PuzzleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/boosters/BoosterTypes.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/interactions/AnimLayDownCallBack.h"
#include "puzzle/interactions/Bar.h"
#include "puzzle/interactions/BreakAbleObject.h"
#include "puzzle/interactions/Cage.h"
#include "puzzle/interactions/DropByOrder.h"
#include "puzzle/interactions/FlaidBehaviour.h"
#include "puzzle/interactions/FreezeWater.h"
#include "puzzle/interactions/Ice.h"
#include "puzzle/interactions/MoveBetweenPoints.h"
#include "puzzle/interactions/ObstacleController.h"
#include "puzzle/objects/BodyPart.h"
#include "puzzle/objects/EmotionEffectControl.h"
#include "puzzle/objects/FightEffectControl.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/MyObjectRenderer.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/cutting/MetalRopeCuter.h"
#include "puzzle/cutting/RopeCutter.h"
#include "puzzle/rope/Rope.h"
#include "puzzle/rope/RopeManager.h"
#include "puzzle/rope/RopeParent.h"
#include "puzzle/rope/RopeRenderer.h"

namespace wf {

bool FieldCodec<MyRenderData>::Read(const nlohmann::json& j, MyRenderData& out, FieldContext& ctx) {
    // The sprite name is required and is checked before anything is read, because indexing a const
    // JSON object with a missing key is undefined. An object with only a SortingOrder is refused
    // here and out stays untouched.
    if (!j.is_object() || !j.contains("SpriteName")) {
        ctx.Error("expected { \"SpriteName\": text, \"SortingOrder\": number }");
        return false;
    }
    bool ok = FieldCodec<std::string>::Read(j["SpriteName"], out.SpriteName, ctx);
    // SortingOrder is optional; without it out keeps the number it came with. Read stands before
    // && ok so that it runs even when the name has failed, letting both fields report their errors
    // in one pass.
    if (j.contains("SortingOrder")) ok = FieldCodec<int>::Read(j["SortingOrder"], out.SortingOrder, ctx) && ok;
    return ok;
}

namespace {
// Gives T the common rope field list under its own name. The member pointers belong to Rope, so T
// has to be Rope or derive from it. The quoted names are separate from the C++ members: renaming a
// member does not rename the field, and changing the text changes what data must call it.
template <class T>
void RegisterRope(const char* name) {
    TypeRegistry::Global()
        .Register<T>(name)
        .Field("SegmentsPrefabs", &Rope::SegmentsPrefabs)
        .Field("FirstHang", &Rope::FirstHang)
        .Field("LastHang", &Rope::LastHang)
        .Field("SegmentsMode", &Rope::SegmentsMode)
        .Field("OverflowMode", &Rope::OverflowMode)
        .Field("useBendLimit", &Rope::useBendLimit)
        .Field("bendLimit", &Rope::bendLimit)
        .Field("HangFirstSegment", &Rope::HangFirstSegment)
        .Field("FirstSegmentConnectionAnchor", &Rope::FirstSegmentConnectionAnchor)
        .Field("LastSegmentConnectionAnchor", &Rope::LastSegmentConnectionAnchor)
        .Field("HangLastSegment", &Rope::HangLastSegment)
        .Field("BreakableJoints", &Rope::BreakableJoints)
        .Field("BreakForce", &Rope::BreakForce)
        .Field("overlapFactor", &Rope::overlapFactor)
        .Field("nodes", &Rope::nodes)
        .Field("EnablePhysics", &Rope::EnablePhysics);
}

// The same pattern for obstacles: T must be ObstacleController or a type derived from it, and gets
// the animation and the switch beside it.
template <class T>
void RegisterObstacle(const char* name) {
    TypeRegistry::Global()
        .Register<T>(name)
        .Field("Anim", &ObstacleController::Anim)
        .Field("canDoAnim", &ObstacleController::canDoAnim);
}

// Takes a builder that is already registered, so the type's name is chosen by the caller and only
// the fields are listed here. Types that inherit from MyObjectBehaviour by name rely on this list,
// so a field added here concerns them too.
void RegisterObjectFields(TypeBuilder<MyObjectBehaviour> b) {
    b.Field("MyType", &MyObjectBehaviour::MyType)
        .Field("MyName", &MyObjectBehaviour::MyName)
        .Field("MyRenderer", &MyObjectBehaviour::MyRenderer)
        .Field("MyRigbody", &MyObjectBehaviour::MyRigbody)
        .Field("MyBoxCollider", &MyObjectBehaviour::MyBoxCollider)
        .Field("Web_full", &MyObjectBehaviour::Web_full)
        .Field("Web_halk", &MyObjectBehaviour::Web_halk)
        .Field("mySilk", &MyObjectBehaviour::mySilk)
        // A piece built into the map (a drain in the floor) starts landed rather than hanging.
        .Field("MyState", &MyObjectBehaviour::MyState)
        .Field("MovingSpeed", &MyObjectBehaviour::MovingSpeed)
        .Field("NumberItemTouch", &MyObjectBehaviour::NumberItemTouch)
        .Field("Mypriority", &MyObjectBehaviour::Mypriority)
        .Field("MyListSprite", &MyObjectBehaviour::MyListSprite)
        .Field("MustDrop", &MyObjectBehaviour::MustDrop)
        .Field("IsFreeMoving", &MyObjectBehaviour::IsFreeMoving)
        .Field("EnableNeckless", &MyObjectBehaviour::EnableNeckless)
        .Field("body_normal", &MyObjectBehaviour::body_normal)
        .Field("body_transform", &MyObjectBehaviour::body_transform);
}
}  // namespace

void RegisterPuzzleTypes() {
    auto& r = TypeRegistry::Global();
    // Registered ahead of the two types below, which refer to it by this exact text. Keep the name
    // and the order together when changing either.
    RegisterObjectFields(r.Register<MyObjectBehaviour>("MyObjectBehaviour"));
    // Inherit takes a registered name, not a C++ type, so the compiler does not notice a
    // misspelled base. These two add no fields of their own.
    r.Register<FlaidBehaviour>("FlaidBehaviour").Inherit("MyObjectBehaviour");
    r.Register<DropByOrder>("DropByOrder").Inherit("MyObjectBehaviour");
    // The renderer is a component separate from the object behaviour, so its animations, effects
    // and shield are listed here and not in RegisterObjectFields.
    r.Register<MyObjectRenderer>("MyObjectRenderer")
        .Field("MyAnim", &MyObjectRenderer::MyAnim)
        .Field("CageAnim", &MyObjectRenderer::CageAnim)
        .Field("MyNeckless", &MyObjectRenderer::MyNeckless)
        .Field("RopeAround", &MyObjectRenderer::RopeAround)
        .Field("RootCatch", &MyObjectRenderer::RootCatch)
        .Field("ReviveEffect", &MyObjectRenderer::ReviveEffect)
        .Field("ListEffect", &MyObjectRenderer::ListEffect)
        .Field("listEmotionEffect", &MyObjectRenderer::listEmotionEffect)
        .Field("Shield", &MyObjectRenderer::Shield);
    r.Register<BodyPart>("BodyPart").Field("MyPart", &BodyPart::MyPart);
    // This type and the next one each pair a kind with the effect that belongs to it, but name the
    // kind differently: effectType here, MyType there.
    r.Register<EmotionEffectControl>("EmotionEffectControl")
        .Field("effectType", &EmotionEffectControl::effectType)
        .Field("Effect", &EmotionEffectControl::Effect);
    r.Register<FightEffectControl>("FightEffectControl")
        .Field("MyType", &FightEffectControl::MyType)
        .Field("Effect", &FightEffectControl::Effect);
    // Both ropes receive the full list directly and not through Inherit, so a new rope field
    // belongs in RegisterRope, where it reaches both.
    RegisterRope<Rope>("Rope");
    RegisterRope<SpiderRope>("SpiderRope");
    r.Register<RopeParent>("RopeParent")
        .Field("IsCuted", &RopeParent::IsCuted)
        .Field("IsMainRope", &RopeParent::IsMainRope)
        .Field("IsAddDrain", &RopeParent::IsAddDrain);
    // Registered without fields: the name is known to the registry, but no value can be set
    // through it here.
    r.Register<RopeManager>("RopeManager");
    r.Register<HintCutRope>("HintCutRope")
        .Field("blinkDuration", &HintCutRope::blinkDuration)
        .Field("blinkColor", &HintCutRope::blinkColor)
        .Field("levelManager", &HintCutRope::levelManager);
    // The booster components have their own registration function. Calling it here means that
    // whoever sets up the puzzle types needs no second call.
    RegisterBoosterTypes();
    // Besides the target and speed, the movement's current state is a field too, so a piece can be
    // given its starting motion and direction as data.
    r.Register<MoveBetweenPoints>("MoveBetweenPoints")
        .Field("endPos", &MoveBetweenPoints::endPos)
        .Field("speed", &MoveBetweenPoints::speed)
        .Field("isMoving", &MoveBetweenPoints::isMoving)
        .Field("movingToEnd", &MoveBetweenPoints::movingToEnd);
    r.Register<FreezeWater>("FreezeWater")
        .Field("Frozen", &FreezeWater::Frozen)
        .Field("Water", &FreezeWater::Water);
    // The four obstacle kinds share the two fields of RegisterObstacle. A field needed by only one
    // of them has to be added outside that template, since its pointers name ObstacleController.
    RegisterObstacle<ObstacleController>("ObstacleController");
    RegisterObstacle<Cage>("Cage");
    RegisterObstacle<Bar>("Bar");
    RegisterObstacle<BreakAbleObject>("BreakAbleObject");
    // Neither this type nor the next has fields to set; registering them makes their names known.
    r.Register<Ice>("Ice");
    r.Register<AnimLayDownCallBack>("AnimLayDownCallBack");
    // Running values such as isHit and delayTimer are listed beside settings such as delay, so
    // data can set the state a cutter starts in as well as its timing.
    r.Register<MetalRopeCuter>("MetalRopeCuter")
        .Field("BoxCollider", &MetalRopeCuter::BoxCollider)
        .Field("EffectSlash", &MetalRopeCuter::EffectSlash)
        .Field("turn", &MetalRopeCuter::turn)
        .Field("isHit", &MetalRopeCuter::isHit)
        .Field("canPlayEffect", &MetalRopeCuter::canPlayEffect)
        .Field("delay", &MetalRopeCuter::delay)
        .Field("delayTimer", &MetalRopeCuter::delayTimer);
    r.Register<RopeCutter>("RopeCutter").Field("MultipleCut", &RopeCutter::MultipleCut).Field("GPCam", &RopeCutter::GPCam);
    r.Register<RopeRenderer>("RopeRenderer").Field("Sprite", &RopeRenderer::Sprite);
    // The field is called RopeManager in data although the member is RopeManager_; the text also
    // matches the name of a registered type, but here it names a field of LevelManager.
    r.Register<LevelManager>("LevelManager")
        .Field("RopeManager", &LevelManager::RopeManager_)
        .Field("CountDownDrain", &LevelManager::CountDownDrain)
        .Field("isCanUseBuffBOB", &LevelManager::isCanUseBuffBOB);
}

}  // namespace wf
