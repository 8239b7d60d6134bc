/*
 * Runs a race between the player and three simulated opponents, driven by won levels and kept in
 * the player record. The constructor first repairs what the record holds. OnLevelWon then moves
 * all four while a race is open, or lengthens the win streak when none is, and lets DailyCheck
 * decide whether a new one starts. A race is over by time or by count, yet stays active until
 * Claim or CloseLost closes it. Both go through EndEvent, which ranks the four and pays a winner's
 * boosters once per race, using a key in PlayerPrefs as the mark.
 */
#include "race/CatRace.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/core/MessageBus.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "level/config/RacingAvatarConfig.h"
#include "level/config/RacingSkillConfig.h"
#include "player/UserDataService.h"

namespace wf {

namespace {

// Used for the log. A value outside the three reads as CaseEasy, the same default that BotTypesFor
// takes.
const char* CaseName(CaseEvent c) {
    switch (c) {
        case CaseEvent::CaseEasy: return "CaseEasy";
        case CaseEvent::CaseNormal: return "CaseNormal";
        case CaseEvent::CaseHard: return "CaseHard";
    }
    return "CaseEasy";
}

int TypeNumber(BotType t) { return static_cast<int>(t); }

// The local calendar date of a time, "YYYY-MM-DD", which orders as text.
std::string LocalDate(DateTime t) { return DateTimeText::Format(t).substr(0, 10); }

}  // namespace

CatRace::CatRace(UserDataService& users, const RacingAvatarConfig& avatars, const RacingSkillConfig& boosters,
                 Clock clock)
    : users_(users), avatars_(avatars), boosters_(boosters), clock_(clock ? std::move(clock) : Clock(&DateTimeText::NowUtc)) {
    // Comes last because it reads the clock and the avatar table set above.
    Validate();
}

// Each case has one opponent unlike the other two: a normal among easy ones, a hard among normal
// ones, or a normal among hard ones. The two flags pick its place. With fair flags it is the first
// opponent half the time and the second or third a quarter each; for the easy and normal cases a
// alone selects the first, for the hard case a being false does.
std::array<BotType, 3> CatRace::BotTypesFor(CaseEvent raceCase, bool a, bool b) {
    using B = BotType;
    switch (raceCase) {
        case CaseEvent::CaseNormal:
            if (a) return {B::BotHard, B::BotNormal, B::BotNormal};
            return b ? std::array{B::BotNormal, B::BotHard, B::BotNormal} : std::array{B::BotNormal, B::BotNormal, B::BotHard};
        case CaseEvent::CaseHard:
            if (a) return b ? std::array{B::BotHard, B::BotNormal, B::BotHard} : std::array{B::BotHard, B::BotHard, B::BotNormal};
            return {B::BotNormal, B::BotHard, B::BotHard};
        case CaseEvent::CaseEasy:
        default:
            if (a) return {B::BotNormal, B::BotEasy, B::BotEasy};
            return b ? std::array{B::BotEasy, B::BotNormal, B::BotEasy} : std::array{B::BotEasy, B::BotEasy, B::BotNormal};
    }
}

void CatRace::Validate() {
    UserData* r = users_.UserData();
    if (!r) return;
    bool changed = false;
    if (auto start = DateTimeText::Parse(r->SaveStartTimeEvent)) {
        r->eventStartTime = *start;
    } else if (r->isActiveEventCatRace) {
        Log::Error(Str("The race's start \"", r->SaveStartTimeEvent, "\" is not a date-time; the race is reset"));
        r->isActiveEventCatRace = false;
        r->eventStartTime = DateTimeText::MinValue();
        ResetCounts();
        changed = true;
    } else {
        r->eventStartTime = DateTimeText::MinValue();
    }
    const DateTime now = clock_();
    // A clock set back would otherwise leave the race with more than its full length to run.
    if (r->isActiveEventCatRace && r->eventStartTime > now) {
        Log::Warning(Str("The race's start ", r->SaveStartTimeEvent, " is ahead of the clock; it starts now"));
        r->SaveStartTimeEvent = DateTimeText::Format(now);
        // Read back from the text so that the time in memory equals what a later load will parse.
        r->eventStartTime = DateTimeText::Parse(r->SaveStartTimeEvent).value_or(now);
        changed = true;
    }
    for (float* count : {&r->countEventToUser, &r->countEventBot1, &r->countEventBot2, &r->countEventBot3}) {
        if (std::isfinite(*count) && *count >= 0) continue;
        Log::Error(Str("A race count of ", *count, " in the player record is read as 0"));
        *count = 0;
        changed = true;
    }
    // With an empty table there is nothing to fall back on, so the stored ids stay as they are.
    if (!avatars_.ListAvartarInfors.empty()) {
        for (std::string* avatar : {&r->avtUser, &r->avtBot1, &r->avtBot2, &r->avtBot3}) {
            if (avatars_.GetAvartarInforById(*avatar)) continue;
            Log::Error(Str("The race avatar \"", *avatar, "\" is not in the avatar table; \"",
                           avatars_.ListAvartarInfors.front().Id, "\" is used"));
            *avatar = avatars_.ListAvartarInfors.front().Id;
            changed = true;
        }
    }
    if (changed) users_.SetDirty();
}

// Stays true for a race that is over but not yet closed.
bool CatRace::IsRunning() const {
    const UserData* r = users_.UserData();
    return r && r->isActiveEventCatRace;
}

// Needs a player record; callers here check IsRunning first, which is false without one.
DateTime CatRace::Start() const { return users_.UserData()->eventStartTime; }

std::chrono::milliseconds CatRace::Remaining() const {
    if (!IsRunning()) return std::chrono::milliseconds{0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Start() + Length - clock_());
    // The lower bound covers a race past its end, the upper one a clock moved back before the
    // start.
    return std::clamp<std::chrono::milliseconds>(left, std::chrono::milliseconds{0}, Length);
}

bool CatRace::IsOver() const {
    if (!IsRunning()) return false;
    const UserData& r = *users_.UserData();
    // Either ending is enough: the time has run out, or one of the four has reached the finish.
    if (clock_() >= Start() + Length) return true;
    return std::max({r.countEventToUser, r.countEventBot1, r.countEventBot2, r.countEventBot3}) >= FinishCount;
}

std::string CatRace::CountdownText(std::chrono::milliseconds remaining) {
    using namespace std::chrono;
    // Under a second gives an empty text, not 00:00:00. Otherwise 3,725 s gives 01:02:05, and
    // hours are not folded into days, so 30 h reads 30:00:00.
    if (remaining < seconds{1}) return "";
    const auto h = duration_cast<hours>(remaining);
    const auto m = duration_cast<minutes>(remaining - h);
    const auto s = duration_cast<seconds>(remaining - h - m);
    return Str(h.count() < 10 ? "0" : "", h.count(), ":", m.count() < 10 ? "0" : "", m.count(), ":",
               s.count() < 10 ? "0" : "", s.count());
}

// The clamp matters for opponents, whose counts are not capped and may pass the finish.
float CatRace::Lane(float count) { return std::clamp(count / FinishCount, 0.0f, 1.0f); }

// Clears the totals in the record and the last steps held in Bots. The player record must exist.
void CatRace::ResetCounts() {
    UserData& r = *users_.UserData();
    r.countEventToUser = r.countEventBot1 = r.countEventBot2 = r.countEventBot3 = 0;
    for (auto& bot : Bots) bot.count = 0;
}

void CatRace::StartEvent() {
    UserData* r = users_.UserData();
    if (!r) return;
    const DateTime now = clock_();
    r->SaveStartTimeEvent = DateTimeText::Format(now);
    r->CheckTimeEvent = r->SaveStartTimeEvent;
    r->eventStartTime = DateTimeText::Parse(r->SaveStartTimeEvent).value_or(now);
    Log::Info(Str("StartTimeParseToString: ", r->SaveStartTimeEvent));
    r->isActiveEventCatRace = true;
    // Each avatar is drawn on its own, so two opponents may look alike. If nothing is drawn, the
    // earlier avatar stays.
    for (std::string* avatar : {&r->avtBot1, &r->avtBot2, &r->avtBot3})
        if (const AvartarInfor* drawn = avatars_.GetRandomAvartarInfor()) *avatar = drawn->Id;

    CaseEvent raceCase = CaseEvent::CaseEasy;
    // Goes by the code, not the name: the flag is false until a race has been started once and
    // true from then on. Later races draw 1 to 99: up to 30 is easy, 31 to 70 normal, above that
    // hard.
    if (users_.IsFirstShowEventCatRace()) {
        const int draw = Random::Range(1, 100);
        raceCase = draw <= 30 ? CaseEvent::CaseEasy : draw <= 70 ? CaseEvent::CaseNormal : CaseEvent::CaseHard;
        Log::Info(Str("CaseEvent: ", CaseName(raceCase)));
    } else {
        Log::Info("isFirstActive");  // the first race is always the easy one
    }
    users_.SetIsFirstShowEventCatRace(true);
    r->myCaseEvent = raceCase;
    // The upper end is not drawn, so each flag is true half the time.
    const bool a = Random::Range(0, 2) == 1;
    const bool b = Random::Range(0, 2) == 1;
    const auto types = BotTypesFor(raceCase, a, b);
    r->typeBot1 = types[0];
    r->typeBot2 = types[1];
    r->typeBot3 = types[2];
    Log::Info(Str(CaseName(raceCase), " [Bot1: ", TypeNumber(types[0]), ", Bot2: ", TypeNumber(types[1]),
                  ", Bot3: ", TypeNumber(types[2]), "]"));
    for (size_t i = 0; i < Bots.size(); ++i) Bots[i].type = TypeNumber(types[i]);
    ResetCounts();
    Log::Info(Str("Start Event: ", CaseName(raceCase)));
    users_.Save(true);
    // What was paid belonged to the race before. Forgotten only once the new race is stored: a
    // crash in between can cost the new race its boosters, never pay the old one twice.
    PlayerPrefsHelper::DeleteKey(RewardPaidKey);
    PlayerPrefsHelper::Save();
}

void CatRace::UpdateCount() {
    UserData* r = users_.UserData();
    if (!r) return;
    const std::array<BotType, 3> types{r->typeBot1, r->typeBot2, r->typeBot3};
    float* counts[] = {&r->countEventBot1, &r->countEventBot2, &r->countEventBot3};
    for (size_t i = 0; i < Bots.size(); ++i) {
        // Bots lives only in memory, so the strengths are copied from the record before each draw.
        // The drawn steps are added without a cap.
        Bots[i].type = TypeNumber(types[i]);
        *counts[i] += Bots[i].RandomCountBot(types[i]);
    }
    Log::Info(Str("UpdateCountDate: Bot1: ", r->countEventBot1, ", Bot2: ", r->countEventBot2, ", Bot3: ",
                  r->countEventBot3));
    users_.SetDirty();
}

CatRace::Started CatRace::OnLevelWon(const std::function<void()>& beforeFirstRace) {
    UserData* r = users_.UserData();
    if (!r) return Started::None;
    if (r->isActiveEventCatRace) {
        // An over race stands still until it is closed: later wins change nothing of its result.
        if (!IsOver() && r->countEventToUser < FinishCount) {
            // The player is capped at the finish, which lets EndEvent test for exactly that count.
            // The opponents also move on the win that takes the player there.
            r->countEventToUser = std::min(r->countEventToUser + PlayerStep, FinishCount);
            UpdateCount();
        }
        r->CheckTimeEvent = DateTimeText::Format(clock_());
    } else {
        r->consecutiveWins += 1;
    }
    // Runs after the streak was raised, so the win just scored counts towards starting a race.
    const Started started = DailyCheck(beforeFirstRace);
    // Once per level: a game closed straight after the win keeps the race's step.
    users_.Save(true);
    return started;
}

void CatRace::OnLevelLost() {
    if (UserData* r = users_.UserData()) {
        r->consecutiveWins = 0;
        users_.SetDirty();
    }
}

CatRace::Started CatRace::DailyCheck(const std::function<void()>& beforeFirstRace) {
    UserData& r = *users_.UserData();
    const DateTime now = clock_();
    // The last race began on an earlier date, so today's race is available again.
    if (LocalDate(r.eventStartTime) < LocalDate(now)) {
        Log::Info("ResetEventEveryDay");
        r.isActiveEventCRToDay = false;
    }
    // A race is started only from idle or from a closed one.
    if (!r.isActiveEventCatRace && r.CurrentLevel > 6 && !users_.IsFirstShowEventCatRace()) {
        Log::Info("EventActiveIsFirst");
        // Set before StartEvent, whose save then stores it together with the new race.
        r.isActiveEventCRToDay = true;
        if (beforeFirstRace) beforeFirstRace();
        StartEvent();
        return Started::FirstRace;
    }
    // The streak rises by one per win while no race is active, so the fourth win in a row starts
    // the race.
    if (!r.isActiveEventCatRace && r.consecutiveWins == 4 && !r.isActiveEventCRToDay) {
        Log::Info("StartEventEveryDay");
        r.isActiveEventCRToDay = true;
        StartEvent();
        return Started::DailyRace;
    }
    if (r.isActiveEventCRToDay) {
        Log::Info("EventIsActiveToDay");
        // Wins scored on a day that already had its race do not count, so a new streak begins from
        // zero afterwards.
        r.consecutiveWins = 0;
    }
    return Started::None;
}

// The player is listed last on purpose for ties: SortRanking swaps only on a strictly higher
// count, so an opponent with the same top count keeps first place.
std::vector<RankInfor> CatRace::ListRankInfors() const {
    const UserData* r = users_.UserData();
    if (!r) return {};
    return {{r->avtBot1, r->countEventBot1, false},
            {r->avtBot2, r->countEventBot2, false},
            {r->avtBot3, r->countEventBot3, false},
            {r->avtUser, r->countEventToUser, true}};
}

void CatRace::SortRanking(std::vector<RankInfor>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[j].PointRank > list[i].PointRank) std::swap(list[i], list[j]);
}

