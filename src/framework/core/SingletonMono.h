#pragma once
// One shared scene component per service type T, reached through T::Instance().
//
//   class AudioController : public SingletonMono<AudioController> {
//   public:
//       static constexpr const char* kTypeName = "AudioController";
//   protected:
//       void OnAwake() override;  // the service's own set-up; runs for the recorded instance only
//   };
//
// Reading Instance() finds the first active T in the loaded scenes, or creates an object named
// "[@" + kTypeName + "]" carrying one. At creation a component becomes the instance unless another
// is recorded, in which case its object is destroyed as a duplicate. A root instance survives
// scene loads, and every scene load destroys the objects of any other T that came with the scene.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace wf {

template <class T>
class SingletonMono : public Component {
  public:
    // The instance, found or created on first read; nullptr while no engine runs.
    static T* Instance() {
        if (!Engine::Current()) return nullptr;
        if (T* recorded = singleton.Get()) return recorded;
        return FindOrCreate();
    }
    static T* instance() { return Instance(); }
    // autoNew: search (and create) again even when an instance is recorded; else the recorded one.
    static T* GetInstance(bool autoNew) {
        if (!autoNew) return singleton.Get();
        if (!Engine::Current()) return nullptr;
        return FindOrCreate();
    }
    // Whether a live instance is recorded (reading it would not create one).
    static bool IsInstanceValid() { return singleton.Get() != nullptr; }
    // Renames this component's object to the bare type name.
    void Reset() { gameObject().SetName(TypeName()); }

    // The name the service's object gets when Instance() creates it: "[@TypeName]".
    static std::string ObjectName() { return Str("[@", TypeName(), "]"); }

    // Awake and OnDestroy carry the instance bookkeeping; services use OnAwake and OnDestroyed.
    void Awake() final {
        T* self = static_cast<T*>(this);
        listenerId_ = SceneManager::Current().AddSceneLoadedListener(
            [this](Scene& scn) { OnEventLevelWasLoaded(scn); });
        if (T* recorded = singleton.Get(); recorded && recorded != self) {
            // Deferred: the duplicate's object is already skipped by lookups and frame calls.
            if (&recorded->gameObject() == &gameObject())
                Destroy(this);  // never take the instance's own object down with a duplicate
            else
                Destroy(&gameObject());
            return;
        }
        singleton.Reset(self);
        if (!transform().parent()) DontDestroyOnLoad(&gameObject());
        OnAwake();
    }
    void OnDestroy() final {
        if (listenerId_) SceneManager::Current().RemoveSceneLoadedListener(listenerId_);
        listenerId_ = 0;
        if (singleton.Get() == static_cast<T*>(this)) OnDestroyed();
    }

  protected:
    SingletonMono() = default;

    // Set-up of the recorded instance, at creation (duplicates never run it).
    virtual void OnAwake() {}
    // Clean-up of the recorded instance when it is destroyed.
    virtual void OnDestroyed() {}

    // Every other T that a loaded scene brought along goes at once, with its whole object.
    void OnEventLevelWasLoaded(Scene& /*scn*/) {
        T* keep = singleton.Get();
        if (!keep) return;
        for (T* other : GameObject::FindObjectsOfType<T>()) {
            if (other == keep) continue;
            if (&other->gameObject() == &keep->gameObject())
                Destroy(other);  // a second T on the instance's own object: only that component goes
            else
                DestroyImmediate(&other->gameObject());
        }
    }

    static const char* TypeName() {
        static_assert(
            requires { T::kTypeName; },
            "a singleton service declares static constexpr const char* kTypeName");
        return T::kTypeName;
    }

    // The recorded instance; weak, so a destroyed instance (or a finished engine) reads as absent.
    inline static Handle<T> singleton;

  private:
    static T* FindOrCreate() {
        if (T* found = GameObject::FindObjectOfType<T>()) {
            singleton.Reset(found);
            return found;
        }
        // Cleared first so that the new component's Awake records it instead of seeing a duplicate.
        singleton.Reset();
        GameObject* go = GameObject::Create(ObjectName());
        T* created = go->AddComponent<T>();
        if (singleton.Get() != created) singleton.Reset(created);
        return created;
    }

    int listenerId_ = 0;
};

}  // namespace wf
