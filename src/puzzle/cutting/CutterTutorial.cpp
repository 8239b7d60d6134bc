/*
 * Holds one non-owning tutorial pointer, null at first and replaced by every Set.
 */
#include "puzzle/cutting/CutterTutorial.h"

namespace wf {
namespace {
CutterTutorial* registered = nullptr;
}

CutterTutorial* CutterTutorial::Current() { return registered; }

void CutterTutorial::Set(CutterTutorial* tutorial) { registered = tutorial; }

}  // namespace wf
