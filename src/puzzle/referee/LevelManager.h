#pragma once
// The referee of one sub-level map: its pieces, their ropes and the distance joints, the
// sequences that follow a landing, and the decision whether the sub-level is won or lost, sent to
// the gameplay driver once.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "framework/core/Skill.h"
#include "puzzle/CameraBoundRect.h"
#include "puzzle/objects/EmotionEffectControl.h"
#include "puzzle/objects/ObjectType.h"
#include "puzzle/objects/SpecificName.h"

namespace wf {

class RopeManager;
class RopeParent;
class MyObjectBehaviour;
struct MapDataConfig;
struct LastChancePopupData;

class LevelManager : public Component {
public:
    static constexpr float MapSpacing = 15;

    Handle<RopeManager> RopeManager_;  // "RopeManager" in templates
    std::vector<Handle<MyObjectBehaviour>> ListAllObject;
    std::vector<Handle<MyObjectBehaviour>> ListObjectDropping;
    std::vector<Handle<MyObjectBehaviour>> ListObjectDroped;
    std::vector<Handle<MyObjectBehaviour>> ListObjectGoal;
    std::vector<Handle<MyObjectBehaviour>> ListCheckPath;
    std::vector<Handle<RopeParent>> ListRopePath;
    std::vector<Handle<MyObjectBehaviour>> listMainObject;
    std::vector<Handle<RopeParent>> listDrain;
    bool isInited = false;
    bool isChecked = false;
    bool isProcessed = false;
    bool waitingSkillPlay = false;
    bool BOB_isFighting = false;
    int CountDownDrain = 2;
    int subLevel = 0;
    Skill currentSkillPlaying = Skill::NONE;
    float duration = 1;
    // The sub-level's settings; the catalogue's type, held here without being read.
    std::shared_ptr<const MapDataConfig> mapDataConfig;
    Vec3 initialScale{};
    int count = 0;
    bool isCanUseBuffBOB = true;
    bool isUseParrotHelp = false;
    bool isWin = false;
    int totalGoalComplete = 0;

    const std::shared_ptr<const MapDataConfig>& MapDataConfig_() const { return mapDataConfig; }
    int SubLevel() const { return subLevel; }
    Skill CurrentSkillPlaying() const { return currentSkillPlaying; }
    bool IsWin() const { return isWin; }
    void SetIsWin(bool v) { isWin = v; }

    // The referees of the maps switched on now (the current one, and the one left behind while the
    // camera glides away), kept so that per-frame checks need not search the scene.
    static const std::vector<Handle<LevelManager>>& Enabled();
    void OnEnable() override;
    void OnDisable() override;

    // Driver side.
    void Setup(std::shared_ptr<const MapDataConfig> config, int subLevelIndex);
    // Puts the map at (subLevel × 15, 0, 0).
    void SetMapPosition();
    void EnableMap();
    // Now, or 3 s later when delay.
    void DisableMap(bool delay);
    // Resets the referee and initialises every piece; the sub-level becomes current.
    void Init();

    // Rope scan: every piece of the map with the ropes hinged to it, and one JoinData per
    // distance joint with the ropes whose cut releases it. Only active components are found.
    void ReloadObj();
    // Depth stacking: cats above dogs above bats, 50 sorting orders apart.
    void SetDeepAnimal();

    // Callbacks of the pieces and the rope cutter.
    void ObjecDropedCallBack(MyObjectBehaviour* _object);
    void ObjecCutedCallBack(MyObjectBehaviour* _object);
    void RemoveFromDropingList(MyObjectBehaviour* _object);
    void CheckDroping();
    void ResetPath();

    // The decision step, run on every landing report.
    void Check(MyObjectBehaviour* _object);
    // The win test: with every goal counted, decides by the landed hostiles and starts the verdict.
    void CheckCondition();
    // Sends the verdict; only the first call does anything.
    void Process();

