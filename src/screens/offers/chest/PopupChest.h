#pragma once
// Opens when a chest is broken open: its booster is the player's, one for closing or two for a
// video; play is paused meanwhile.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "puzzle/GameplayLink.h"
#include "screens/offers/OfferPopup.h"

namespace wf {

class Button;

class PopupChest : public OfferPopup {
public:
    static constexpr int VideoQuantity = 2;
    static constexpr int CloseQuantity = 1;

    std::string buffTyepe;  // "cage", "hint" or "bob", as the chest named it
    // One picture per booster kind, each named so that its name holds the kind.
    std::vector<Handle<GameObject>> PopupsList;
    Handle<Button> btnAds, btnClose;

    bool Show(const GUIParameter& parameter = {}) override;
    void OnclickUseToAds();
    void OnClickClose();
    void OnBackKeyAndroid() override { OnClickClose(); }

    // Adds quantity boosters of the first kind the text names ("cage", "hint", "bob"), redraws
    // that booster's button and saves the record; a text naming none only saves.
    static void setAddBuff(const std::string& buffType, int quantity);

    void Awake() override;
    static void RegisterType();

private:
    bool wired_ = false;
};

}  // namespace wf
