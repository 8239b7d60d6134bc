#pragma once
// Opens when the level clock runs out (play is already paused): a video adds BonusSeconds to the
// clock and play goes on, or the level starts again from its first sub-level.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "screens/offers/OfferPopup.h"

namespace wf {

class Button;

class OutOfTimePopup : public OfferPopup {
public:
    static constexpr float BonusSeconds = 180.0f;

    Handle<Button> btnRetry, btnBonus;
    // Entry animation: grow in, and slide in from the left, the right and below.
    std::vector<Handle<GameObject>> ListScale, acc, ListRightMoving, ListBotMoving;

    bool Show(const GUIParameter& parameter = {}) override;
    // Buys BonusSeconds more for the "bonus_time" video; one grant per opening.
    void OnClickAddTime();
    // The same purchase: this offer has no coin price, the video is what buys the time.
    void OnClickBuy() { OnClickAddTime(); }
    void OnClickRestart();
    void OnBackKeyAndroid() override { OnClickRestart(); }

    void Awake() override;
    static void RegisterType();

private:
    Routine Buttons();
    RoutineId buttons_ = 0;
    bool wired_ = false;
};

}  // namespace wf
