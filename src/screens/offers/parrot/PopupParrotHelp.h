#pragma once
// Opens when a cat is caught by a flying bat or a thorn: the parrot rescues it for a video or
// coins; closing gives the cat up. Either answer runs the caught cat's routine, which reads the
// referee's isUseParrotHelp to learn which one it was.

#include <vector>

#include "engine/core/Object.h"
#include "puzzle/GameplayLink.h"
#include "screens/offers/OfferPopup.h"

namespace wf {

class Button;
class Text;

class PopupParrotHelp : public OfferPopup {
public:
    using Data = ParrotHelpData;

    int curPrice = 20;
    Handle<Text> textPrice;
    Handle<Button> btnAds, btnCoin, btnClose;
    std::vector<Handle<GameObject>> ParrotList;  // 0 the bat rescue, 1 the thorn rescue
    bool isShowByBat = false, isShowByThorn = false;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnclickUseToAds();
    void OnClickUseToCoin();
    void OnClickClose();
    void OnBackKeyAndroid() override { OnClickClose(); }

    void Awake() override;
    static void RegisterType();

private:
    void Rescue();
    Data datas;
    bool wired_ = false;
};

}  // namespace wf
