/*
 * Swings a value between 0 and 100, shows the band it is in, and turns a claim into a video and a
 * payment. SetValue keeps the number, both labels and the pointer in step. A claim freezes the
 * value and passes a copy to the video's callback, so the band asked for is the band paid. After
 * paying, the bar sends the result screen on its way.
 */
#include "screens/result/BonusBar.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/CoinWallet.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenServices.h"
#include "screens/result/ResultScreen.h"

namespace wf {

// Upper bounds belong to the lower band: 20 is still x2, 20.5 is x3. The coins are fixed amounts,
// 2 for each multiple. The bands are static, so the reference stays valid.
const BonusBar::Band& BonusBar::BandOf(float value) {
    static const Band x2{"CLAIM X2", "+4", 4, "ClaimX2Coin", &ScreenServices::X2CoinEndgame};
    static const Band x3{"CLAIM X3", "+6", 6, "ClaimX3Coin", &ScreenServices::X3CoinEndgame};
    static const Band x5{"CLAIM X5", "+10", 10, "ClaimX5Coin", &ScreenServices::X5CoinEndgame};
    if (value <= 20) return x2;
    if (value <= 40) return x3;
    if (value <= 60) return x5;
    if (value <= 80) return x3;
    return x2;
}

void BonusBar::RegisterType() {
    TypeRegistry::Global()
        .Register<BonusBar>("BonusBar")
        .Field("valueText", &BonusBar::valueText)
        .Field("FishCoinText", &BonusBar::FishCoinText)
        .Field("claimButton", &BonusBar::claimButton)
        .Field("pointer", &BonusBar::pointer)
        .Field("resultScreen", &BonusBar::resultScreen);
}

void BonusBar::Awake() {
    if (wired_) return;
    wired_ = true;
    OnClick(claimButton, this, &BonusBar::GachaClaim);
}

void BonusBar::SetDefaultBonusBar() {
    // The old swing has to end first, or two routines would move the pointer at once.
    StopAllCoroutines();
    video_.Reset();
    coinReceive = 0;
    isRunning = true;
    SetValue(0);
    StartCoroutine(Oscillate());
}

void BonusBar::Stop() {
    isRunning = false;
    // The flag is tested only between full swings, so stopping the routine is what freezes the
    // pointer midway.
    StopAllCoroutines();
}

Routine BonusBar::Oscillate() {
    while (isRunning) {
        co_await Sweep(0, 100);
        co_await Sweep(100, 0);
    }
}

Routine BonusBar::Sweep(float from, float to) {
    for (float elapsed = 0; elapsed < SweepSeconds;) {
        elapsed += Time::deltaTime();
        // A quarter of a second into a rising sweep gives 25, the x3 band. The clamp keeps a long
        // frame from passing the end.
        SetValue(from + (to - from) * std::clamp(elapsed / SweepSeconds, 0.0f, 1.0f));
        co_await NextFrame{};
    }
    SetValue(to);
}

void BonusBar::SetValue(float value) {
    currentValue = value;
    const Band& band = BandOf(value);
    if (Text* t = valueText.Get()) t->text = band.claimLabel;
    if (Text* t = FishCoinText.Get()) t->text = band.coinLabel;
    if (Slider* s = pointer.Get()) s->SetValue(value / 100.0f);
}

void BonusBar::GachaClaim() {
    if (video_.Pending()) return;
    Stop();
    PlayPressSound();
    const float value = currentValue;
    Log::Info(Str("Claim button clicked. Value oscillation stopped at: ", value));
    video_.Ask<BonusBar>(this, BandOf(value).placement, [value](BonusBar& bar) { bar.OnVideo(value); });
}

void BonusBar::OnVideo(float value) {
    ResultScreen* screen = resultScreen.Get();
    // Paid once: a screen already on its way out has paid what it pays.
    if (screen && screen->IsLeaving()) return;
    const Band& band = BandOf(value);
    band.report();
    PlayPressSound();
    coinReceive = band.coins;
    CoinWallet::Pay(band.coins);
    if (Button* b = claimButton.Get()) b->gameObject().SetActive(false);
    if (screen) {
        // Set before OnClickNext, which then skips the interstitial and the base reward.
        screen->isDoubleCoin = true;
        screen->OnClickNext();
    }
}

}  // namespace wf
