#pragma once
// A sub-level built headless and made ready to play as the gameplay driver would: the referee
// initialised, a gameplay camera and the real rope cutter in place, ropes and pieces known by
// their diagram ids. Swipes go through the engine's scripted input, so a cut here is the cut a
// player's finger makes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "tools/command/HeadlessMap.h"
#include "tools/play/PlayLink.h"

namespace wf {

class Camera;
class LevelManager;
class MyObjectBehaviour;
class RopeParent;

class HeadlessPlay {
public:
    explicit HeadlessPlay(uint64_t seed = 0) : map_(seed) {}
    ~HeadlessPlay();
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    // Builds the diagram and sets the play up; false with error() set on a content error. The
    // game's log is silenced until this play is destroyed.
    bool Start(const std::filesystem::path& diagram);
    const std::string& error() const { return error_; }

    // Builds the sub-level again from its diagram in place of the one being played (the hint
    // booster does); ropes and pieces are then the new map's. False with error() set on failure.
    bool Rebuild();

    // Game time since the play started.
    float Now() const;
    // A game time (as Time::time() gave it) as time since the play started.
    float Since(float gameTime) const { return gameTime - start_; }
    // One frame of the engine.
    void Step();

    // Queues a swipe between two world points: pressed next frame, released the frame after.
    void Swipe(Vec2 from, Vec2 to);
    // Queues a swipe across the middle of what is left of the rope; returns the point it crosses,
    // or nothing once no link of the rope is left.
    std::optional<Vec2> SwipeAcross(RopeParent& rope);

    // The ropes as the diagram lists them, with their ids.
    const std::vector<std::pair<Handle<RopeParent>, std::string>>& ropes() const { return ropes_; }
    RopeParent* Rope(const std::string& id) const;
    // The rope's id, or "" for a rope the diagram does not name.
    std::string RopeId(const RopeParent* rope) const;
    // "cat1 (Cat)": the piece's diagram id and kind.
    std::string PieceName(const MyObjectBehaviour* piece) const;
    // The hint order as the map carries it.
    std::vector<Handle<RopeParent>> HintRopes() const;

    LevelManager& referee() const { return *referee_; }
    PlayLink& link() { return link_; }
    Engine& engine() { return map_.engine(); }
    GameObject* map() const { return map_.map(); }

private:
    // Reads the built map's referee, ropes and pieces and initialises the referee.
    bool Collect();
    std::filesystem::path diagram_;
    // Silences the log and, once the engine is gone, takes the link down and restores the log.
    struct Scope {
        bool logWasOn;
        Scope();
        ~Scope();
    };
    Scope scope_;
    PlayLink link_;  // outlives the engine: teardown may still report to it
    HeadlessMap map_;
    LevelManager* referee_ = nullptr;
    Camera* camera_ = nullptr;
    std::vector<std::pair<Handle<RopeParent>, std::string>> ropes_;
    std::map<const MyObjectBehaviour*, std::string> pieceIds_;
    int64_t originFrame_ = 0;
    float start_ = 0;
    std::string error_;
};

}  // namespace wf
