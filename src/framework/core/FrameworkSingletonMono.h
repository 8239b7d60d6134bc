#pragma once
// The framework's lean singleton (screen manager, main-thread queue): the accessor only finds an
// existing component and never creates one. Creation, duplicate and scene-load rules are those of
// SingletonMono.

#include "framework/core/SingletonMono.h"

namespace wf {

template <class T>
class FrameworkSingletonMono : public SingletonMono<T> {
  public:
    // The recorded or first active T in the loaded scenes; nullptr when none exists.
    static T* Instance() {
        if (!Engine::Current()) return nullptr;
        if (T* recorded = SingletonMono<T>::singleton.Get()) return recorded;
        T* found = GameObject::FindObjectOfType<T>();
        if (found) SingletonMono<T>::singleton.Reset(found);
        return found;
    }
    static T* instance() { return Instance(); }
    // Never creates: autoNew only forces a fresh search.
    static T* GetInstance(bool autoNew) {
        if (!autoNew) return SingletonMono<T>::singleton.Get();
        SingletonMono<T>::singleton.Reset();
        return Instance();
    }

  protected:
    FrameworkSingletonMono() = default;
};

}  // namespace wf
