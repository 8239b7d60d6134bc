// Our physics layer against bare Box2D on the same bodies and joints: hanging chains of 15 to 20
// hinged links with a weight each, swinging for 10 simulated seconds. The engine side builds the
// chains from templates and runs whole frames (transforms, components, routines); the counter
// "ratio" is engine time over bare Box2D time, measured in the same run; both use the solver
// passes of PhysicsWorld.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// The sizes, masses and drag here appear again as literals in the JSON templates below, so a
// change must be made in both places or the two sides swing different chains.
constexpr float kLinkLength = 0.5f;
constexpr float kLinkWidth = 0.15f;
constexpr float kLinkMass = 0.2f;
constexpr float kWeightSize = 0.8f;
constexpr float kWeightMass = 2.0f;
constexpr float kAngularDrag = 0.05f;
constexpr float kSeconds = 10.0f;
constexpr float kTilt = 50.0f * 3.14159265f / 180.0f;  // chains start swung out to one side

// Chains 0 to 5 get 15 to 20 links and chain 6 starts again at 15, so every full group of six
// holds 105 links.
int LinksOf(int chain) {
    return 15 + chain % 6;
}
b2Vec2 TopOf(int chain) {
    return {2.5f * chain, 0.0f};
}
// Centre of link i (or the weight, at i = links) of a chain laid out straight at the tilt.
b2Vec2 AlongChain(int chain, float distance) {
    // The tilt is measured from straight down: at distance 0.25 the point lies about 0.19 to the
    // right of the top and 0.16 below it. A box turned by kTilt has its long side on this line,
    // which is why callers pass the same angle for the body.
    b2Vec2 top = TopOf(chain);
    return {top.x + std::sin(kTilt) * distance, top.y - std::cos(kTilt) * distance};
}

// The hinge anchor sits at half the box height, 0.25 for a link and 0.4 for the weight, which is
// the top edge where the piece meets the one above.
const char* kLinkTemplate = R"({ "name": "Link", "tag": "Link", "components": [
    { "type": "Rigidbody2D", "mass": 0.2, "angularDrag": 0.05 },
    { "type": "BoxCollider2D", "size": [0.15, 0.5] },
    { "type": "HingeJoint2D", "anchor": [0, 0.25] } ] })";
const char* kWeightTemplate = R"({ "name": "Weight", "components": [
    { "type": "Rigidbody2D", "mass": 2.0, "angularDrag": 0.05 },
    { "type": "BoxCollider2D", "size": [0.8, 0.8] },
    { "type": "HingeJoint2D", "anchor": [0, 0.4] } ] })";
const char* kHookTemplate = R"({ "name": "Hook", "tag": "Hook", "components": [
    { "type": "Rigidbody2D", "bodyType": "Static" },
    { "type": "BoxCollider2D", "size": [0.3, 0.3] } ] })";

// --- Bare Box2D -------------------------------------------------------------------------------

b2Body* BareBox(b2World& world, b2BodyType type, b2Vec2 at, float angle, float w, float h, float mass) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.angle = angle;
    def.angularDamping = kAngularDrag;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(w * 0.5f, h * 0.5f);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.friction = 0.4f;
    body->CreateFixture(&fd);
    // The fixture's density of 1 gives a mass equal to the area, so the wanted mass is set
    // afterwards. A link has area 0.075 and must weigh 0.2, so its inertia grows by about 2.67.
    // The inertia is scaled first because the ratio needs the old md.mass. Static bodies have no
    // mass to divide by and skip this.
    if (type == b2_dynamicBody) {
        b2MassData md;
        body->GetMassData(&md);
        md.I *= mass / md.mass;
        md.mass = mass;
        body->SetMassData(&md);
    }
    return body;
}

void BareHinge(b2World& world, b2Body* above, b2Body* below, b2Vec2 worldPoint) {
    b2RevoluteJointDef def;
    def.bodyA = above;
    def.bodyB = below;
    // Both anchors come from one world point, so the two bodies must already stand at their final
    // position and angle.
    def.localAnchorA = above->GetLocalPoint(worldPoint);
    def.localAnchorB = below->GetLocalPoint(worldPoint);
    // Makes the starting pose the joint's zero angle; the hook is at 0 and the first link at 50
    // degrees. With no limit or motor enabled it doesn't influence the swing.
    def.referenceAngle = below->GetAngle() - above->GetAngle();
    world.CreateJoint(&def);
}

