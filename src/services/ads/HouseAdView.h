#pragma once
// The house "video": a full-screen animated card of the game's own art that plays for its length
// in real time, with a countdown, a progress bar and a jingle. The close button and Escape are
// always there. onCompleted runs once when it has played to its end (the reward); onClosed runs
// once when it leaves the screen, early or not. The view destroys itself after onClosed.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace wf {

class Text;
class Image;
class RectTransform;
class Button;

class HouseAdView : public Component {
  public:
    static constexpr int kSortingOrder = 1000;  // above every screen and popup
    static constexpr float kEndCardSeconds = 1.0f;  // "reward earned" stays this long

    // Builds the view in the active scene, playing for seconds.
    static HouseAdView* Create(float seconds);

    std::function<void()> onCompleted;
    std::function<void()> onClosed;

    // The close button and Escape: leaves at once; before the end nothing is earned.
    void Close();
    float Remaining() const;
    bool completed() const { return completed_; }
    float length() const { return length_; }

    void Update() override;
    void OnDestroy() override;

  private:
    void Build();
    void Animate();

    float length_ = 8;
    float elapsed_ = 0;
    float sinceEnd_ = 0;
    bool completed_ = false;
    bool closed_ = false;
    Handle<Text> countdown_, caption_;
    Handle<Image> progress_;
    Handle<RectTransform> cat_, card_, coin_;
    Handle<Button> close_;
};

}  // namespace wf
