#pragma once
// A marquee for names too long for their frame: two copies of the text follow each other to the
// left, one unit a frame, each jumping back behind the other once it has left. A name that fits
// stands still.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace wf {

class Text;

class MovingTextHelper : public Component {
  public:
    std::string songName;
    Handle<Text> text1;
    Handle<Text> text2;
    float textWidth = 0;
    Vec2 v2Text1{};
    Vec2 v2Text2{};
    float offSetBetween2Text = 50;
    bool bNeedScroll = false;
    bool bInitDone = false;

    void SetSongNameAndInit(const std::string& name);

    void Update() override;

    static void RegisterType();
};

}  // namespace wf
