// One shipped sub-level played headless from build to verdict exactly as `whiskerfall-level play
// --hint` plays it (the real rope cutter fed scripted swipes, the real referee), against bare
// Box2D stepping the same bodies and joints for the same number of steps with the solver passes
// of PhysicsWorld. The bare side replays what our world held at every step: bodies and joints
// made, removed, switched on and off, and pieces moved by code (kinematic ones, and dynamic ones
// whose transform the game set), as a recording taken from an untimed play; it does none of the
// game's rules. A transform the game set is placed and wakes its body, as our push does; a
// kinematic body that moved by itself is swept there by a velocity for the step.
//
// Measured on the release build (link-time optimised, as the game ships):
// Wall clock (counter "realtime" is simulated seconds per wall second; "ratio" ours over bare):
//   build/release/bench/bench_level
// Instructions (repeatable; read "Collected" from each summary, ratio = ours / bare):
//   valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/tmp/level.ours build/release/bench/bench_level --only=ours
//   valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/tmp/level.bare build/release/bench/bench_level --only=bare
// Each --only mode collects only its own path (ours: build to verdict; bare: world made from the
// recording and stepped). Ours is counted on its second play, as the wall-clock figure times warm
// plays: what a process reads once (templates, clip files, the sound list) is not charged to
// every level.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tools/command/HeadlessMap.h"
#include "tools/play/PlayScript.h"
#include "tools/play/PlaySession.h"

namespace {
namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

// Five ropes, eight pieces (dogs, a bone, a web, the cat), won by its hint order.
constexpr const char* kSubLevel = "Level22s0";

fs::path Diagram() {
    return wf::Resources::Root() / "MapConfig" / (std::string(kSubLevel) + ".drawio");
}

// --- What our world held, step by step ----------------------------------------------------------

struct FixtureRec {
    b2Shape::Type type = b2Shape::e_polygon;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    float friction = 0, restitution = 0, restitutionThreshold = 0, density = 0;
    bool sensor = false;
    b2Filter filter;
};

struct BodyRec {
    b2BodyDef def;
    std::vector<FixtureRec> fixtures;
    b2MassData mass{};
};

struct JointRec {
    b2JointType type = b2JointType::e_unknownJoint;
    int a = -1, b = -1;  // body ids
    b2RevoluteJointDef revolute;
    b2DistanceJointDef distance;
};

enum class OpKind { DestroyJoint, DestroyBody, CreateBody, SetEnabled, SetType, SetFixtures, SetPose, Sweep, CreateJoint };

struct Op {
    OpKind kind;
    int id = -1;       // body or joint id
    int payload = -1;  // index into Recording::bodies / joints
    bool enabled = true;
    bool wake = false;  // SetPose: the body is woken, as our push wakes it
    b2BodyType type = b2_staticBody;
    b2Vec2 p{}, v{};
    float angle = 0, w = 0;
};

struct Recording {
    b2Vec2 gravity{};
    float dt = 0.02f;
    int bodyIds = 0, jointIds = 0;
    std::vector<BodyRec> bodies;
    std::vector<JointRec> joints;
    std::vector<std::vector<Op>> steps;  // steps[k] is applied before bare step k
    int skippedShapes = 0, skippedJoints = 0;
    wf::PlayVerdict verdict = wf::PlayVerdict::None;
    double SimSeconds() const { return static_cast<double>(steps.size()) * dt; }
};

// Runs after the physics step (modules step after the built-in ones) and writes down how the
// world's bodies and joints changed since the last step.
class WorldRecorder : public wf::EngineModule {
  public:
    explicit WorldRecorder(Recording& rec) : rec_(rec) {}

