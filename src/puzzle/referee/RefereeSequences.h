#pragma once
// The referee's sequences after a landing, as routines started on the referee: a cat going for its
// food, an animal walking to an item after a moment of surprise, a dog going for a bone, the
// cradle visit, and the drain's burst.

#include "engine/core/Routine.h"
#include "puzzle/objects/EmotionEffectControl.h"

namespace wf {

class LevelManager;
class MyObjectBehaviour;

class RefereeSequences {
public:
    static Routine IsShowEmotionSeeFood(LevelManager& lm, MyObjectBehaviour* item, MyObjectBehaviour* target);
    // delayTime is not used: the surprise always lasts 1.5 s.
    static Routine IShowEmotionQuestionThenMove(LevelManager& lm, MyObjectBehaviour* main, MyObjectBehaviour* target,
                                                EffectType effectTarget, float delayTime);
    static Routine IShowEmotionSeeBoneThenMove(LevelManager& lm, MyObjectBehaviour* main, MyObjectBehaviour* target,
                                               EffectType effectTarget, float delayTime);
    static Routine IShowEmotionQuestionThenMoveForCradle(LevelManager& lm, MyObjectBehaviour* main,
                                                         MyObjectBehaviour* target, EffectType effectTarget,
                                                         float delayTime);
    // Started on the drain: open for 3.5 s, closing, then spent for good.
    static Routine PlayAnimDrain(LevelManager& lm, MyObjectBehaviour* item);
};

}  // namespace wf
