// Building the largest shipped sub-level (read the diagram, make every piece, rope and base from
// templates, lay the ropes, switch the map on and take the first step, at which the engine makes
// the joints) against the floor of the same work: a bare pugixml parse of the same text plus the
// same bodies, box fixtures and joints made directly in a bare Box2D world, stepped once. The
// counter "ratio" is ours over the floor.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <pugixml.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/builder/PuzzleController.h"
#include "tools/command/HeadlessMap.h"

namespace {
namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

fs::path LargestDiagram() {
    fs::path best;
    uintmax_t size = 0;
    for (auto& e : fs::directory_iterator(wf::Resources::Root() / "MapConfig"))
        if (e.path().extension() == ".drawio" && e.file_size() > size) {
            size = e.file_size();
            best = e.path();
        }
    return best;
}

// What one built map holds, to make the same in bare Box2D.
struct Shape {
    struct Body { b2BodyType type; b2Vec2 p; float angle; bool box; b2Vec2 half; };
    std::vector<Body> bodies;
    std::vector<std::pair<int, int>> hinges, distances;
};

Shape Measure(wf::GameObject& map) {
    Shape s;
    std::map<const wf::Rigidbody2D*, int> index;
    for (auto* rb : map.GetComponentsInChildren<wf::Rigidbody2D>(true)) {
        auto* box = rb->GetComponent<wf::BoxCollider2D>();
        wf::Vec3 p = rb->transform().position();
        wf::Vec3 sc = rb->transform().lossyScale();
        index[rb] = static_cast<int>(s.bodies.size());
        s.bodies.push_back({rb->bodyType() == wf::RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody,
                            {p.x, p.y}, rb->transform().rotationZ() * wf::kDeg2Rad, box != nullptr,
                            box ? b2Vec2{box->size.value().x * std::fabs(sc.x) / 2, box->size.value().y * std::fabs(sc.y) / 2}
                                : b2Vec2{0.1f, 0.1f}});
    }
    auto link = [&](wf::Joint2D* j, std::vector<std::pair<int, int>>& out) {
        auto* own = j->GetComponent<wf::Rigidbody2D>();
        auto* other = j->connectedBody.Get();
        if (own && index.count(own)) out.push_back({index[own], other && index.count(other) ? index[other] : -1});
    };
    for (auto* h : map.GetComponentsInChildren<wf::HingeJoint2D>(true)) link(h, s.hinges);
    for (auto* d : map.GetComponentsInChildren<wf::DistanceJoint2D>(true)) link(d, s.distances);
    return s;
}

// Returns the time of the step alone, which the counters also show apart.
double Floor(const std::string& text, const Shape& s) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    b2World world({0, -9.81f});
    b2BodyDef ground;
    b2Body* anchor = world.CreateBody(&ground);
    std::vector<b2Body*> bodies;
    for (auto& b : s.bodies) {
        b2BodyDef def;
        def.type = b.type;
        def.position = b.p;
        def.angle = b.angle;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(b.half.x, b.half.y);
        b2FixtureDef f;
        f.shape = &box;
        f.density = 1;
        if (b.box) body->CreateFixture(&f);
        bodies.push_back(body);
    }
    for (auto [a, b] : s.hinges) {
        b2RevoluteJointDef def;
        def.Initialize(bodies[a], b < 0 ? anchor : bodies[b], bodies[a]->GetPosition());
        world.CreateJoint(&def);
    }
    for (auto [a, b] : s.distances) {
        b2DistanceJointDef def;
        b2Body* other = b < 0 ? anchor : bodies[b];
        def.Initialize(bodies[a], other, bodies[a]->GetPosition(), other->GetPosition());
        world.CreateJoint(&def);
    }
    // Our engine makes joints at its first physics step, so our side is timed through one step of
    // the built map: the floor steps its world once as well.
    auto before = clock_type::now();
    world.Step(1.0f / 50.0f, wf::PhysicsWorld::kVelocityIterations, wf::PhysicsWorld::kPositionIterations);
    benchmark::DoNotOptimize(world.GetJointCount());
    return std::chrono::duration<double>(clock_type::now() - before).count();
}

void BM_BuildLargestSubLevel(benchmark::State& state) {
    wf::Log::SetEnabled(false);
    wf::HeadlessMap session;
    fs::path file = LargestDiagram();
    std::string text = *wf::Resources::ReadFile(file);
    if (!session.Build(file)) {
        state.SkipWithError(session.error().c_str());
        return;
    }
    session.engine().Step();  // joints are made at the first physics step
    Shape shape = Measure(*session.map());
    wf::DestroyImmediate(session.map());

    double ours = 0, floor = 0, floorStep = 0;
    for (auto _ : state) {
        auto t0 = clock_type::now();
        wf::GameObject* map = wf::TemplateLibrary::Current().Instantiate("Prefabs/Maps/map demo");
        map->SetActive(false);
        auto* pc = map->GetComponent<wf::PuzzleController>();
        pc->mapTextAsset = text;
        pc->Build(&map->transform());
        map->SetActive(true);
        session.engine().Step();
        auto t1 = clock_type::now();
        floorStep += Floor(text, shape);
        auto t2 = clock_type::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        floor += std::chrono::duration<double>(t2 - t1).count();
        wf::DestroyImmediate(map);
        session.engine().scenes().FlushDestroys();  // its memory goes now, not in the next timed step
    }
    state.counters["bodies"] = static_cast<double>(shape.bodies.size());
    state.counters["joints"] = static_cast<double>(shape.hinges.size() + shape.distances.size());
    state.counters["ours_us"] = benchmark::Counter(ours * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["floor_us"] = benchmark::Counter(floor * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["floor_step_us"] = benchmark::Counter(floorStep * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    state.SetLabel(file.filename().string());
    wf::Log::SetEnabled(true);
}
BENCHMARK(BM_BuildLargestSubLevel)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
