#pragma once
// Picks out words of a text in another colour (tutorial hints: "cut the <red>rope</red>") and can
// fade the text away, then move the tutorial on.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace wf {

class Text;

class ChangeTextColor : public Component {
  public:
    Handle<Text> text;  // empty: the text on this object
    std::vector<std::string> ListTextChangeColor;
    Color colorDefault = Color::White();
    Color colorChange{1, 0.82f, 0.25f, 1};
    std::string textChangedColor;

    // Every listed word wrapped in colour markup of colorChange.
    static std::string Colorize(const std::string& text, const std::vector<std::string>& words, Color colour);

    // Restores the coloured text and fades it out over 0.5 s; then moves an open tutorial on.
    void OpacityText();

    void Awake() override;

    static void RegisterType();

  private:
    Text* Label() const;
    Routine ContinueTutorialLater();
};

}  // namespace wf
