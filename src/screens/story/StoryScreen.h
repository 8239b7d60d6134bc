#pragma once
// The story screen between sub-levels: the chapter's picture spins and grows in, and the continue
// button appears 2.5 s later to let the level go on.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;
class Image;
class Text;

// The line under a chapter's picture, found by the chapter's picture name; set in the layout.
struct StoryCaption {
    std::string Id;
    std::string Text;
};

template <>
struct FieldCodec<StoryCaption> {
    static bool Read(const nlohmann::json& j, StoryCaption& out, FieldContext& ctx);
};

class StoryScreen : public GUIBase {
  public:
    static constexpr float RevealSeconds = 1.5f;
    static constexpr float ContinueAfter = 2.5f;

    std::function<void()> ContinueAction;
    Handle<Button> btnContinue;
    Handle<Image> photoStory;
    Handle<Text> textCaption;
    std::vector<StoryCaption> captions;

    // The caption of the chapter with this picture name; empty when the layout has none.
    const std::string& CaptionOf(const std::string& id) const;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickContinue();

    void Awake() override;

    static void RegisterType();

  private:
    Routine Reveal();
    RoutineId reveal_ = 0;
    bool wired_ = false;
};

}  // namespace wf
