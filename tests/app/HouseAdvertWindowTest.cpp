// The house adverts in a real window: the video over the game, and the medium rectangle under a
// popup. Each test saves its picture (the path is printed) for a person to look at, and checks
// the pixels that say the card is really drawn where it belongs.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../support/InWindow.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/Renderer.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/screen/ScreenTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/driver/DriverTypes.h"
#include "level/LevelTypes.h"
#include "puzzle/PuzzleTypes.h"
#include "screens/ScreensTypes.h"
#include "services/ads/AdsMAXHelper.h"
#include "services/ads/AdsManager.h"
#include "services/ads/HouseAdProvider.h"
#include "services/ads/HouseAdView.h"

namespace wf {
namespace {

class HouseAdvertWindow : public test::InWindow<test::EngineTest> {
  protected:
    void SetUp() override {
        windowHeight = 960;
        InWindow::SetUp();
        if (IsSkipped()) return;
        RegisterEngineTypes();
        RegisterFrameworkAudioTypes();
        RegisterPuzzleTypes();
        RegisterLevelTypes();
        RegisterGameplayTypes();
        RegisterDriverTypes();
        RegisterScreenTypes();
        RegisterScreensTypes();
        house = new HouseAdProvider(HouseAdFill::Fill, 0.1f, 8.0f);
        AdsMAXHelper::Instance()->SetProvider(std::unique_ptr<AdProvider>(house));
        AdsManager::Instance()->Init("house", "house_rewarded", "", "", "tester", "house_mrec");
        engine->RunFrames(10);
    }
    // Saves the window and answers the colour at a design point.
    SDL_Color Shot(const std::string& name, Vec2 design) {
        const std::string file = (std::filesystem::temp_directory_path() / name).string();
        bool saved = false;
        Renderer::Current()->RequestScreenshot(file, 2, [&](bool ok) { saved = ok; });
        engine->RunFrames(3);
        EXPECT_TRUE(saved) << file;
        std::printf("screenshot: %s\n", file.c_str());
        SDL_Surface* shot = IMG_Load(file.c_str());
        SDL_Color c{};
        if (!shot) return c;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(shot);
        const Vec2 p = Letterbox::Fit(static_cast<float>(rgba->w), static_cast<float>(rgba->h)).DesignToOutput(design);
        Uint32 v = 0;
        std::memcpy(&v, static_cast<Uint8*>(rgba->pixels) + static_cast<int>(p.y) * rgba->pitch + static_cast<int>(p.x) * 4, 4);
        SDL_GetRGBA(v, rgba->format, &c.r, &c.g, &c.b, &c.a);
        SDL_FreeSurface(rgba);
        return c;
    }
    HouseAdProvider* house = nullptr;
};

TEST_F(HouseAdvertWindow, TheVideoCoversTheScreenWithItsCountdownAndCloseButton) {
    AdsManager::Instance()->ShowRewardVideoAds([](bool, const std::string&) {}, "use_skill");
    RunSeconds(2.5f);
    ASSERT_NE(house->view(), nullptr);
    // Left of the cross's centre, between its arms.
    const SDL_Color close = Shot("wf_house_advert.png", {1080 - 130 - 40, 130});
    EXPECT_GT(close.r, 180);  // the red close button sits in the top-right corner
    EXPECT_LT(close.g, 140);
}

TEST_F(HouseAdvertWindow, TheMediumRectangleSitsAtTheBottomCentreUnderAPopup) {
    GameObject* popup = TemplateLibrary::Current().Instantiate("Prefabs/Screens/PausePopup");
    ASSERT_NE(popup, nullptr);
    AdsManager::Instance()->ShowMREC();
    RunSeconds(1);
    const SDL_Color card = Shot("wf_house_mrec.png", {540, 1920 - 80 - 30});
    // The card's meadow at its foot is green.
    EXPECT_GT(card.g, card.r);
    EXPECT_GT(card.g, card.b);
}

}  // namespace
}  // namespace wf
