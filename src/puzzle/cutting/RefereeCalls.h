#pragma once
// STAND-IN while the referee's cut operations, the gameplay link and the hint holder's
// CheckShowHint are still being written: each call here goes through to the real operation when
// it exists and does nothing otherwise, so the cutters build either way. Once those operations
// are in, the cutters call them directly and this file goes.

#if __has_include("puzzle/GameplayLink.h")
#include "puzzle/GameplayLink.h"
#define WF_CUTTER_HAS_GAMEPLAY_LINK 1
#endif

#include "player/Skill.h"

namespace wf {

struct RefereeCalls {
    // Whether the gameplay driver is in its Playing state (always, without a gameplay link).
    static bool IsPlaying() {
#ifdef WF_CUTTER_HAS_GAMEPLAY_LINK
        return GameplayLink::Current().CurState() == GameState::Playing;
#else
        return true;
#endif
    }
    template <class Referee>
    static bool PlaysCageOrBob(const Referee& referee) {
        if constexpr (requires { referee.currentSkillPlaying; })
            return referee.currentSkillPlaying == Skill::CAGE || referee.currentSkillPlaying == Skill::BOB;
        else
            return false;
    }
    template <class Referee, class Rope>
    static void CheckRopeCuttedToDrain(Referee& referee, Rope* rope) {
        if constexpr (requires { referee.CheckRopeCuttedToDrain(rope); }) referee.CheckRopeCuttedToDrain(rope);
    }
    template <class Referee>
    static void ResetPath(Referee& referee) {
        if constexpr (requires { referee.ResetPath(); }) referee.ResetPath();
    }
    template <class Referee>
    static void CheckDroping(Referee& referee) {
        if constexpr (requires { referee.CheckDroping(); }) referee.CheckDroping();
    }
    template <class Piece>
    static void IsRopeConected(Piece& piece) {
        if constexpr (requires { piece.IsRopeConected(); }) (void)piece.IsRopeConected();
    }
    template <class Holder>
    static void CheckShowHint(Holder& holder) {
        if constexpr (requires { holder.CheckShowHint(); }) holder.CheckShowHint();
    }
};

}  // namespace wf
