#pragma once
// The rating popup the result screen offers a few times as the player gets on: its step rule says
// when, the panel (RateManager) takes the stars.

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "framework/screen/GUIBase.h"

namespace wf {

class Button;
class GameObject;
class RateManager;
class Text;

class RatePopup : public GUIBase {
  public:
    static constexpr const char* IsRatedKey = "IS_RATED";
    static constexpr const char* CurRateStepKey = "CUR_RATE_STEP";

    Handle<RateManager> rateManager;
    Handle<Text> GameTile;
    std::vector<Handle<GameObject>> StarGroup;  // each with children "active" and "inactive"
    Handle<Button> rateButton, btnClose;
    int curStar = 0;

    // Whether the offer is due now; moves the step on when it is (stored at once).
    static bool IsShowRate();
    static bool IsRated();
    static int CurRateStep();
    // Forgets the cached flags (after the preferences were cleared).
    static void ForgetCache();

    bool Show(const GUIParameter& parameter = {}) override;
    void OnBackKeyAndroid() override { OnClickClose(); }

    void OnActionRate(int star);
    // The plain star row: stars up to index lit, the rate button usable.
    void OnStarClicked(int index);
    void OnClickClose();

    void Awake() override;

    static void RegisterType();

  private:
    static void SetRated();
    static void SetStep(int step);
    static inline std::optional<bool> isRated;
    static inline std::optional<int> curRateStep;
    bool wired_ = false;
};

}  // namespace wf
