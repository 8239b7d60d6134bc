#pragma once
// Opens from a booster button with none left (or a booster that could not play): one booster of
// that kind for a video or the button's price, played at once by the button.

#include "engine/core/Object.h"
#include "framework/core/Skill.h"
#include "puzzle/boosters/BoosterPopupData.h"
#include "screens/offers/OfferPopup.h"

namespace wf {

class Button;
class Text;
class VisualStateSwitcher;

class BoosterPopup : public OfferPopup {
public:
    using Data = BoosterPopupData;
    // The booster is played this long after the popup hides.
    static constexpr float UseDelay = 0.22f;

    Handle<Text> textPrice;
    Handle<VisualStateSwitcher> state;  // 0 hint, 1 cage, 2 Bob, 3 not now, 4 no cage target / none
    Handle<Button> btnAds, btnCoin, btnClose;

    Skill curSkill = Skill::NONE;
    int curPrice = 0;
    std::function<void()> useCurSkill;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickRewardAds();
    void OnClickUseCoin();
    void OnClickClose();
    void OnBackKeyAndroid() override { OnClickClose(); }

    void Awake() override;
    static void RegisterType();

private:
    // Whether curSkill is a booster that can be granted; logs when not.
    bool Grantable() const;
    void Use();
    bool wired_ = false;
};

}  // namespace wf
