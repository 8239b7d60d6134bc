/*
 * Registers the drawing components with the global type registry, giving each a type name and a
 * list of field names tied to its public members. The names are plain strings, separate from the
 * C++ identifiers, so a member can be renamed without touching the name it is registered under.
 */
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace wf {

// A new component type needs its own Register call here, and a new public member is registered
// only once it has a Field line.
void RegisterRenderTypes() {
    auto& r = TypeRegistry::Global();
    r.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("aspect", &Camera::aspect)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
    // sortingLayerName and sortingLayer are two names for one member, so the two cannot hold
    // different values.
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
    r.Register<Animator>("Animator")
        .Field("clips", &Animator::clips)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed);
    using P = ParticleSystem;
    // startSize and startSizeX lead to the same member, just as startSizeX() in the class returns
    // startSize. The elements of bursts have their own FieldCodec and simulationSpace its own
    // EnumNames, both in ParticleSystem.h. The running state, such as the cycle clock and the live
    // particles, is private and not listed.
    r.Register<P>("ParticleSystem")
        .Field("sprite", &P::sprite)
        .Field("duration", &P::duration)
        .Field("looping", &P::looping)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("startDelay", &P::startDelay)
        .Field("startLifetime", &P::startLifetime)
        .Field("startLifetimeMax", &P::startLifetimeMax)
        .Field("startSpeed", &P::startSpeed)
        .Field("startSpeedMax", &P::startSpeedMax)
        .Field("startSize", &P::startSize)
        .Field("startSizeMax", &P::startSizeMax)
        .Field("startSize3D", &P::startSize3D)
        .Field("startSizeX", &P::startSize)
        .Field("startSizeY", &P::startSizeY)
        .Field("startSizeZ", &P::startSizeZ)
        .Field("startRotation", &P::startRotation)
        .Field("startRotationMax", &P::startRotationMax)
        .Field("startColor", &P::startColor)
        .Field("colorOverLifetime", &P::colorOverLifetime)
        .Field("sizeOverLifetime", &P::sizeOverLifetime)
        .Field("gravityModifier", &P::gravityModifier)
        .Field("rateOverTime", &P::rateOverTime)
        .Field("bursts", &P::bursts)
        .Field("maxParticles", &P::maxParticles)
        .Field("direction", &P::direction)
        .Field("shapeAngle", &P::shapeAngle)
        .Field("shapeRadius", &P::shapeRadius)
        .Field("simulationSpace", &P::simulationSpace)
        .Field("sortingOrder", &P::sortingOrder)
        .Field("sortingLayerName", &P::sortingLayerName);
}

}  // namespace wf