    void FixedStep(float dt) override {
        if (dt <= 0) return;  // PhysicsWorld does not step either
        b2World& world = wf::PhysicsWorld::Current()->world();
        if (rec_.steps.empty()) {
            rec_.gravity = world.GetGravity();
            rec_.dt = dt;
        }
        std::vector<Op>& ops = rec_.steps.emplace_back();

        std::unordered_set<b2Joint*> liveJoints;
        for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) liveJoints.insert(j);
        std::unordered_set<b2Body*> liveBodies;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) liveBodies.insert(b);

        for (auto it = joints_.begin(); it != joints_.end();) {
            const bool same = liveJoints.count(it->first) && it->first->GetBodyA() == it->second.a &&
                              it->first->GetBodyB() == it->second.b && it->first->GetType() == it->second.type;
            if (same) {
                ++it;
                continue;
            }
            ops.push_back({OpKind::DestroyJoint, it->second.id});
            it = joints_.erase(it);
        }
        SortFrom(ops, 0);  // by id, not by where the allocator put things: the replay must repeat
        const size_t firstBodyOp = ops.size();
        for (auto it = bodies_.begin(); it != bodies_.end();) {
            if (liveBodies.count(it->first) && it->first->GetUserData().pointer == it->second.owner) {
                ++it;
                continue;
            }
            ops.push_back({OpKind::DestroyBody, it->second.id});
            it = bodies_.erase(it);
        }
        SortFrom(ops, firstBodyOp);
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            auto found = bodies_.find(b);
            if (found == bodies_.end()) {
                Op op{OpKind::CreateBody, rec_.bodyIds++, Snapshot(*b)};
                ops.push_back(op);
                bodies_.emplace(b, Track(*b, op.id));
                continue;
            }
            BodyTrack& t = found->second;
            if (b->IsEnabled() != t.enabled) {
                t.enabled = b->IsEnabled();
                Op op{OpKind::SetEnabled, t.id};
                op.enabled = t.enabled;
                ops.push_back(op);
            }
            if (b->GetType() != t.type) {
                t.type = b->GetType();
                Op op{OpKind::SetType, t.id};
                op.type = t.type;
                ops.push_back(op);
            }
            if (FixtureSignature(*b) != t.fixtures) {
                t.fixtures = FixtureSignature(*b);
                ops.push_back({OpKind::SetFixtures, t.id, Snapshot(*b)});
            }
            // Pieces moved by code rather than by forces: kinematic and static bodies, and dynamic
            // ones whose transform code set before this step (a dog walked to its target, say).
            // A kinematic body whose transform was not set went where it is by moving (its own
            // velocity, or a move our world made into a velocity for the step): the replay sweeps
            // it there too, awake and meeting what lies on its way, instead of placing it.
            const auto* rb = reinterpret_cast<const wf::Rigidbody2D*>(b->GetUserData().pointer);
            const bool pushed = rb && rb->pushedThisStep;
            if (b->GetType() != b2_dynamicBody || pushed) {
                Op op{b->GetType() == b2_kinematicBody && !pushed ? OpKind::Sweep : OpKind::SetPose, t.id};
                op.p = b->GetPosition();
                op.angle = b->GetAngle();
                op.v = b->GetLinearVelocity();
                op.w = b->GetAngularVelocity();
                // A push sets the transform and wakes the body even when nothing changed.
                op.wake = pushed && b->GetType() != b2_staticBody;
                if (pushed || !(op.p == t.p) || op.angle != t.angle || !(op.v == t.v) || op.w != t.w) {
                    t.p = op.p;
                    t.angle = op.angle;
                    t.v = op.v;
                    t.w = op.w;
                    ops.push_back(op);
                }
            }
        }
        for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
            if (joints_.count(j)) continue;
            JointRec jr;
            jr.type = j->GetType();
            jr.a = bodies_.at(j->GetBodyA()).id;
            jr.b = bodies_.at(j->GetBodyB()).id;
            if (jr.type == e_revoluteJoint) {
                auto* r = static_cast<b2RevoluteJoint*>(j);
                b2RevoluteJointDef& d = jr.revolute;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.referenceAngle = r->GetReferenceAngle();
                d.enableLimit = r->IsLimitEnabled();
                d.lowerAngle = r->GetLowerLimit();
                d.upperAngle = r->GetUpperLimit();
                d.enableMotor = r->IsMotorEnabled();
                d.motorSpeed = r->GetMotorSpeed();
                d.maxMotorTorque = r->GetMaxMotorTorque();
                d.collideConnected = r->GetCollideConnected();
            } else if (jr.type == e_distanceJoint) {
                auto* r = static_cast<b2DistanceJoint*>(j);
                b2DistanceJointDef& d = jr.distance;
                d.localAnchorA = r->GetLocalAnchorA();
                d.localAnchorB = r->GetLocalAnchorB();
                d.length = r->GetLength();
                d.minLength = r->GetMinLength();
                d.maxLength = r->GetMaxLength();
                d.stiffness = r->GetStiffness();
                d.damping = r->GetDamping();
                d.collideConnected = r->GetCollideConnected();
            } else {
                ++rec_.skippedJoints;
            }
            const int id = rec_.jointIds++;
            rec_.joints.push_back(jr);
            ops.push_back({OpKind::CreateJoint, id, static_cast<int>(rec_.joints.size()) - 1});
            joints_.emplace(j, JointTrack{id, j->GetBodyA(), j->GetBodyB(), jr.type});
        }
    }

  private:
    struct BodyTrack {
        int id;
        uintptr_t owner;
        std::vector<const void*> fixtures;
        bool enabled;
        b2BodyType type;
        b2Vec2 p, v;
        float angle, w;
    };
    struct JointTrack {
        int id;
        b2Body *a, *b;
        b2JointType type;
    };

    static void SortFrom(std::vector<Op>& ops, size_t from) {
        std::sort(ops.begin() + static_cast<std::ptrdiff_t>(from), ops.end(),
                  [](const Op& x, const Op& y) { return x.id < y.id; });
    }

    static std::vector<const void*> FixtureSignature(b2Body& b) {
        std::vector<const void*> s;
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) s.push_back(f);
        return s;
    }

    BodyTrack Track(b2Body& b, int id) {
        return {id,           b.GetUserData().pointer, FixtureSignature(b), b.IsEnabled(),
                b.GetType(),  b.GetPosition(),         b.GetLinearVelocity(), b.GetAngle(),
                b.GetAngularVelocity()};
    }

    int Snapshot(b2Body& b) {
        BodyRec r;
        b2BodyDef& d = r.def;
        d.type = b.GetType();
        d.position = b.GetPosition();
        d.angle = b.GetAngle();
        d.linearVelocity = b.GetLinearVelocity();
        d.angularVelocity = b.GetAngularVelocity();
        d.linearDamping = b.GetLinearDamping();
        d.angularDamping = b.GetAngularDamping();
        d.allowSleep = b.IsSleepingAllowed();
        d.awake = b.IsAwake();
        d.fixedRotation = b.IsFixedRotation();
        d.bullet = b.IsBullet();
        d.enabled = b.IsEnabled();
        d.gravityScale = b.GetGravityScale();
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
            FixtureRec fr;
            fr.type = f->GetType();
            switch (fr.type) {
                case b2Shape::e_polygon: fr.polygon = *static_cast<b2PolygonShape*>(f->GetShape()); break;
                case b2Shape::e_circle: fr.circle = *static_cast<b2CircleShape*>(f->GetShape()); break;
                case b2Shape::e_edge: fr.edge = *static_cast<b2EdgeShape*>(f->GetShape()); break;
                default: ++rec_.skippedShapes; continue;
            }
            fr.friction = f->GetFriction();
            fr.restitution = f->GetRestitution();
            fr.restitutionThreshold = f->GetRestitutionThreshold();
            fr.density = f->GetDensity();
            fr.sensor = f->IsSensor();
            fr.filter = f->GetFilterData();
            r.fixtures.push_back(fr);
        }
        b.GetMassData(&r.mass);
        rec_.bodies.push_back(std::move(r));
        return static_cast<int>(rec_.bodies.size()) - 1;
    }

    Recording& rec_;
    std::unordered_map<b2Body*, BodyTrack> bodies_;
    std::unordered_map<b2Joint*, JointTrack> joints_;
};

