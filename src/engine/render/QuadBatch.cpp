/*
 * Gathers quads as vertices and indices and sends them to SDL when the texture changes or a caller
 * flushes.
 */
#include "engine/render/QuadBatch.h"

namespace wf {

void QuadBatch::Add(SDL_Texture* texture, const Quad& quad, SDL_Color color) {
    if (!texture) return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    const int base = static_cast<int>(verts_.size());
    for (int k = 0; k < 4; ++k) verts_.push_back(SDL_Vertex{quad.corner[k], color, quad.uv[k]});
    // Two triangles share corners 0 and 2, so the second quad, with base 4, adds 4, 5, 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

void QuadBatch::AddRect(SDL_Texture* texture, const SDL_FRect& d, float u0, float v0, float u1, float v1,
                        SDL_Color color) {
    Quad q{{{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}},
           {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
    Add(texture, q, color);
}

void QuadBatch::Flush() {
    if (target_ && texture_ && !indices_.empty()) {
        SDL_RenderGeometry(target_, texture_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++calls_;
    }
    // The lists empty even when nothing could be sent, so quads do not pile up without a target.
    verts_.clear();
    indices_.clear();
    texture_ = nullptr;
}

}  // namespace wf
