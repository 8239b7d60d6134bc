#pragma once
// The game's three scenes, each a file under assets/Scenes/.

namespace wf {

struct SceneName {
    static constexpr const char* Initial = "Initial";  // start-up; the level map is shown in it
    static constexpr const char* Main = "Main";        // the level map
    static constexpr const char* GamePlay = "GamePlay";
};

}  // namespace wf