// --- The two paths --------------------------------------------------------------------------

// Our path: what `whiskerfall-level play FILE --hint` runs.
wf::PlayVerdict PlayOurs() {
    wf::PlayScript script;
    script.hint = true;
    wf::PlaySession session(script);
    std::ostringstream timeline;
    return session.Run(Diagram(), timeline);
}

Recording Record() {
    Recording rec;
    wf::HeadlessMap::SetBuildWatcher(
        [&](wf::HeadlessMap& map) { map.engine().AddModule(std::make_unique<WorldRecorder>(rec)); });
    rec.verdict = PlayOurs();
    wf::HeadlessMap::SetBuildWatcher(nullptr);
    return rec;
}

void MakeFixtures(b2Body& body, const BodyRec& r) {
    while (b2Fixture* f = body.GetFixtureList()) body.DestroyFixture(f);
    for (const FixtureRec& fr : r.fixtures) {
        b2FixtureDef fd;
        switch (fr.type) {
            case b2Shape::e_circle: fd.shape = &fr.circle; break;
            case b2Shape::e_edge: fd.shape = &fr.edge; break;
            default: fd.shape = &fr.polygon; break;
        }
        fd.friction = fr.friction;
        fd.restitution = fr.restitution;
        fd.restitutionThreshold = fr.restitutionThreshold;
        fd.density = fr.density;
        fd.isSensor = fr.sensor;
        fd.filter = fr.filter;
        body.CreateFixture(&fd);
    }
    if (body.GetType() == b2_dynamicBody) body.SetMassData(&r.mass);
}

