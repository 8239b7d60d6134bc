#pragma once
// Textured quads gathered for one SDL_RenderGeometry call per run of the same texture, so that a
// frame's pictures reach the display in a few calls instead of one per picture (nine per sliced
// panel). Colours travel with the corners; the textures' own colour and alpha mods are not used.

#include <SDL.h>

#include <vector>

namespace wf {

class QuadBatch {
  public:
    // Corners in output pixels and their texture coordinates, going round the quad.
    struct Quad {
        SDL_FPoint corner[4];
        SDL_FPoint uv[4];
    };

    void SetTarget(SDL_Renderer* target) { target_ = target; }
    // Queues a quad; a texture other than the one gathered so far sends those first.
    void Add(SDL_Texture* texture, const Quad& quad, SDL_Color color);
    // An upright rectangle showing the part (u0, v0)–(u1, v1) of the texture.
    void AddRect(SDL_Texture* texture, const SDL_FRect& dst, float u0, float v0, float u1, float v1,
                 SDL_Color color);
    // Sends what is gathered (before a state change such as a clip, and at the end).
    void Flush();
    // Calls sent since the last ResetCount.
    int calls() const { return calls_; }
    void ResetCount() { calls_ = 0; }

  private:
    SDL_Renderer* target_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    int calls_ = 0;
};

}  // namespace wf
