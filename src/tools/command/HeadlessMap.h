#pragma once
// One sub-level map built headless from a diagram file, as the game builds it: a fresh engine,
// the map template placed at sub-level 0, the builder run while the map is inactive.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace wf {

class Engine;
class GameObject;
class PuzzleController;

class HeadlessMap {
public:
    explicit HeadlessMap(uint64_t seed = 0);
    ~HeadlessMap();

    // Called with every map right after it is built, before anything plays it: lets a tool or a
    // benchmark watch a play it does not run itself. Empty to stop watching; one watcher per process.
    using BuildWatcher = std::function<void(HeadlessMap&)>;
    static void SetBuildWatcher(BuildWatcher watcher);

    // Reads and builds the diagram; false with error() set when the file or its content is bad.
    bool Build(const std::filesystem::path& diagram, bool activate = true);
    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }
    GameObject* map() const { return map_; }
    PuzzleController* controller() const { return controller_; }

private:
    std::unique_ptr<Engine> engine_;
    GameObject* map_ = nullptr;
    PuzzleController* controller_ = nullptr;
    std::string error_;
};

}  // namespace wf