// Bare Box2D: the recorded bodies and joints, stepped as many times as our play stepped.
void PlayBare(const Recording& rec) {
    b2World world(rec.gravity);
    std::vector<b2Body*> bodies(static_cast<size_t>(rec.bodyIds), nullptr);
    std::vector<b2Joint*> joints(static_cast<size_t>(rec.jointIds), nullptr);
    std::vector<const Op*> swept;  // their velocities after the step are what our world left
    for (const std::vector<Op>& ops : rec.steps) {
        swept.clear();
        for (const Op& op : ops) {
            const auto id = static_cast<size_t>(op.id);
            switch (op.kind) {
                case OpKind::DestroyJoint:
                    if (joints[id]) world.DestroyJoint(joints[id]);
                    joints[id] = nullptr;
                    break;
                case OpKind::DestroyBody:
                    for (b2JointEdge* e = bodies[id]->GetJointList(); e; e = e->next)
                        for (b2Joint*& j : joints)
                            if (j == e->joint) j = nullptr;
                    world.DestroyBody(bodies[id]);
                    bodies[id] = nullptr;
                    break;
                case OpKind::CreateBody: {
                    const BodyRec& r = rec.bodies[static_cast<size_t>(op.payload)];
                    bodies[id] = world.CreateBody(&r.def);
                    MakeFixtures(*bodies[id], r);
                    break;
                }
                case OpKind::SetEnabled: bodies[id]->SetEnabled(op.enabled); break;
                case OpKind::SetType: bodies[id]->SetType(op.type); break;
                case OpKind::SetFixtures: MakeFixtures(*bodies[id], rec.bodies[static_cast<size_t>(op.payload)]); break;
                case OpKind::SetPose:
                    bodies[id]->SetTransform(op.p, op.angle);
                    bodies[id]->SetLinearVelocity(op.v);
                    bodies[id]->SetAngularVelocity(op.w);
                    if (op.wake) bodies[id]->SetAwake(true);
                    break;
                case OpKind::Sweep: {
                    b2Body* b = bodies[id];
                    b->SetLinearVelocity((1.0f / rec.dt) * (op.p - b->GetPosition()));
                    b->SetAngularVelocity((op.angle - b->GetAngle()) / rec.dt);
                    swept.push_back(&op);
                    break;
                }
                case OpKind::CreateJoint: {
                    const JointRec& jr = rec.joints[static_cast<size_t>(op.payload)];
                    b2Body* a = bodies[static_cast<size_t>(jr.a)];
                    b2Body* b = bodies[static_cast<size_t>(jr.b)];
                    if (!a || !b) break;
                    if (jr.type == e_revoluteJoint) {
                        b2RevoluteJointDef d = jr.revolute;
                        d.bodyA = a;
                        d.bodyB = b;
                        joints[id] = world.CreateJoint(&d);
                    } else if (jr.type == e_distanceJoint) {
                        b2DistanceJointDef d = jr.distance;
                        d.bodyA = a;
                        d.bodyB = b;
                        joints[id] = world.CreateJoint(&d);
                    }
                    break;
                }
            }
        }
        world.Step(rec.dt, wf::PhysicsWorld::kVelocityIterations, wf::PhysicsWorld::kPositionIterations);
        for (const Op* op : swept)
            if (b2Body* b = bodies[static_cast<size_t>(op->id)]) {
                b->SetLinearVelocity(op->v);
                b->SetAngularVelocity(op->w);
            }
    }
    benchmark::DoNotOptimize(world.GetBodyCount());
}

