#pragma once
// A registry of named scene objects kept alive across scene loads: the first object of a name
// stays, later ones of the same name (brought by a reloaded scene) are removed at creation.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace wf {

class GameObject;

class GlobalData : public Component {
  public:
    static constexpr const char* kTypeName = "GlobalData";

    void Awake() override;

    // The registered object of that name, or nullptr.
    static GameObject* Get(const std::string& name);

  private:
    // Weak: an entry whose object was destroyed reads as free again.
    inline static std::map<std::string, Handle<GameObject>, std::less<>> cache;
};

}  // namespace wf
