#pragma once
// One emotion picture over a piece (heart, question mark, soul, bone, transform flash).

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace wf {

enum class EffectType : int { None = 0, Heart = 1, Question = 2, SoulOut = 3, SeeBone = 4, Transform = 5 };

template <>
struct EnumNames<EffectType> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, EffectType> values[] = {
        {"None", EffectType::None},         {"Heart", EffectType::Heart},   {"Question", EffectType::Question},
        {"SoulOut", EffectType::SoulOut},   {"SeeBone", EffectType::SeeBone}, {"Transform", EffectType::Transform}};
};

class EmotionEffectControl : public Component {
public:
    EffectType effectType = EffectType::None;
    Handle<GameObject> Effect;

    // Shows the effect and restarts its particles; an animated one hides itself 1 s later.
    void PlayEffect(bool isActive);
    // After 0.5 s shows (OnAnim) or hides the animated effect.
    void ShowAnimSeeBone(bool OnAnim);
    // How many times the effect was played, for whoever watches the piece's mood.
    int playedCount = 0;

private:
    Routine HideLater();
    Routine SeeBoneLater(bool OnAnim);
};

}  // namespace wf
