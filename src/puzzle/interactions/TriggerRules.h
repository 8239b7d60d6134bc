#pragma once
// What happens when a puzzle piece passes through a trigger: a thorn, a bat, the parrot or a
// spider web; and the parrot help that follows a cat caught by a bat or a thorn.

#include "engine/core/Routine.h"

namespace wf {

class MyObjectBehaviour;
class Collider2D;

class TriggerRules {
public:
    // The trigger-contact rule of self; other may be null (an absent party is ignored).
    static void OnTriggerContact(MyObjectBehaviour& self, Collider2D* other);
    // Both answers of the parrot-help popup; the referee's isUseParrotHelp tells which one.
    static void ParrotAttackBatOrThorn(MyObjectBehaviour& cat);

    // Routines started on the piece itself.
    static Routine ParrotMove(MyObjectBehaviour& cat, MyObjectBehaviour* parrot);
    static Routine BatMove(MyObjectBehaviour& cat, MyObjectBehaviour* bat);
    static Routine ThornMove(MyObjectBehaviour& cat);
    static Routine SpiderWebIsDynamic(MyObjectBehaviour& self, MyObjectBehaviour* web);
    static Routine SpiderToMove(MyObjectBehaviour& spider);

private:
    static void Thorn(MyObjectBehaviour& self, MyObjectBehaviour& thorn);
    static void BatCatch(MyObjectBehaviour& self, MyObjectBehaviour& bat);
    static void ParrotPick(MyObjectBehaviour& self, MyObjectBehaviour& parrot);
    static void Web(MyObjectBehaviour& self, MyObjectBehaviour& web);
    static void OpenParrotHelp(MyObjectBehaviour& cat);
};

}  // namespace wf
