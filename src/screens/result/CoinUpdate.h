#pragma once
// A coin counter: shows the player's balance while it is visible and, on every UpdateCoinBalance,
// counts up (or down) from the balance before the last change to the balance now over
// CountSeconds, one whole number per frame, ending on the balance.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/MessageBus.h"

namespace wf {

class Text;

class CoinUpdate : public Component {
public:
    static constexpr float CountSeconds = 2.0f;

    // The label written; the object's own Text when unset.
    Handle<Text> txtCoin;

    // The number shown now.
    int Shown() const { return shown_; }

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType();

private:
    void Write(int value);
    void OnBalance();
    Routine CountUp(int from, int to);

    MessageBus::HandlerId subscription_ = 0;
    bool subscribed_ = false;
    RoutineId counting_{};
    int shown_ = 0;
};

}  // namespace wf
