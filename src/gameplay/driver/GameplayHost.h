#pragma once
// What the gameplay driver asks of the services above it: the start-up service (reloading the
// gameplay scene, the debug switches, the last level finished), analytics and the advert layer.
// Those live in higher layers, so they reach the driver through this interface; the start-up
// service registers itself with Set(). Until one is registered the base answers: it logs the
// analytics moments, reloads nothing and reports no debug build.

#include <string>

namespace wf {

class GameplayHost {
public:
    virtual ~GameplayHost() = default;

    // The registered host, or the built-in base when none is; never null.
    static GameplayHost& Current();
    // Registers a host (nullptr goes back to the base). The caller keeps it alive.
    static void Set(GameplayHost* host);
    // Unregisters host if it is the registered one (for destructors).
    static void Clear(GameplayHost* host);

    // Reloads the gameplay scene and plays whatever level the record names; a second call while a
    // load runs does nothing (the level map's play button calls this).
    virtual void PlayGame();
    // True while a gameplay load is in progress.
    virtual bool IsLoadingGamePlay() const { return false; }
    // Back to the level map scene (the pause popup's and the result screen's home buttons).
    virtual void Home();
    // Whether a booster tutorial is due for the current level and sub-level; grants its free
    // booster when the player holds none (the hard and special warnings ask).
    virtual bool IsShowTutorialMap() { return false; }
    // Opens the race tutorial the first time the race unlocks (the result screen calls it).
    virtual void CheckUnlockRacing() {}
    virtual bool IsDebug() const { return false; }
    virtual bool IsDebugMode() const { return false; }
    // The developer tool's switches, for the rest of this run (stored switches apply at start).
    virtual void SetDebugMode(bool) {}
    virtual void SetDebug(bool) {}
    // The level the player last finished, as the level map marks it.
    virtual void SetLastLevelSelecetd(int level) { lastLevelSelecetd_ = level; }
    virtual int LastLevelSelecetd() const { return lastLevelSelecetd_; }

    // Analytics moments of the level; the level and sub-level are the record's.
    virtual void LevelStart();
    virtual void LevelWin();
    virtual void LevelFailed();
    virtual void Time_out(int level, int sublevel);
    // Hides the medium-rectangle advert.
    virtual void HideMREC(bool showCollapAds);

protected:
    // One log line per analytics moment, so a headless run shows what would be reported.
    static void Report(const std::string& what);

private:
    int lastLevelSelecetd_ = 0;
};

}  // namespace wf
