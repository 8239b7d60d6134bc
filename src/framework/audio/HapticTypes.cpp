#include "framework/audio/HapticTypes.h"

namespace wf {

// Impacts are one pulse whose weight grows with the kind; the notification kinds are short
// rhythms a hand can tell apart without looking: success rises, warning repeats, failure stumbles.
HapticPattern HapticPatternFor(HapticTypes type) {
    constexpr HapticPulse pause{0, 0, 60};
    switch (type) {
        case HapticTypes::Selection:
            return {"selection", {{0.0f, 0.35f, 20}}};
        case HapticTypes::Success:
            return {"success", {{0.2f, 0.4f, 35}, pause, {0.45f, 0.7f, 50}}};
        case HapticTypes::Warning:
            return {"warning", {{0.5f, 0.5f, 50}, {0, 0, 90}, {0.5f, 0.5f, 50}}};
        case HapticTypes::Failure:
            return {"failure", {{0.7f, 0.6f, 50}, pause, {0.7f, 0.6f, 50}, pause, {0.9f, 0.4f, 90}}};
        case HapticTypes::LightImpact:
            return {"light impact", {{0.25f, 0.35f, 30}}};
        case HapticTypes::MediumImpact:
            return {"medium impact", {{0.55f, 0.55f, 45}}};
        case HapticTypes::HeavyImpact:
            return {"heavy impact", {{0.95f, 0.8f, 70}}};
        case HapticTypes::None:
            break;
    }
    return {"none", {}};
}

}  // namespace wf
