#pragma once
// A last chance for a sub-level about to be lost: a bone thrown into the level (which the dogs go
// for) for a video or coins; play is paused meanwhile.

#include "engine/core/Object.h"
#include "screens/offers/OfferPopup.h"
#include "puzzle/GameplayLink.h"

namespace wf {

class Button;
class Text;

class LastChancePopup : public OfferPopup {
public:
    using Data = LastChancePopupData;

    int curPrice = 25;
    Handle<Text> textPrice;
    Handle<Button> btnAds, btnCoin, btnClose;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnClickLastChanceVideoAds();
    void OnClickLastChanceUseCoin();
    void OnClickClose();
    void OnBackKeyAndroid() override { OnClickClose(); }

    void Awake() override;
    static void RegisterType();

private:
    void ThrowBone();
    Data datas;
    bool wired_ = false;
};

}  // namespace wf