// May be called repeatedly. Before the race is over it returns just the ranking; afterwards a
// winner gets boosters on the first call and sees the same ones on later calls. It does not close
// the race.
CatRace::Outcome CatRace::EndEvent() {
    Outcome out;
    out.Ranking = ListRankInfors();
    SortRanking(out.Ranking);
    if (!IsOver()) return out;
    Log::Info("EndEvent");
    // The player's own line, not an avatar id, decides: an opponent may wear the player's avatar.
    out.IsWin = out.Ranking.front().IsUser;
    if (!out.IsWin) return out;
    // True when the player reached the finish, false when the lead at the end of the time decided.
    out.ByCount = users_.UserData()->countEventToUser == FinishCount;
    // Paid already for this race: the same booster is shown, nothing is added.
    if (PlayerPrefsHelper::HasKey(RewardPaidKey)) {
        out.Reward = boosters_.GetAvartarInforBySkillId(PlayerPrefsHelper::GetString(RewardPaidKey));
        return out;
    }
    const SkillInfor* drawn = boosters_.GetRandomAvartarSkillInfor();
    if (!drawn) {
        Log::Error("The race's booster table is empty; the winner gets no booster");
        return out;
    }
    // Written down (and flushed) before the boosters are added: a crash in between costs the
    // boosters rather than paying them twice.
    PlayerPrefsHelper::SetString(RewardPaidKey, drawn->Id);
    PlayerPrefsHelper::Save();
    const SkillInfor* kind = boosters_.AddSkillInforBySkillId(drawn->Id);
    users_.AddSkill(kind ? kind->Skill : drawn->Skill, 2);
    users_.Save(true);
    out.Reward = boosters_.GetNameInforBySkillId(drawn->Id);
    return out;
}

// The coins are paid once: clearing the active flag makes IsOver false, so a second call returns
// at the first test. EndEvent has to run before that, as it also needs the race to be active.
bool CatRace::Claim(int coins) {
    if (!IsOver()) return false;
    const Outcome outcome = EndEvent();  // pays the boosters if they were not yet
    if (!outcome.IsWin) return false;
    users_.PlusCoin(coins);
    users_.UserData()->isActiveEventCatRace = false;
    users_.Save(true);
    // Sent after the save, so listeners find the new balance already in the record.
    MessageBus::Annouce(Message{MessageBusType::UpdateCoinBalance});
    return true;
}

// Closes only a lost race; a won one stays open for Claim, though asking EndEvent here already
// pays its boosters.
void CatRace::CloseLost() {
    if (!IsOver() || EndEvent().IsWin) return;
    users_.UserData()->isActiveEventCatRace = false;
    users_.Save(true);
}

}  // namespace wf
