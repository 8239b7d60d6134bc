#pragma once
// The 2D physics world over Box2D. One fixed step (FixedStep):
//   1. transforms moved by code since the last step are pushed into their bodies (a kinematic or
//      static body moved by its transform is placed there at once; MovePosition sweeps instead);
//      missing or changed fixtures and joints are made;
//   2. b2World::Step(dt, 8, 3);
//   3. joints whose reaction force exceeds their break force break (OnJointBreak2D);
//   4. the contacts and trigger overlaps that began during the step are delivered to the
//      components of both parties, skipping parties destroyed or deactivated meanwhile;
//   5. moving bodies are written back to their transforms, unless code moved a transform during
//      the deliveries (then code wins and the body follows at the next step).

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

class b2World;
class b2Body;

namespace wf {

class Rigidbody2D;
class Collider2D;
class Joint2D;
struct RaycastHit2D;

class PhysicsWorld final : public EngineModule {
  public:
    // Solver passes per step. Ropes are long chains of light links under a heavy piece; fewer
    // passes leave them stretchy and a hung piece creeps for seconds after the map appears.
    static constexpr int kVelocityIterations = 10;
    static constexpr int kPositionIterations = 10;

    PhysicsWorld();
    ~PhysicsWorld() override;
    // The world of the running engine, or nullptr.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    b2World& world() { return *world_; }
    // A static body at the origin that world-anchored joints hold on to.
    b2Body* groundBody() const { return ground_; }
    // 1 / the last step's length, for reaction forces.
    float invDt() const { return invDt_; }
    int64_t stepCount() const { return stepCount_; }

    int Raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D* results, int capacity,
                int layerMask);
    void SetIgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore);
    bool IsIgnored(uint64_t a, uint64_t b) const;
    bool HasIgnoredPairs() const { return !ignored_.empty(); }

    // Engine side: the components register while they have something in the world.
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Add(Joint2D* joint);
    void Remove(Joint2D* joint);
    // Engine side: a body to look at before the next step (its transform moved, or a move is asked).
    void Touch(Rigidbody2D* body) {
        if (body->touched) return;
        body->touched = true;
        touched_.push_back(body);
    }
    void BodyMoved(Rigidbody2D* body) {
        ++bodyMoves_;
        Touch(body);
    }
    // Engine side: a body was switched on or off, or changed kind.
    void BodiesChanged() { movingStale_ = true; }

    // Engine side: the contact listener records what began during a step.
    struct BeginEvent {
        Handle<Collider2D> a, b;
        bool trigger = false;
        Vec2 point{}, normal{};  // normal from a to b
        Vec2 velocityA{}, velocityB{};
        int pointCount = 0;
    };
    void RecordBegin(BeginEvent event) { events_.push_back(std::move(event)); }
    struct RayHit {
        void* fixture;
        Vec2 point, normal;
        float fraction;
    };

  private:
    class Listener;
    void PushTransforms(float dt);
    void SyncColliders(bool settingsWritten);
    void SyncJoints(bool settingsWritten);
    void BreakJoints();
    void DeliverEvents();
    void SyncBack();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    // Colliders not on their body's own object, or without a fixture: looked at every step.
    std::vector<Collider2D*> uncarried_;
    std::vector<Collider2D*> syncing_;
    bool collidersStale_ = true;
    size_t unmadeJoints_ = 0;  // registered joints without a Box2D joint
    bool jointsStale_ = true;
    std::vector<BeginEvent> events_;
    std::vector<BeginEvent> delivering_;
    std::vector<Handle<Joint2D>> breaking_;
    std::vector<Joint2D*> breakable_;  // joints_ in order, those with a finite break force
    bool breakableStale_ = true;
    // Bodies that may need pushing or moving before the next step (their transform moved since
    // they were synced, or a MovePosition waits), in no order; every other body is in sync.
    std::vector<Rigidbody2D*> touched_;
    std::vector<Rigidbody2D*> examining_;
    std::vector<Rigidbody2D*> pushed_;   // pushedThisStep is set on these
    std::vector<Rigidbody2D*> movers_;   // MovePosition calls taken up by this step
    int pendingMoves_ = 0;
    bool inPush_ = false;                // between the push and the end of the moves
    // Bodies switched on that are not static, in body order: those that may be written back.
    std::vector<Rigidbody2D*> moving_;
    bool movingStale_ = true;
    std::vector<Rigidbody2D*> pulling_;  // awake bodies written back after this step
    uint64_t bodyMoves_ = 0;             // transforms of registered bodies moved, ever
    std::vector<RayHit> rayScratch_;
    std::set<std::pair<uint64_t, uint64_t>> ignored_;
    Vec2 appliedGravity_{};
    float invDt_ = 50.0f;
    uint64_t seenSettingEdits_ = ~uint64_t{0};  // settings written when colliders and joints were last compared
    int64_t stepCount_ = 0;
};

}  // namespace wf
