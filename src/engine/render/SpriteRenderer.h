#pragma once
// Draws one picture centred on its object, in world units through the main camera.
//
// The picture is a resource path under assets/ ("Sprites/Cats/vex.svg"; the extension may be left out,
// then .svg and .png are tried). SVGs are rasterised at the size they are drawn. A missing or
// unreadable picture writes one error naming it and draws nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawTypes.h"
#include "engine/render/WorldDrawList.h"

namespace wf {

class SpriteRenderer : public Component, public WorldSource {
  public:
    std::string sprite;
    Color color = Color::White();  // tint; alpha fades
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool flipX = false, flipY = false;
    // Size in world units before the object's scale; (0, 0): the picture's size / pixelsPerUnit.
    Vec2 drawSize{0, 0};
    float pixelsPerUnit = 100.0f;

    // Changes the picture (the same as setting `sprite`; kept for readability at call sites).
    void SetSprite(std::string path) { sprite = std::move(path); }
    // Size in world units before scale: drawSize, or the picture's natural size / pixelsPerUnit.
    Vec2 LocalSize() const;
    // The world-space box around the drawn picture (rotation and scale included). Works headless.
    Bounds bounds() const;
    // True when the picture file exists and can be read as an image header.
    bool HasPicture() const;

    void OnEnable() override;
    void OnDisable() override;
    void CollectQuads(std::vector<WorldQuad>& out) override;

  private:
    mutable std::string sizedFor_;
    mutable Vec2 naturalSize_{};
};

}  // namespace wf
