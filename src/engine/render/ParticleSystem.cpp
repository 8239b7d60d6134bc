/*
 * Ages and moves particles, emits new ones by rate and by timed bursts, and turns the live ones
 * into world quads. Play resets the cycle clock, delay, carry and burst index, which Simulate then
 * advances; particles enter through Emit and EmitOne, whether Simulate or a caller asks for them.
 * Play, Stop, Clear, Emit and Update refresh the idle flag, because both the playing state and the
 * particle list decide it. CollectQuads only reads this state, so drawing does not advance the
 * effect.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

namespace wf {

bool FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out, FieldContext& ctx) {
    // [0.5, 10] reads as ten particles at 0.5 seconds. A count written as 10.0 is a floating-point
    // number in JSON and is refused.
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number_integer()) {
        out = {j[0].get<float>(), j[1].get<int>()};
        return true;
    }
    if (j.is_object() && j.contains("time") && j["time"].is_number() && j.contains("count") &&
        j["count"].is_number_integer()) {
        out = {j["time"].get<float>(), j["count"].get<int>()};
        return true;
    }
    ctx.Error("expected a burst as [time, count] or {\"time\": t, \"count\": n}");
    return false;
}

namespace {
template <class T>
T OverLife(const std::vector<T>& keys, float t, T fallback) {
    if (keys.empty()) return fallback;
    if (keys.size() == 1) return keys[0];
    // With 3 keys, t = 0.75 gives x = 1.5, so i = 1 and f = 0.5, halfway between the second and
    // third keys. At t = 1 the min holds i at 1, so keys[i + 1] stays inside the list and f = 1
    // yields the last key.
    float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    size_t i = std::min(static_cast<size_t>(x), keys.size() - 2);
    float f = x - static_cast<float>(i);
    if constexpr (std::is_same_v<T, Color>)
        return Color::Lerp(keys[i], keys[i + 1], f);
    else
        return keys[i] + (keys[i + 1] - keys[i]) * f;
}
}  // namespace

float ParticleSystem::Range(float lo, float hi) {
    // Equal or reversed bounds answer the low one, which is how a Max left at 0 means no
    // variation. Written this way round, the test also keeps a NaN bound out of the distribution.
    if (!(hi > lo)) return lo;
    std::uniform_real_distribution<float> d(lo, hi);
    return d(rng_);
}

void ParticleSystem::Play() {
    // A system that is already playing keeps its place in the cycle.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    delayLeft_ = startDelay;
    emitCarry_ = 0;
    nextBurst_ = 0;
    SitOutWhileIdle();
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
    SitOutWhileIdle();
}

void ParticleSystem::Clear() {
    particles_.clear();
    SitOutWhileIdle();
}

void ParticleSystem::SitOutWhileIdle() {
    // With nothing alive and nothing to emit, a step does nothing until Play or Emit.
    SetIdleIn(kUpdatePass, particles_.empty() && !playing_);
}

void ParticleSystem::Restart() {
    Stop(true);
    Play();
}

void ParticleSystem::SetStartSize3D(bool on) {
    if (on && !startSize3D) {
        // A size of 0 or more was set explicitly and stays. Switching off leaves pinned values in
        // place, so switching on again does not pin anew.
        if (startSizeY < 0) startSizeY = startSize;
        if (startSizeZ < 0) startSizeZ = startSize;
    }
    startSize3D = on;
}

bool ParticleSystem::isEmitting() const {
    return playing_ && (looping || cycleTime_ < duration);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    SitOutWhileIdle();
}

void ParticleSystem::EmitOne() {
    // At the cap the new particle is dropped and the living ones stay. A negative cap counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
    Particle p{};
    float axis = std::atan2(direction.y, direction.x);
    float spread = std::clamp(shapeAngle, 0.0f, 180.0f) * kDeg2Rad;
    float a = axis + Range(-spread, spread);
    Vec2 dir{std::cos(a), std::sin(a)};
    // The square root spreads starting points evenly over the disc's area, where a plain uniform
    // radius would crowd the centre. A draw of 0.25 gives half the radius.
    float r = shapeRadius > 0 ? shapeRadius * std::sqrt(Range(0, 1)) : 0;
    float b = Range(0, 2 * kPi);
    p.position = {r * std::cos(b), r * std::sin(b)};
    p.velocity = dir * Range(startSpeed, startSpeedMax);
    // World particles take the system's placement once, at birth, so moving it later leaves them
    // where they are.
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint({p.position.x, p.position.y, 0}).xy();
        p.velocity = t.TransformDirection({p.velocity.x, p.velocity.y, 0}).xy();
    }
    // A lifetime above zero keeps age / lifetime finite in CollectQuads.
    p.lifetime = std::max(Range(startLifetime, startLifetimeMax), 1e-3f);
    float sx = Range(startSize, startSizeMax);
    float y = startSizeY >= 0 ? startSizeY : sx;
    p.size = startSize3D ? Vec2{sx, y} : Vec2{sx, sx};
    p.rotation = Range(startRotation, startRotationMax);
    particles_.push_back(p);
}

void ParticleSystem::OnEnable() {
    RegisterSource();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    UnregisterSource();
    Stop(true);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    SitOutWhileIdle();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || (particles_.empty() && !playing_)) return;  // nothing alive, nothing to emit
    // Age and move what is alive.
    const Vec2 g{0, -9.81f * gravityModifier};
    Vec2 gLocal = g;
    if (simulationSpace == ParticleSpace::Local) {
        // Gravity pulls down in the world whatever the system's turn.
        float rad = -transform().rotationZ() * kDeg2Rad;
        // Turning gravity back by the system's own rotation cancels the turn applied when drawing.
        // At 90 degrees with a modifier of 1, (0, -9.81) becomes (-9.81, 0) in the local frame.
        gLocal = {g.x * std::cos(rad) - g.y * std::sin(rad), g.x * std::sin(rad) + g.y * std::cos(rad)};
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gLocal * dt;
        p.position += p.velocity * dt;
    }
    // The dead leave before anything is emitted, so their room under maxParticles is free in this
    // same step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (!playing_) return;
    float step = dt;
    // The delay uses up part of the step and the cycle gets the rest: with 0.05 s left and a step
    // of 0.08 s, 0.03 s remain.
    if (delayLeft_ > 0) {
        float used = std::min(delayLeft_, step);
        delayLeft_ -= used;
        step -= used;
        if (step <= 0) return;
    }
    float before = cycleTime_;
    float after = before + step;
    // Bursts whose time falls in (before, after], and the one at 0 on the first step of a cycle.
    auto fireBursts = [&](float from, float to, bool includeFrom) {
        for (; nextBurst_ < bursts.size(); ++nextBurst_) {
            const ParticleBurst& bu = bursts[nextBurst_];
            bool in = (bu.time > from || (includeFrom && bu.time >= from)) && bu.time <= to;
            // The list is in time order, so the first burst beyond the window ends the search and
            // waits at nextBurst_ for a later step.
            if (!in) break;
            Emit(bu.count);
        }
    };
    // The walk needs ascending times, and bursts is a public field that may change between steps.
    std::sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
    const bool firstStep = before == 0;
    float emitSpan = step;
    if (after >= duration) {
        fireBursts(before, duration, firstStep);
        if (looping && duration > 0) {
            // Wrap into the next cycle (and any whole cycles a long frame covers).
            float rest = after - duration;
            while (rest >= duration) rest -= duration;
            // With a duration of 5, a step from 4.9 to 5.2 fires the bursts up to 5, then starts
            // the list again and fires those from 0 to 0.2.
            nextBurst_ = 0;
            fireBursts(0, rest, true);
            cycleTime_ = rest;
        } else {
            // A single cycle emits only up to its end: from 4.9 with a duration of 5, that is 0.1
            // s of a longer step.
            emitSpan = std::max(0.0f, duration - before);
            cycleTime_ = duration;
        }
    } else {
        fireBursts(before, after, firstStep);
        cycleTime_ = after;
    }
    // The fraction of a particle carries over. At 10 per second and steps of 0.016 s each step
    // adds 0.16, so the first particle comes on the seventh step (1.12) and 0.12 stays.
    emitCarry_ += rateOverTime * emitSpan;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    // A single cycle counts as playing until its last particle has died, so isPlaying() can be
    // true when isEmitting() is already false.
    if (!looping && cycleTime_ >= duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::CollectQuads(std::vector<WorldQuad>& out) {
    if (!Alive() || !isActiveAndEnabled() || sprite.empty() || particles_.empty()) return;
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Vec3 ls = t.localScale();
    const int layer = SortingLayers::Order(sortingLayerName);
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        Color c = startColor;
        if (!colorOverLifetime.empty()) {
            Color k = OverLife(colorOverLifetime, life, Color::White());
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        float sm = OverLife(sizeOverLifetime, life, 1.0f);
        Vec2 pos = p.position;
        float rot = p.rotation;
        // Local particles are placed by the transform as it is now, so they follow the system.
        if (simulationSpace == ParticleSpace::Local) {
            pos = t.TransformPoint({p.position.x, p.position.y, 0}).xy();
            rot += t.rotationZ();
        }
        float rad = rot * kDeg2Rad;
        // The absolute scale means that a negative one resizes the particles without mirroring
        // them.
        Vec2 half{p.size.x * std::abs(ls.x) * sm / 2, p.size.y * std::abs(ls.y) * sm / 2};
        WorldQuad q;
        // The quad points at this component's own string, so it must be used while the component
        // lives.
        q.sprite = &sprite;
        q.center = pos;
        q.right = {half.x * std::cos(rad), half.x * std::sin(rad)};
        q.up = {-half.y * std::sin(rad), half.y * std::cos(rad)};
        q.tint = c;
        q.layer = layer;
        q.order = sortingOrder;
        q.z = origin.z;
        q.serial = serial();
        out.push_back(q);
    }
}

}  // namespace wf
