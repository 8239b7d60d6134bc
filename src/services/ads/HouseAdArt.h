#pragma once
// Small builders for the house adverts' interface objects, in design pixels of the 1080 × 1920
// canvas.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace wf {

class GameObject;
class Transform;
class Image;
class RectTransform;

class HouseAdArt {
  public:
    // A root overlay canvas drawn above sortingOrder's screens, scaled like the game's screens.
    static GameObject* Canvas(const std::string& name, int sortingOrder);
    // A child rectangle anchored at anchor (0..1 of the parent), centred at offset, of size.
    static RectTransform* Rect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size);
    // The same rectangle stretched over the whole parent.
    static RectTransform* Fill(const std::string& name, Transform* parent);
    static Image* Picture(RectTransform* rect, const std::string& sprite, Color color = Color::White());
    static Text* Label(RectTransform* rect, const std::string& text, int fontSize, Color color,
                       TextAnchor alignment = TextAnchor::MiddleCenter);

    static constexpr Color kBrown{0.353f, 0.227f, 0.157f, 1};  // #5A3A28
    static constexpr Color kCream{1.0f, 0.957f, 0.871f, 1};    // #FFF4DE
    static constexpr const char* kFont = "Fonts/Quicksand-Bold.ttf";
};

}  // namespace wf
