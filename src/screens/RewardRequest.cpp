/*
 * Tracks one video request through a number, a flag and a start time. Begin opens a request under
 * a new number, and Answer closes it for the caller that still holds that number.
 */
#include "screens/RewardRequest.h"

#include "engine/core/Log.h"

namespace wf {

bool RewardRequest::Pending() const {
    // Unscaled time runs on while the game's time scale is 0. Asked at 100 s, a request counts as
    // pending until just before 120 s.
    return pending_ && Time::unscaledTime() - askedAt_ < TimeoutSeconds;
}

bool RewardRequest::Begin(const std::string& placement) {
    if (Pending()) {
        Log::Info(Str("Rewarded video \"", placement, "\" already asked for; waiting for its answer"));
        return false;
    }
    // The flag still set here means the last request timed out unanswered, since Pending was false
    // above.
    if (pending_)
        Log::Warning(Str("Rewarded video \"", placement, "\" did not answer within ", TimeoutSeconds,
                         " s; it is given up and nothing is granted"));
    // The new number makes an answer to the former request fail the check in Answer.
    ++id_;
    pending_ = true;
    askedAt_ = Time::unscaledTime();
    return true;
}

void RewardRequest::Gone(const std::string& placement) {
    Log::Info(Str("Rewarded video \"", placement, "\": the offer is gone; nothing is granted"));
}

bool RewardRequest::Answer(int id, const std::string& placement, bool ok, const std::string& error) {
    // Once request 4 has begun, an answer to 3 fails on the number; a second answer to 4 fails on
    // the flag the first one cleared.
    if (id != id_ || !pending_) {
        Log::Warning(Str("Rewarded video \"", placement, "\": a late or repeated answer is ignored"));
        return false;
    }
    pending_ = false;
    if (!ok) Log::Info(Str("Rewarded video \"", placement, "\" not played (", error, "); nothing is granted"));
    return true;
}

}  // namespace wf
