#pragma once
// Watches the diagram file a level designer is previewing and has the level rebuilt whenever the
// file changes on disk. Lives on an object that survives the reloads it causes.

#include <filesystem>
#include <optional>

#include "engine/core/Component.h"

namespace wf {

class LevelFileWatcher : public Component {
public:
    std::filesystem::path File;
    // Seconds of real time between two looks at the file.
    float Interval = 0.25f;
    // Rebuilds asked for so far.
    int Rebuilds = 0;

    void Start() override;
    void Update() override;

private:
    std::optional<std::filesystem::file_time_type> Stamp() const;
    std::optional<std::filesystem::file_time_type> seen_;
    float waited_ = 0;
    bool pending_ = false;
};

}  // namespace wf