double RunBare(int chains, int steps) {
    b2World world({0.0f, -9.81f});
    for (int c = 0; c < chains; ++c) {
        b2Body* above = BareBox(world, b2_staticBody, TopOf(c), 0, 0.3f, 0.3f, 0);
        const int links = LinksOf(c);
        for (int i = 0; i < links; ++i) {
            b2Body* link = BareBox(world, b2_dynamicBody, AlongChain(c, kLinkLength * (i + 0.5f)), kTilt,
                                   kLinkWidth, kLinkLength, kLinkMass);
            // The hinge is at the link's upper end, half a link before its centre: link 3 is
            // centred at 1.75 and hinged at 1.5.
            BareHinge(world, above, link, AlongChain(c, kLinkLength * i));
            above = link;
        }
        // The weight's top edge touches the end of the last link. With 15 links the hinge is at
        // 7.5 and the centre at 7.9.
        b2Body* weight =
            BareBox(world, b2_dynamicBody, AlongChain(c, kLinkLength * links + kWeightSize * 0.5f), kTilt,
                    kWeightSize, kWeightSize, kWeightMass);
        BareHinge(world, above, weight, AlongChain(c, kLinkLength * links));
    }
    // Building the world stays outside the clock, as it does in RunEngine.
    auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < steps; ++s)
        world.Step(0.02f, wf::PhysicsWorld::kVelocityIterations, wf::PhysicsWorld::kPositionIterations);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --- Our engine -------------------------------------------------------------------------------

double RunEngine(int chains, int frames) {
    wf::Engine engine;
    auto& templates = wf::TemplateLibrary::Current();
    const auto link = nlohmann::json::parse(kLinkTemplate);
    const auto weight = nlohmann::json::parse(kWeightTemplate);
    const auto hook = nlohmann::json::parse(kHookTemplate);
    // Box2D and the sine and cosine take the tilt in radians, while SetRotationZ is given degrees.
    const float tiltDegrees = kTilt * wf::kRad2Deg;
    for (int c = 0; c < chains; ++c) {
        b2Vec2 top = TopOf(c);
        wf::GameObject* above =
            templates.InstantiateTree(hook, "bench hook", nullptr, wf::Vec3{top.x, top.y, 0});
        const int links = LinksOf(c);
        // Runs one past the links: the pass at i == links makes the weight, hung on the last link
        // like any other piece.
        for (int i = 0; i <= links; ++i) {
            const bool last = i == links;
            float along = last ? kLinkLength * links + kWeightSize * 0.5f : kLinkLength * (i + 0.5f);
            b2Vec2 at = AlongChain(c, along);
            wf::GameObject* go = templates.InstantiateTree(last ? weight : link, "bench chain", nullptr,
                                                           wf::Vec3{at.x, at.y, 0});
            go->transform().SetRotationZ(tiltDegrees);
            // The hinge belongs to the lower piece and points up at the previous one. It has to be
            // set before the first engine.Step(), which makes the joints.
            go->GetComponent<wf::HingeJoint2D>()->connectedBody = above->GetComponent<wf::Rigidbody2D>();
            above = go;
        }
    }
    engine.Step();  // makes the joints; the clock starts on a built scene
    auto start = std::chrono::steady_clock::now();
    engine.RunFrames(frames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_HangingChains(benchmark::State& state) {
    const int chains = static_cast<int>(state.range(0));
    // 500 physics steps here and 600 frames below cover the same 10 seconds, given frames of a
    // sixtieth of a second. Rounding is used because 0.02f isn't exact and a cast could drop a
    // step.
    const int steps = static_cast<int>(std::lround(kSeconds / 0.02f));
    const int frames = static_cast<int>(std::lround(kSeconds * 60.0f));
    double bare = 0, ours = 0;
    for (auto _ : state) {
        double b = RunBare(chains, steps);
        double e = RunEngine(chains, frames);
        bare += b;
        ours += e;
        // The reported time is the engine's stepping alone; building the scenes and the bare run
        // don't enter it.
        state.SetIterationTime(e);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n * 1000.0;
    state.counters["ours_ms"] = ours / n * 1000.0;
    // A ratio of the summed times, so long iterations weigh more than they would in a mean of
    // ratios.
    state.counters["ratio"] = ours / bare;
}
// Multiples of six keep the mix of chain lengths equal, so the sizes compare at 105, 210 and 525
// links.
BENCHMARK(BM_HangingChains)->Arg(6)->Arg(12)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    wf::Log::SetEchoToStderr(false);
    // Must come before the benchmarks run, since the templates name their components by type.
    wf::RegisterEngineTypes();
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv; whatever is left over ends the program with
    // 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
