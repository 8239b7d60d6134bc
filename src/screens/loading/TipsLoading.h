#pragma once
// A tip under the loading bar, a random one of the layout's list; a tap shows another.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace wf {

class Text;

class TipsLoading : public Component {
  public:
    Handle<Text> textTips;
    std::vector<std::string> listTips;

    // Shows a tip drawn uniformly from listTips (nothing when the list is empty).
    void ShowRandomTip();

    void OnEnable() override;
    void Update() override;

    static void RegisterType();
};

}  // namespace wf
