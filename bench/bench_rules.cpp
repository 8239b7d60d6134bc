// The puzzle rules and the engine together against bare Box2D on the same bodies and joints. A
// sub-level built from a diagram with the real templates (six ropes, three cats, two dogs and
// water) is played headless from the first cut to the verdict: both dogs drop into the water,
// then the cats are cut down one rope after another and the win is sent a second after the last
// landing. The bare side is a copy of the built Box2D world, taken just before the first cut; it
// loses the same joints and bodies at the same steps and takes as many steps. Only stepping is
// timed on either side (the engine's whole frames, cuts included); the counter "ratio" is engine
// time over bare time in the same run; both use PhysicsWorld's solver passes. The sound service
// is started before the map is built, as the game starts it before any level.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/audio/AudioController.h"
#include "level/LevelTypes.h"
#include "level/builder/PuzzleController.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/PuzzleTypes.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"

namespace {

// Diagram cells from world positions, as the level designers' files place them.
std::string Cell(const std::string& id, const std::string& prefab, float X, float Y, float w, float h) {
    return "<object id=\"" + id + "\" prefab=\"" + prefab + "\"><mxCell style=\"shape=ellipse;\" vertex=\"1\" parent=\"1\">"
           "<mxGeometry x=\"" + std::to_string(X) + "\" y=\"" + std::to_string(Y) + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" as=\"geometry\"/></mxCell></object>\n";
}
std::string Hook(const std::string& id, float x, float y) {
    return Cell(id, "Hook", (x + 4.5f) * 115, (7.35f - y) * 100, 40, 40);
}
std::string Piece(const std::string& id, const std::string& prefab, float x, float y) {
    return Cell(id, prefab, (x + 4) * 115, (7.5f - y) * 100, 150, 150);
}
std::string Link(const std::string& id, const std::string& from, const std::string& to) {
    return "<object id=\"" + id + "\" prefab=\"Rope\"><mxCell style=\"endArrow=none;\" edge=\"1\" parent=\"1\" source=\"" +
           from + "\" target=\"" + to + "\"><mxGeometry relative=\"1\" as=\"geometry\"/></mxCell></object>\n";
}

std::string SubLevel() {
    std::string body;
    body += Hook("h1", -3.3f, 5) + Piece("catA", "Cat1", -3.3f, 2) + Link("r1", "h1", "catA");
    body += Hook("h2", -2.2f, 5) + Hook("h3", -0.8f, 5) + Piece("catB", "Cat2", -1.5f, 1.5f);
    body += Link("r2", "h2", "catB") + Link("r3", "h3", "catB");
    body += Hook("h4", 0, 5.5f) + Piece("catC", "Cat", 0, 2.5f) + Link("r4", "h4", "catC");
    body += Hook("h5", 2.0f, 5.5f) + Piece("dog1", "BadDog", 2.0f, 2.5f) + Link("r5", "h5", "dog1");
    body += Hook("h6", 3.4f, 5.5f) + Piece("dog2", "BadDog", 3.4f, 2.5f) + Link("r6", "h6", "dog2");
    body += Piece("pond", "Water", 2.7f, -6.6f);
    return "<mxfile><diagram id=\"p1\" name=\"Page-1\"><mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>\n" +
           body + "</root></mxGraphModel></diagram></mxfile>";
}

// Rope ids and the game time of their cuts, counted from the first.
const std::vector<std::pair<std::string, float>> kCuts = {{"r5", 0.0f},  {"r6", 0.25f}, {"r1", 0.5f},
                                                          {"r2", 0.75f}, {"r3", 1.0f},  {"r4", 1.25f}};

// --- The bare copy ------------------------------------------------------------------------------

struct BareCopy {
    b2World world{{0.0f, -9.81f}};
    std::map<b2Body*, b2Body*> bodies;  // engine body -> copy
    std::map<b2Joint*, b2Joint*> joints;