    void CheckFoodInMap(MyObjectBehaviour* item);
    // Chooses where a safe cat leaves the screen and starts its exit performance.
    void CheckWaterInMap(MyObjectBehaviour* item, std::function<void()> completeAction);
    void CheckRopeCuttedToDrain(RopeParent* ropecutted);
    void SetThornMoving(bool ismoving, GameObject* target);
    void SpawnParrot(Vec3 target);
    // Throws the rescuing bone in; when the last chance held an attack, the hold lasts until the
    // bone has landed (the dog then goes for it) or, at the latest, LastChanceBoneWait seconds.
    void SpawnBone();
    void PlayEmotionEffect(MyObjectBehaviour* obj, EffectType effectType);
    void PlayAnimSeeBone(MyObjectBehaviour* obj, EffectType effectType, bool isOn);

    // Lookups. all = false: only a landed piece (Droped and not caught).
    MyObjectBehaviour* FindMyObjectWithType(ObjectType type, bool all) const;
    MyObjectBehaviour* FindMyObjectWithTypeAndName(ObjectType type, SpecificName name, bool all) const;
    static bool BarrierIsBetween(const MyObjectBehaviour* barrier, const MyObjectBehaviour* a,
                                 const MyObjectBehaviour* b);

    // Booster entry points; the sequences themselves are BoosterRoutines. completeAction hears
    // whether the booster played (it may be empty).
    using SkillAction = std::function<void(bool)>;
    // Blocks the booster buttons and waits for the player to tap a bad dog or bat to cage.
    void Skill_CAGE(SkillAction completeAction);
    // currentSkillPlaying = HINT, then StartSkill_HINT.
    void Skill_HINT();
    // Blocks the booster buttons and summons Bob.
    void Skill_BOB(SkillAction completeAction);
    // True when a bad dog or bat could be caged now.
    bool IsCanUseCage() const;
    // The cage targets: every bad dog or bat in play, not caught and not the boss.
    std::vector<MyObjectBehaviour*> CageTargets() const;
    // Hint mode on and the sub-level rebuilt; nothing without a hint holder on the map.
    void StartSkill_HINT();
    void CompleteHint(SkillAction completeAction);
    // Blocks or unblocks every booster button of the bar.
    void BlockSkillButton(bool block);
    // The end of a booster: completeAction(isSuccess), no booster playing, buttons unblocked.
    void EndSkill(bool isSuccess, SkillAction completeAction);
    // Stops the cage's wait (no caller in the game; kept for the developer tool).
    void CancelSkill();
    // A caged piece tells the waiting cage booster that the player chose.
    void Skill_CAGE_CallBack();
    void CheckTutorialStep();

    // The last chance. Set by the gameplay driver: opens the offer with that argument and answers
    // whether it opened. Unset (the level tools), no attack is ever held for it.
    std::function<bool(const LastChancePopupData&)> OfferLastChance;
    static constexpr float LastChanceBoneWait = 6.0f;
    // Called by the hostile scan when the landed bad dog is about to attack the landed cat: true
    // when the attack waits for the last chance, offered now (once per attempt: the record's
    // IsLastChanePopup) or already open; the dog and cat are then left where they are.
    bool HoldForLastChance(MyObjectBehaviour& dog, MyObjectBehaviour& cat);
    // While held, no verdict leaves the referee and the held cat does not walk off.
    bool IsLastChanceHeld() const { return lastChance_ != LastChanceHold::None; }

    RopeManager* ropeManager() const;
    // The waiting verdict: once nothing is falling, 1 s later, Process().
    void StartWaitingVerdict();
    // The delayed verdict of a bad landing: 1 s later, Process().
    void StartDelayedVerdict();

private:
    enum class LastChanceHold { None, Open, Bone };
    // The player said no, or the bone is down (or never came): the scans run again on what the
    // answer left, and a verdict asked for meanwhile is sent.
    void ReleaseLastChance();
    Routine LastChanceBoneLate();
    Vec3 LastChanceBoneTarget(const CameraBoundRect& bound) const;
    void VerdictDue(int epoch, bool delayed);
    int verdictEpoch_ = 0;  // moves on when the last chance is answered
    LastChanceHold lastChance_ = LastChanceHold::None;
    Handle<MyObjectBehaviour> lastChanceCat_, lastChanceDog_, lastChanceBone_;
    bool lastChanceVerdict_ = false;
    bool lastChanceCatExit_ = false;

    void SetTransformDrain();
    void GoalScan();
    Routine WaitThenProcess();
    Routine DelayThenProcess();
    Routine DisableLater();
};

}  // namespace wf
