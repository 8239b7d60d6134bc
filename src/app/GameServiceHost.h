#pragma once
// How the gameplay driver and the screens reach the start-up service: the service's operations
// behind the driver's host interface.

#include "gameplay/driver/GameplayHost.h"

namespace wf {

class GameService;

class GameServiceHost final : public GameplayHost {
  public:
    explicit GameServiceHost(GameService& service) : service_(service) {}

    void PlayGame() override;
    bool IsLoadingGamePlay() const override;
    void Home() override;
    bool IsShowTutorialMap() override;
    void CheckUnlockRacing() override;
    bool IsDebug() const override;
    bool IsDebugMode() const override;
    void SetDebugMode(bool on) override;
    void SetDebug(bool on) override;
    void SetLastLevelSelecetd(int level) override;
    int LastLevelSelecetd() const override;
    // Analytics and the advert layer.
    void LevelStart() override;
    void LevelWin() override;
    void LevelFailed() override;
    void Time_out(int level, int sublevel) override;
    void HideMREC(bool showCollapAds) override;

  private:
    GameService& service_;
};

}  // namespace wf
