/*
 * Turns an object's sprite, size and transform into at most one quad per collection. Enabling
 * registers the component as a source and disabling removes it. The bounds and the quad both start
 * from LocalSize, so they agree on the extent.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteFiles.h"

namespace wf {

Vec2 SpriteRenderer::LocalSize() const {
    if (drawSize.x > 0 && drawSize.y > 0) return drawSize;
    if (sprite.empty()) return {};
    // The file lookup is repeated only when the name changes; a missing picture is remembered as
    // size zero.
    if (sizedFor_ != sprite) {
        const SpriteFiles::Info* info = SpriteFiles::Find(sprite);
        naturalSize_ = info ? info->size : Vec2{};
        sizedFor_ = sprite;
    }
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return naturalSize_ / ppu;
}

bool SpriteRenderer::HasPicture() const {
    return !sprite.empty() && SpriteFiles::Peek(sprite) != nullptr;
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = transform();
    Vec3 p = t.position();
    Vec2 size = LocalSize();
    // Subtracting the position leaves the rotated and scaled half-axes. A 2 × 1 sprite turned 45°
    // about z has r = (0.71, 0.71) and u = (-0.35, 0.35), so the absolute sums give (1.06, 1.06).
    Vec2 r = (t.TransformPoint({size.x / 2, 0, 0}) - p).xy();
    Vec2 u = (t.TransformPoint({0, size.y / 2, 0}) - p).xy();
    return Bounds{p, Vec3{std::abs(r.x) + std::abs(u.x), std::abs(r.y) + std::abs(u.y), 0}};
}

void SpriteRenderer::OnEnable() {
    RegisterSource();
}
void SpriteRenderer::OnDisable() {
    UnregisterSource();
}

void SpriteRenderer::CollectQuads(std::vector<WorldQuad>& out) {
    if (!Alive() || !isActiveAndEnabled() || sprite.empty() || color.a <= 0) return;
    Vec2 size = LocalSize();
    if (size.x <= 0 || size.y <= 0) return;
    const Transform& t = transform();
    Vec3 p = t.position();
    WorldQuad q;
    // Points at this component's own string, so the quad must be used before the component is
    // destroyed.
    q.sprite = &sprite;
    q.center = p.xy();
    // The object's full placement, mirror of a half-turn about y included.
    const float hx = size.x / 2 * (flipX ? -1.f : 1.f), hy = size.y / 2 * (flipY ? -1.f : 1.f);
    q.right = (t.TransformPoint({hx, 0, 0}) - p).xy();
    q.up = (t.TransformPoint({0, hy, 0}) - p).xy();
    q.tint = color;
    q.layer = SortingLayers::Order(sortingLayerName);
    q.order = sortingOrder;
    q.z = p.z;
    q.serial = serial();
    out.push_back(q);
}

}  // namespace wf
