#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace wf {

void RegisterRenderTypes() {
    auto& r = TypeRegistry::Global();
    r.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("aspect", &Camera::aspect)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingLayer", &SpriteRenderer::sortingLayerName)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawSize", &SpriteRenderer::drawSize)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
}

}  // namespace wf
