#pragma once
// Marks a part of the boss dog's body (the flask rule looks for it).

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace wf {

enum class MyBodyPart : int { Head = 0, Body = 1 };

template <>
struct EnumNames<MyBodyPart> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, MyBodyPart> values[] = {{"Head", MyBodyPart::Head},
                                                                     {"Body", MyBodyPart::Body}};
};

class BodyPart : public Component {
public:
    MyBodyPart MyPart = MyBodyPart::Head;
};

}  // namespace wf
