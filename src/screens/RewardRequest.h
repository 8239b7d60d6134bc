#pragma once
// One rewarded video of an offer at a time, and each answer taken once: a second tap while a
// video is on its way asks for nothing, an answer that comes twice grants once, and an answer
// for an owner that is gone grants nothing. A video that has not answered after TimeoutSeconds
// (real time) is given up with a log line, so the offer can be asked again; its late answer is
// ignored.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "screens/ScreenServices.h"

namespace wf {

class RewardRequest {
public:
    static constexpr float TimeoutSeconds = 20.0f;

    // True while a video is on its way and not yet given up.
    bool Pending() const;

    // Asks ScreenServices (a member of owner); for the video at placement; granted(owner) runs on a played video,
    // failed(owner) on any other answer.
    template <class T>
    void Ask(T* owner, const std::string& placement, std::function<void(T&)> granted,
             std::function<void(T&)> failed = {}) {
        if (!Begin(placement)) return;
        Handle<T> self(owner);
        const int id = id_;
        ScreenServices::Current().ShowRewardVideoAds(
            [this, self, id, placement, granted, failed](bool ok, const std::string& error) {
                // The request is a member of its owner: nothing of it is touched once the owner is gone.
                T* o = self.Get();
                if (!o) return Gone(placement);
                if (!Answer(id, placement, ok, error)) return;
                if (ok) {
                    if (granted) granted(*o);
                } else if (failed) {
                    failed(*o);
                }
            },
            placement);
    }

    // Forgets a pending video (its answer will be ignored); a popup opening again calls it.
    void Reset() { ++id_, pending_ = false; }

private:
    bool Begin(const std::string& placement);
    // Whether this answer is the one to act on.
    bool Answer(int id, const std::string& placement, bool ok, const std::string& error);
    static void Gone(const std::string& placement);

    int id_ = 0;
    bool pending_ = false;
    float askedAt_ = 0;
};

}  // namespace wf
