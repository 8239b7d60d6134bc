#pragma once
// A small particle system: sprite particles emitted continuously (rate per second) and in bursts,
// each with a lifetime, speed, start size (one value, or separate x/y/z with startSize3D), start
// colour, colour and size over life, and gravity. Simulated in Update by game time; drawn like
// sprites. Its random numbers come from its own generator, so effects never disturb the game's
// shared one.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/WorldDrawList.h"

namespace wf {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 1;
};
template <>
struct FieldCodec<ParticleBurst> {
    // [time, count] or {"time": t, "count": n}
    static bool Read(const nlohmann::json& j, ParticleBurst& out, FieldContext& ctx);
};

enum class ParticleSpace { Local, World };
template <>
struct EnumNames<ParticleSpace> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, ParticleSpace> values[] = {{"Local", ParticleSpace::Local},
                                                                       {"World", ParticleSpace::World}};
};

class ParticleSystem : public Component, public WorldSource {
  public:
    std::string sprite;
    float duration = 5.0f;  // length of one cycle
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    // Each "Max" above its base value draws uniformly between the two; otherwise the base is used.
    float startLifetime = 1.0f, startLifetimeMax = 0;
    float startSpeed = 2.0f, startSpeedMax = 0;
    float startSize = 0.3f, startSizeMax = 0;  // also the x size when startSize3D
    bool startSize3D = false;
    // The y and z sizes under startSize3D; below 0 they follow the drawn x size.
    float startSizeY = -1, startSizeZ = -1;
    float startRotation = 0, startRotationMax = 0;  // degrees
    Color startColor = Color::White();
    std::vector<Color> colorOverLifetime;  // evenly spaced over life, multiplied into the start colour
    std::vector<float> sizeOverLifetime;   // evenly spaced multipliers
    float gravityModifier = 0;             // × 9.81 world units/s² downwards
    float rateOverTime = 10;               // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    Vec2 direction{0, 1};   // emission axis, in the system's own frame
    float shapeAngle = 25;  // spread either side of the axis, degrees (180: all round)
    float shapeRadius = 0;  // particles start within this distance of the centre
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // Starts (or continues) emitting from the start of a cycle when not already playing.
    void Play();
    // Stops emitting; with clear, also removes the live particles.
    void Stop(bool clear = false);
    void Clear();
    // Emits n particles at once.
    void Emit(int count);
    // Stop(true) then Play(): the effect from the beginning.
    void Restart();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }
    // The x start size (the same value as startSize), for code written against separate axes.
    float startSizeX() const { return startSize; }
    void SetStartSizeX(float x) { startSize = x; }
    // Switches separate axes on or off; switching on pins y and z that follow x at the current
    // size, so that scaling x afterwards stretches the particles rather than growing them.
    void SetStartSize3D(bool on);
    void Seed(uint32_t seed) { rng_.seed(seed); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CollectQuads(std::vector<WorldQuad>& out) override;

    // Advances the simulation by dt seconds (Update does it with the frame's game time).
    void Simulate(float dt);

  private:
    struct Particle {
        Vec2 position, velocity;  // world, or the system's frame when Local
        float age, lifetime;
        Vec2 size;
        float rotation;
    };
    float Range(float lo, float hi);
    void EmitOne();
    void SitOutWhileIdle();

    std::vector<Particle> particles_;
    std::minstd_rand rng_{12345};
    bool playing_ = false;
    float cycleTime_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace wf
