#pragma once
// One booster button of the booster bar: shows how many of its booster the player owns (or the
// price when none is left), plays the booster on the current referee, and consumes one only once
// the booster has played.

#include <string>

#include "engine/core/Component.h"
#include "framework/core/Skill.h"

namespace wf {

class Animator;
class Button;
class EffectButtonCtrl2;
class GameObject;
class Text;
class VisualStateSwitcher;

class SkillController : public Component {
public:
    int MyPrice = 0;  // coins, shown on the price tag
    Handle<Text> TxtPrice;
    Handle<Text> TxtCount;
    Handle<GameObject> ObjPrice;
    Skill MySkill = Skill::NONE;
    Handle<Animator> Anim;
    // State 0: the player has some; state 1: none left.
    Handle<VisualStateSwitcher> MyVisualState;
    // The press effect; blocked, it keeps the unavailable look. Taps come from the Button on the
    // same object as this controller.
    Handle<EffectButtonCtrl2> SkillButton;
    int Count = 0;

    bool CanActiveSkill() const { return Count > 0; }
    bool EnoughCoin() const;

    // RefreshData, then unblocked.
    virtual void Init();
    // Plays the booster when the player has one, else opens the booster offer.
    virtual void OnSkillClick();
    // Redraws from the player record: hidden while locked, the count, the price tag when none is left.
    virtual void RefreshData();
    // The end of a play: on success one is consumed and saved; on failure the offer opens.
    virtual void OnCompletePlayskill(bool isSuccess);
    virtual void SetBlockBtn(bool isBlock);

    // Starts the booster on the current referee; refused (logged) when the player has none.
    void PlaySkill();
    // Whether the booster would do anything now.
    bool IsCanUseSkill() const;
    bool IsBlocked() const { return blocked_; }
    bool IsLocked() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OpenOffer(bool withData);
    std::string Name() const;
    bool blocked_ = false;
    int clickListener_ = -1;
};

}  // namespace wf