    explicit BareCopy(b2World& from) {
        world.SetGravity(from.GetGravity());
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.gravityScale = b->GetGravityScale();
            def.fixedRotation = b->IsFixedRotation();
            def.bullet = b->IsBullet();
            def.awake = b->IsAwake();
            def.enabled = b->IsEnabled();
            b2Body* copy = world.CreateBody(&def);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.density = f->GetDensity();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                copy->CreateFixture(&fd);
            }
            if (def.type == b2_dynamicBody) {
                b2MassData md;
                b->GetMassData(&md);
                copy->SetMassData(&md);
            }
            bodies[b] = copy;
        }
        for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
            b2Body* a = bodies[j->GetBodyA()];
            b2Body* c = bodies[j->GetBodyB()];
            b2Joint* copy = nullptr;
            if (j->GetType() == e_revoluteJoint) {
                auto* r = static_cast<b2RevoluteJoint*>(j);
                b2RevoluteJointDef def;
                def.bodyA = a;
                def.bodyB = c;
                def.localAnchorA = r->GetLocalAnchorA();
                def.localAnchorB = r->GetLocalAnchorB();
                def.referenceAngle = r->GetReferenceAngle();
                def.enableLimit = r->IsLimitEnabled();
                def.lowerAngle = r->GetLowerLimit();
                def.upperAngle = r->GetUpperLimit();
                def.collideConnected = j->GetCollideConnected();
                copy = world.CreateJoint(&def);
            } else if (j->GetType() == e_distanceJoint) {
                auto* d = static_cast<b2DistanceJoint*>(j);
                b2DistanceJointDef def;
                def.bodyA = a;
                def.bodyB = c;
                def.localAnchorA = d->GetLocalAnchorA();
                def.localAnchorB = d->GetLocalAnchorB();
                def.length = d->GetLength();
                def.minLength = d->GetMinLength();
                def.maxLength = d->GetMaxLength();
                def.stiffness = d->GetStiffness();
                def.damping = d->GetDamping();
                def.collideConnected = j->GetCollideConnected();
                copy = world.CreateJoint(&def);
            }
            if (copy) joints[j] = copy;
        }
    }

    // Follows the engine world's structure: bodies switched off or gone, joints gone.
    void Follow(b2World& from) {
        std::set<b2Joint*> liveJoints;
        for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) liveJoints.insert(j);
        for (auto it = joints.begin(); it != joints.end();) {
            if (!liveJoints.count(it->first)) {
                world.DestroyJoint(it->second);
                it = joints.erase(it);
            } else {
                ++it;
            }
        }
        std::set<b2Body*> liveBodies;
        for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
            liveBodies.insert(b);
            auto it = bodies.find(b);
            if (it == bodies.end()) continue;
            if (it->second->IsEnabled() != b->IsEnabled()) it->second->SetEnabled(b->IsEnabled());
            if (it->second->GetType() != b->GetType()) it->second->SetType(b->GetType());
        }
        for (auto it = bodies.begin(); it != bodies.end();) {
            if (!liveBodies.count(it->first)) {
                for (auto j = joints.begin(); j != joints.end();) {
                    b2Joint* bj = j->second;
                    if (bj->GetBodyA() == it->second || bj->GetBodyB() == it->second)
                        j = joints.erase(j);  // Box2D destroys them with the body
                    else
                        ++j;
                }
                world.DestroyBody(it->second);
                it = bodies.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// --- The sub-level ----------------------------------------------------------------------------

void Cut(wf::LevelManager& lm, wf::RopeParent* rope) {
    // As the rope cutter cuts: the rope goes, then every piece it held asks whether it still hangs.
    rope->IsCuted = true;
    rope->gameObject().SetActive(false);
    rope->OnCuted();
    for (auto& h : lm.ListAllObject)
        if (wf::MyObjectBehaviour* o = h.Get(); o && o->IsContainRope(rope)) {
            lm.ResetPath();
            (void)o->IsRopeConected();
        }
    lm.CheckRopeCuttedToDrain(rope);
}

struct Run {
    double ours = 0, bare = 0;
    int steps = 0;
    bool won = false;
};

Run Play() {
    Run run;
    wf::Engine engine;
    wf::RecordingGameplayLink driver;
    driver.fixedBound = true;
    wf::GameplayLink::Set(&driver);
    wf::AudioController::Instance();  // the game starts its sound service before any level
    wf::GameObject* map = wf::TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
    map->SetActive(false);
    auto* pc = map->GetComponent<wf::PuzzleController>();
    pc->mapTextAsset = SubLevel();
    if (!pc->Build(&map->transform())) {
        wf::GameplayLink::Set(nullptr);
        return run;
    }
    map->SetActive(true);
    auto* lm = map->GetComponent<wf::LevelManager>();
    lm->ReloadObj();
    lm->SetDeepAnimal();
    lm->Init();
    std::map<std::string, wf::RopeParent*> ropes;
    for (auto& l : pc->ListLines)
        if (l.MxObj.Id) ropes[*l.MxObj.Id] = l.gameObject->GetComponent<wf::RopeParent>();
    engine.RunFrames(60);  // the ropes settle before the player's first cut

    b2World& world = engine.physics().world();
    BareCopy bare(world);
    const float frame = engine.options().frameTime;
    size_t nextCut = 0;
    float t = 0;
    while (driver.verdicts.empty() && t < 20) {
        auto start = std::chrono::steady_clock::now();
        while (nextCut < kCuts.size() && kCuts[nextCut].second <= t + 1e-4f) Cut(*lm, ropes[kCuts[nextCut++].first]);
        int64_t before = engine.physics().stepCount();
        engine.Step();
        run.ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int steps = static_cast<int>(engine.physics().stepCount() - before);
        bare.Follow(world);
        start = std::chrono::steady_clock::now();
        for (int s = 0; s < steps; ++s)
            bare.world.Step(0.02f, wf::PhysicsWorld::kVelocityIterations, wf::PhysicsWorld::kPositionIterations);
        run.bare += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.steps += steps;
        t += frame;
    }
    run.won = driver.verdicts == std::vector<bool>{true};
    wf::GameplayLink::Set(nullptr);
    return run;
}

void BM_SubLevelFromFirstCutToVerdict(benchmark::State& state) {
    double ours = 0, bare = 0;
    int steps = 0;
    bool won = true;
    for (auto _ : state) {
        Run r = Play();
        ours += r.ours;
        bare += r.bare;
        steps = r.steps;
        won = won && r.won;
        state.SetIterationTime(r.ours);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n * 1000.0;
    state.counters["ours_ms"] = ours / n * 1000.0;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["steps"] = steps;
    state.counters["won"] = won ? 1 : 0;
}
BENCHMARK(BM_SubLevelFromFirstCutToVerdict)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    wf::Log::SetEchoToStderr(false);
    wf::RegisterEngineTypes();
    wf::RegisterPuzzleTypes();
    wf::RegisterLevelTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
