#pragma once
// The open tutorial overlay's "continue", for interface pieces inside tutorial content that move
// it on (the overlay lives above this layer and registers itself while it exists).

#include <functional>

namespace wf {

class TutorialContinue {
  public:
    // Registers the overlay's continue, in place of any other; owner is the overlay, so that it
    // takes away only its own.
    static void Set(const void* owner, std::function<void()> onClickContinue) {
        Owner() = owner;
        Action() = std::move(onClickContinue);
    }
    // Unregisters owner's continue; another overlay's, registered since, stays.
    static void Clear(const void* owner) {
        if (Owner() != owner) return;
        Owner() = nullptr;
        Action() = {};
    }
    // Runs it when an overlay is registered; nothing otherwise.
    static void Continue() {
        if (auto& a = Action()) a();
    }

  private:
    static std::function<void()>& Action() {
        static std::function<void()> a;
        return a;
    }
    static const void*& Owner() {
        static const void* owner = nullptr;
        return owner;
    }
};

}  // namespace wf
