#pragma once
// The rating panel: it slides up with the star row, lights the stars up to the one tapped, turns
// the submit button green once a star is chosen, and on submit slides away; five stars send the
// player to the game's page for a review.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace wf {

class Button;
class CanvasGroup;
class GameObject;
class RectTransform;

class RateManager : public Component {
  public:
    std::vector<Handle<GameObject>> starsOn;
    std::vector<Handle<Button>> starButtons;  // star i passes i + 1
    Handle<GameObject> starRow, feedbackObj, titleObject, topPoint, canvas;
    Handle<RectTransform> container;
    Handle<CanvasGroup> canvasGroup;
    Handle<GameObject> objSubmitGray, objSubmitGreen;
    Handle<Button> btnSubmit;
    std::function<void(int)> OnRateAction;
    int curStar = 0;
    float effectTime = 0.7f;
    TweenPtr sequence1, sequence2;
    bool showFB = false;
    float panelHeight = 852;

    void ShowPopup(std::function<void(int)> onRate);
    void OnStarClick(int value);
    void OnSubmit();
    void HidePopup();
    void ShowFeedback();
    // Asks for a review: the game's page (a setting) in the player's browser.
    static void LaunchReview();

    void Awake() override;

    static void RegisterType();

  private:
    void KillSequences();
    bool wired_ = false;
};

}  // namespace wf
