/*
 * Switches sets of objects, and optionally one image's sprite and colour, between numbered states.
 * The codec reads each state from JSON in a short or a full form, Awake applies the initial one,
 * and SetState turns off the other states' objects before turning on the chosen one's.
 */
#include "engine/ui/VisualStateSwitcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace wf {

bool FieldCodec<VisualStateEntry>::Read(const nlohmann::json& j, VisualStateEntry& out, FieldContext& ctx) {
    // Cleared first, so keys missing from the JSON leave defaults, not values of an earlier read.
    out = {};
    if (j.is_string() || j.is_null()) {
        out.objects.resize(1);
        return FieldCodec<Handle<GameObject>>::Read(j, out.objects[0], ctx);
    }
    if (j.is_array()) return FieldCodec<std::vector<Handle<GameObject>>>::Read(j, out.objects, ctx);
    if (!j.is_object()) {
        ctx.Error("expected an object path, a list of paths or { \"objects\", \"sprite\", \"color\" }");
        return false;
    }
    bool ok = true;
    if (auto it = j.find("objects"); it != j.end()) {
        FieldPlace at(ctx, "objects");
        // Read stands before ok, so a later key is still read and its errors reported after an
        // earlier one failed.
        ok = FieldCodec<std::vector<Handle<GameObject>>>::Read(*it, out.objects, ctx) && ok;
    }
    if (auto it = j.find("sprite"); it != j.end()) {
        FieldPlace at(ctx, "sprite");
        ok = FieldCodec<std::string>::Read(*it, out.sprite, ctx) && ok;
    }
    if (auto it = j.find("color"); it != j.end()) {
        FieldPlace at(ctx, "color");
        Color c;
        if (FieldCodec<Color>::Read(*it, c, ctx))
            out.color = c;
        else
            ok = false;
    }
    return ok;
}

void VisualStateSwitcher::Register() {
    TypeRegistry::Global()
        .Register<VisualStateSwitcher>("VisualStateSwitcher")
        .Field("states", &VisualStateSwitcher::states)
        .Field("targetImage", &VisualStateSwitcher::targetImage)
        .Field("state", &VisualStateSwitcher::initialState_);
}

void VisualStateSwitcher::Awake() {
    // With three states, 7 becomes 2 and -1 becomes 0. An empty list is skipped, as the upper
    // bound would be -1. Forcing applies the state even if state_ already holds that index.
    if (!states.empty()) SetState(std::clamp(initialState_, 0, stateCount() - 1), true);
}

void VisualStateSwitcher::SetState(int index, bool force) {
    if (index < 0 || index >= stateCount()) {
        Log::Warning(Str("VisualStateSwitcher on \"", name(), "\": there is no state ", index, " (it has ",
                         stateCount(), ")"));
        return;
    }
    if (index == state_ && !force) return;
    state_ = index;
    const VisualStateEntry& shown = states[static_cast<size_t>(index)];
    auto inShown = [&](GameObject* g) {
        return std::any_of(shown.objects.begin(), shown.objects.end(),
                           [g](const Handle<GameObject>& h) { return h.Get() == g; });
    };
    // An object listed in both an old state and the shown one is passed over, so it is not
    // switched off and on again.
    for (auto& s : states)
        for (auto& h : s.objects)
            if (GameObject* g = h.Get(); g && !inShown(g)) g->SetActive(false);
    for (auto& h : shown.objects)
        if (GameObject* g = h.Get()) g->SetActive(true);
    if (Image* image = targetImage.Get()) {
        if (!shown.sprite.empty()) image->sprite = shown.sprite;
        if (shown.color) image->color = *shown.color;
    }
}

}  // namespace wf
