#pragma once
// A list of parameterless actions raised together (a handler's begin/end show and hide events).

#include <functional>
#include <vector>

namespace wf {

class GUIEvent {
  public:
    void Add(std::function<void()> action) { actions_.push_back(std::move(action)); }
    void Clear() { actions_.clear(); }
    bool empty() const { return actions_.empty(); }
    // Runs over a copy, so actions may add or clear while being raised.
    void Invoke() const {
        const auto copy = actions_;
        for (auto& a : copy)
            if (a) a();
    }

  private:
    std::vector<std::function<void()>> actions_;
};

}  // namespace wf
