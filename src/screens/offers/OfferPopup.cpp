/*
 * The answered_ flag ties these methods together: Show clears it, and the first of TakeAnswer, a
 * granted video or a successful spend sets it. Whatever comes later finds it set and does nothing.
 * The driver helpers look the manager up on each call and skip their work when there is none.
 */
#include "screens/offers/OfferPopup.h"

#include "gameplay/driver/GamePlayManager.h"
#include "screens/CoinWallet.h"

namespace wf {

bool OfferPopup::Show(const GUIParameter& parameter) {
    answered_ = false;
    video_.Reset();
    return GUIBase::Show(parameter);
}

bool OfferPopup::TakeAnswer() {
    if (answered_) return false;
    answered_ = true;
    return true;
}

void OfferPopup::AskVideo(const std::string& placement, std::function<void(OfferPopup&)> granted) {
    if (answered_) return;
    video_.Ask<OfferPopup>(this, placement, [granted](OfferPopup& self) {
        if (self.TakeAnswer() && granted) granted(self);
    });
}

bool OfferPopup::SpendAsAnswer(int price, const std::string& what) {
    // The flag is tested before the wallet is touched, and a failed spend leaves the offer open
    // for the video.
    if (answered_ || !CoinWallet::Spend(price, what)) return false;
    answered_ = true;
    return true;
}

GamePlayManager* OfferPopup::Driver() { return GamePlayManager::Instance(); }

LevelManager* OfferPopup::Referee() {
    GamePlayManager* d = Driver();
    return d ? d->CurrentLEvelControl() : nullptr;
}

void OfferPopup::Pause() {
    if (GamePlayManager* d = Driver()) d->SetPauseGame();
}

void OfferPopup::Resume() {
    if (GamePlayManager* d = Driver()) d->SetResumeGame();
}

}  // namespace wf
