#pragma once
// The open tutorial overlay's "continue", for interface pieces inside tutorial content that move
// it on (the overlay lives above this layer and registers itself while it exists).

#include <functional>

namespace wf {

class TutorialContinue {
  public:
    // Registers the overlay's continue; an empty function unregisters it.
    static void Set(std::function<void()> onClickContinue) { action() = std::move(onClickContinue); }
    // Runs it when an overlay is registered; nothing otherwise.
    static void Continue() {
        if (auto& a = action()) a();
    }

  private:
    static std::function<void()>& action() {
        static std::function<void()> a;
        return a;
    }
};

}  // namespace wf
