#pragma once
// The world items of one frame: quads in world units that sprites and particles hand in, sorted
// and drawn by the Renderer. Sources register while enabled.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace wf {

struct WorldQuad {
    const std::string* sprite = nullptr;  // owned by the source; valid for the frame
    Vec2 center{};                        // world units
    // World vectors from the centre to the middle of the picture's right and top edges: they carry
    // size, rotation, mirroring and any skew of the parents.
    Vec2 right{0.5f, 0};
    Vec2 up{0, 0.5f};
    Color tint = Color::White();
    int layer = 0;  // sorting layer order
    int order = 0;  // sortingOrder
    float z = 0;
    uint64_t serial = 0;
};

// Something that draws in the world (sprites, particles).
class WorldSource {
  public:
    virtual ~WorldSource();
    // Appends this frame's quads.
    virtual void CollectQuads(std::vector<WorldQuad>& out) = 0;

  protected:
    void RegisterSource();    // from OnEnable
    void UnregisterSource();  // from OnDisable
    uint64_t serial() const { return serial_; }

  private:
    uint64_t serial_ = 0;
    bool registered_ = false;
};

class WorldDrawList {
  public:
    // Collects every registered source's quads, sorted into drawing order.
    void Build();
    std::vector<WorldQuad>& quads() { return quads_; }
    static std::vector<WorldSource*>& Sources();

  private:
    std::vector<WorldQuad> quads_;
};

}  // namespace wf
