#pragma once
// What the puzzle rules ask of the gameplay driver, which sits above them: the verdict, resuming
// play, the parrot and bone templates, the visible area and the popups. The driver registers
// itself with Set(); until one is registered the rules use a fallback that logs and reads the
// main camera, so a map still plays headless.

#include "puzzle/CameraBoundRect.h"
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/TemplateLibrary.h"
#include "framework/core/Skill.h"

namespace wf {

class GameObject;
class LevelManager;

// The driver's state machine; its names are written to the log, so they are spelled as the game's.
enum class GameState : int { Ready = 0, Tututorial = 1, ReadyToPlay = 2, Playing = 3, Pausing = 4, End = 5, Win = 6 };

template <>
struct EnumNames<GameState> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, GameState> values[] = {
        {"Ready", GameState::Ready},     {"Tututorial", GameState::Tututorial}, {"ReadyToPlay", GameState::ReadyToPlay},
        {"Playing", GameState::Playing}, {"Pausing", GameState::Pausing},       {"End", GameState::End},
        {"Win", GameState::Win}};
};

// The argument record of the parrot-help popup: both answers run the caught cat's rescue routine,
// which reads the referee's isUseParrotHelp to learn which one the player chose.
struct ParrotHelpData {
    std::function<void()> OnclickUseParrot;
    std::function<void()> OnclickNotUseParrot;
};

// The argument record of the last-chance offer: the referee that holds a bad dog's attack for it
// gives what declining does (the attack goes on); taking it throws a bone into the level.
struct LastChancePopupData {
    std::function<void()> OnclickUseLastChance;
    std::function<void()> OnclickNotUseLastChance;
};

class GameplayLink {
public:
    virtual ~GameplayLink() = default;

    // The registered driver, or the fallback when none is; never null.
    static GameplayLink& Current();
    // Registers the driver (nullptr goes back to the fallback). The caller keeps it alive.
    static void Set(GameplayLink* link);

    // The sub-level's verdict; the referee sends it once.
    virtual void Process(bool isWin) = 0;
    virtual void SetResumeGame() = 0;
    virtual GameState CurState() const = 0;
    virtual TemplateRef ParrotPrefab() const = 0;
    virtual TemplateRef BonePrefab() const = 0;
    virtual CameraBoundRect CameraBound() const = 0;
    // Opens a screen by its GUIName number; parameter is the screen's argument list.
    virtual void ShowGUI(int screen, std::vector<std::any> parameter) = 0;
    // Starts the music and rain of the map's setting; false when the map has no ambience controller.
    virtual bool SetMapState(GameObject& map) = 0;

    // The boosters' side. Play pauses (the wrong-rope message); the current sub-level is built
    // again from its diagram (the hint booster); the referee of the current sub-level (by default
    // the first switched-on one); a booster played, for analytics (by default a log line).
    virtual void SetPauseGame() {}
    virtual void ReloadSublevel() {}
    virtual LevelManager* CurrentLevelControl() const;
    virtual void UseSkill(Skill skill, bool isByAds, bool isByCoin);
};

// The fallback, and the stand-in of tests: remembers every request in order.
class RecordingGameplayLink : public GameplayLink {
public:
    struct ShownScreen {
        int screen;
        std::vector<std::any> parameter;
    };
    void Process(bool isWin) override;
    void SetResumeGame() override { ++resumeCount; }
    GameState CurState() const override { return state; }
    TemplateRef ParrotPrefab() const override { return parrotPrefab; }
    TemplateRef BonePrefab() const override { return bonePrefab; }
    // The main camera's view when there is one, else bound (a portrait view 9 wide, 16 high, at the origin).
    CameraBoundRect CameraBound() const override;
    void ShowGUI(int screen, std::vector<std::any> parameter) override;
    bool SetMapState(GameObject& map) override;
    void SetPauseGame() override { state = GameState::Pausing; }
    void ReloadSublevel() override { ++reloadCount; }
    void UseSkill(Skill skill, bool isByAds, bool isByCoin) override;

    std::vector<bool> verdicts;
    int reloadCount = 0;
    std::vector<Skill> skillsUsed;
    int resumeCount = 0;
    std::vector<ShownScreen> shown;
    GameState state = GameState::Playing;
    TemplateRef parrotPrefab{"Prefabs/Parrot"};
    TemplateRef bonePrefab{"Prefabs/Bone"};
    int ambienceStarts = 0;
    bool hasAmbience = true;
    bool fixedBound = false;  // use bound instead of the camera
    CameraBoundRect bound{0, 0, 4.5f, 8.0f};
};

}  // namespace wf