void BM_PlayHintToVerdict(benchmark::State& state) {
    const Recording rec = Record();
    if (rec.verdict != wf::PlayVerdict::Won) {
        state.SkipWithError("the sub-level is no longer won by its hint order");
        return;
    }
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = clock_type::now();
        benchmark::DoNotOptimize(PlayOurs());
        auto t1 = clock_type::now();
        PlayBare(rec);
        auto t2 = clock_type::now();
        const double e = std::chrono::duration<double>(t1 - t0).count();
        ours += e;
        bare += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sim_s"] = rec.SimSeconds();
    state.counters["steps"] = static_cast<double>(rec.steps.size());
    state.counters["ours_ms"] = ours / n * 1000.0;
    state.counters["bare_ms"] = bare / n * 1000.0;
    state.counters["realtime"] = rec.SimSeconds() * n / ours;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.SetLabel(kSubLevel);
}
BENCHMARK(BM_PlayHintToVerdict)->UseManualTime()->Unit(benchmark::kMillisecond);

// One play of one path with callgrind collecting only that path.
int RunOnce(const std::string& which) {
    if (which == "ours") {
        PlayOurs();  // warm-up: templates and clips are read once per process
        CALLGRIND_TOGGLE_COLLECT;
        const wf::PlayVerdict verdict = PlayOurs();
        CALLGRIND_TOGGLE_COLLECT;
        std::printf("ours: %s, verdict %s\n", kSubLevel, wf::PlaySession::Name(verdict));
        return verdict == wf::PlayVerdict::Won ? 0 : 1;
    }
    if (which == "bare") {
        const Recording rec = Record();
        CALLGRIND_TOGGLE_COLLECT;
        PlayBare(rec);
        CALLGRIND_TOGGLE_COLLECT;
        std::printf("bare: %s, %zu steps (%.2f s), %d bodies and %d joints made, %d shapes and %d joints not copied\n",
                    kSubLevel, rec.steps.size(), rec.SimSeconds(), rec.bodyIds, rec.jointIds, rec.skippedShapes,
                    rec.skippedJoints);
        return rec.verdict == wf::PlayVerdict::Won ? 0 : 1;
    }
    std::fprintf(stderr, "bench_level: --only takes ours or bare\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    wf::Log::SetEchoToStderr(false);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--only=", 7) == 0) return RunOnce(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
