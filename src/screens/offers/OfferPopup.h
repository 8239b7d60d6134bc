#pragma once
// What every rescue offer shares: one answer per opening (a video that plays after the coins were
// taken, or a second tap, grants nothing more), the rewarded video request, and the driver it
// pauses and resumes.

#include <functional>
#include <string>

#include "framework/screen/GUIBase.h"
#include "screens/RewardRequest.h"

namespace wf {

class GamePlayManager;
class LevelManager;

class OfferPopup : public GUIBase {
public:
    bool Show(const GUIParameter& parameter = {}) override;
    // True once the offer has been answered (granted or declined) since it opened.
    bool Answered() const { return answered_; }

protected:
    // Takes the one answer of this opening; false (and nothing to do) when it is taken.
    bool TakeAnswer();
    // Asks for the video at placement; granted runs once, if the offer is still unanswered.
    void AskVideo(const std::string& placement, std::function<void(OfferPopup&)> granted);
    // Spends price coins as the answer; false, spending nothing, when the offer is answered or the
    // player holds fewer coins.
    bool SpendAsAnswer(int price, const std::string& what);

    static GamePlayManager* Driver();
    static LevelManager* Referee();
    static void Pause();
    static void Resume();

private:
    RewardRequest video_;
    bool answered_ = false;
};

}  // namespace wf
