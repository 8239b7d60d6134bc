#pragma once
// The bonus bar of a won level: a pointer swings across five bands (x2, x3, x5, x3, x2) until the
// player claims; the claim stops it where it is and asks for a rewarded video, which pays the
// band's coins and goes on. A video that does not play leaves the bar stopped, to be claimed again.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "screens/RewardRequest.h"

namespace wf {

class Button;
class ResultScreen;
class Slider;
class Text;

class BonusBar : public Component {
public:
    static constexpr float SweepSeconds = 1.0f;

    // What one band of the bar gives.
    struct Band {
        const char* claimLabel;  // "CLAIM X2"
        const char* coinLabel;   // "+4"
        int coins;
        const char* placement;   // the rewarded video's placement
        void (*report)();        // its analytics moment
    };
    // The band of a value 0..100: up to 20 x2, up to 40 x3, up to 60 x5, up to 80 x3, else x2.
    static const Band& BandOf(float value);

    Handle<Text> valueText;     // the claim label
    Handle<Text> FishCoinText;  // the coin label
    Handle<Button> claimButton;
    Handle<Slider> pointer;
    Handle<ResultScreen> resultScreen;
    int coinReceive = 0;
    bool isRunning = true;
    float currentValue = 0;

    // Back to the start and swinging again.
    void SetDefaultBonusBar();
    // Stops the pointer and asks for the band's video.
    void GachaClaim();
    // Stops the pointer without claiming (the screen is left).
    void Stop();

    void Awake() override;
    static void RegisterType();

private:
    Routine Oscillate();
    Routine Sweep(float from, float to);
    void SetValue(float value);
    void OnVideo(float value);

    RewardRequest video_;
    bool wired_ = false;
};

}  // namespace wf
