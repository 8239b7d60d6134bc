#pragma once
// A plain (non-scene) shared object of type T, created on the first read of Instance() and kept
// until the process ends.

namespace wf {

template <class T>
class Singleton {
  public:
    // The one T; created on first use. Main thread only.
    static T* Instance() {
        static T* singleton = new T();  // never deleted: it may be read while the process exits
        return singleton;
    }
    static T* instance() { return Instance(); }

  protected:
    Singleton() = default;
};

}  // namespace wf
