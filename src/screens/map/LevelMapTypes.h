#pragma once
// The level map's small enumerations.

namespace wf {

// Where a row's dot sits on the winding path.
enum class AnimLevel { First = 0, Left = 1, Right = 2, Mid_Left = 3, Mid_Right = 4 };
// A row's dot: finished, the one to play, or not reached yet (also its look's state number).
enum class LevelSelectState { DotDone = 0, DotActive = 1, DotInactive = 2 };
// A level node's dot.
enum class NoteState { DotActive = 1, DotDone = 2, DotInactive = 3 };
enum class NodePosition { NONE = 1, MID_TOP = 2, LEFT = 3, RIGHT = 4, FIRST = 5, MID_BOT = 6 };

}  // namespace wf

#include <utility>

#include "engine/core/FieldCodec.h"

namespace wf {
template <>
struct EnumNames<NodePosition> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, NodePosition> values[] = {
        {"NONE", NodePosition::NONE},   {"MID_TOP", NodePosition::MID_TOP}, {"LEFT", NodePosition::LEFT},
        {"RIGHT", NodePosition::RIGHT}, {"FIRST", NodePosition::FIRST},     {"MID_BOT", NodePosition::MID_BOT}};
};
}  // namespace wf
