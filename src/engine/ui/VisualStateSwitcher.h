#pragma once
// Shows one of several numbered looks: each state lists the objects it shows (every other state's
// objects are hidden) and may set a sprite and colour on a target image.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace wf {

class GameObject;
class Image;

struct VisualStateEntry {
    std::vector<Handle<GameObject>> objects;
    std::string sprite;  // empty: the image keeps its sprite
    std::optional<Color> color;
};

class VisualStateSwitcher : public Component {
  public:
    static void Register();

    std::vector<VisualStateEntry> states;
    Handle<Image> targetImage;

    // The state shown; −1 before the first switch.
    int state() const { return state_; }
    int stateCount() const { return static_cast<int>(states.size()); }
    // Shows state index; does nothing when it is already shown unless force is set. An index with
    // no state is logged and ignored.
    void SetState(int index, bool force = false);

    void Awake() override;

  private:
    int state_ = -1;
    int initialState_ = 0;
};

// A state is an object path, a list of paths, or { "objects": [...], "sprite": "...", "color": ... }.
template <>
struct FieldCodec<VisualStateEntry> {
    static bool Read(const nlohmann::json& j, VisualStateEntry& out, FieldContext& ctx);
};

}  // namespace wf
