#pragma once
// A singleton service whose lazily created object is marked to survive scene loads, wherever it
// was made. Same lookup, duplicate and scene-load rules as SingletonMono.

#include "framework/core/SingletonMono.h"

namespace wf {

template <class T>
class SingletonMonoDontDestroy : public SingletonMono<T> {
  public:
    // The instance, found or created (and kept across scene loads); nullptr while no engine runs.
    static T* Instance() {
        T* t = SingletonMono<T>::Instance();
        if (t && !t->gameObject().dontDestroyOnLoad && !t->transform().parent())
            DontDestroyOnLoad(&t->gameObject());
        return t;
    }
    static T* instance() { return Instance(); }

  protected:
    SingletonMonoDontDestroy() = default;
};

}  // namespace wf
