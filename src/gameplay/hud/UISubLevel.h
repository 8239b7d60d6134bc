#pragma once
// One sub-level dot of the in-level interface: its shape (first, middle or last of the row) and
// the "reached" mark of that shape.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace wf {

class VisualStateSwitcher;

enum class UISubLevelStatus : int { First = 0, Middle = 1, Last = 2 };

template <>
struct EnumNames<UISubLevelStatus> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, UISubLevelStatus> values[] = {
        {"First", UISubLevelStatus::First}, {"Middle", UISubLevelStatus::Middle}, {"Last", UISubLevelStatus::Last}};
};

class UISubLevel : public Component {
public:
    Handle<VisualStateSwitcher> vsStatus;
    // Middle dots keep what the layout gives them.
    UISubLevelStatus Status = UISubLevelStatus::Middle;
    Handle<GameObject> goactiveFirst;
    Handle<GameObject> goactiveMid;
    Handle<GameObject> goactiveLast;

    // Dot subindex of a level of totalsub sub-levels, with subindexActive the one being played.
    void Init(int totalsub, int subindex, int subindexActive);

    static void RegisterType();
};

}  // namespace wf
