/*
 * Converts points between world, viewport and screen space for one camera, and keeps the list of
 * enabled cameras from which the drawing one is chosen. Enabling appends and disabling removes, so
 * the list runs in the order of enabling and main() walks it from the back. Both screen
 * conversions go through viewport space and flip y on the way.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawTypes.h"

namespace wf {

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> list;
    return list;
}

void Camera::OnEnable() {
    auto& list = Enabled();
    // Taking the camera out first keeps it to one entry and moves it to the end if it was listed
    // already.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    auto& list = Enabled();
    Camera* fallback = nullptr;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Camera* c = *it;
        if (!c->Alive() || !c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

float Camera::Aspect() const {
    return aspect > 0 ? aspect : kDesignWidth / kDesignHeight;
}

float Camera::WorldPerPixel() const {
    return 2.0f * orthographicSize / kDesignHeight;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float hw = HalfWidth(), hh = HalfHeight();
    // A view without area would divide by zero, so the point is reported at the centre.
    if (hw <= 0 || hh <= 0) return {0.5f, 0.5f, world.z};
    return {0.5f + (world.x - c.x) / (2 * hw), 0.5f + (world.y - c.y) / (2 * hh), world.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = transform().position();
    return {c.x + (v.x - 0.5f) * 2 * HalfWidth(), c.y + (v.y - 0.5f) * 2 * HalfHeight(), v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    // Viewport y 0.75 becomes (1 - 0.75) * 1920 = 480 pixels from the top.
    return {v.x * kDesignWidth, (1 - v.y) * kDesignHeight, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint({screen.x / kDesignWidth, 1 - screen.y / kDesignHeight, screen.z});
}

}  // namespace wf
