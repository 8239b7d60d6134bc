#pragma once
// The screens' remote switches read from the start-up service's remote configuration record (the
// one fetched at start-up); their adverts and analytics moments go to the game's services through
// ScreenServices itself.

#include "screens/ScreenServices.h"

namespace wf {

class GameScreenServices final : public ScreenServices {
  public:
    // Registers one for the whole run (start-up calls it).
    static void Register();

    int AB_inter_start_level() const override;
    bool IsReviewing() const override;
};

}  // namespace wf
