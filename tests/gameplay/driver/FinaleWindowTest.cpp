#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>

#include "../../support/InWindow.h"
#include "DriverFixture.h"
#include "framework/screen/GUIName.h"
#include "engine/render/Renderer.h"
#include "level/finale/CatShape.h"
#include "level/finale/CatShapeManager.h"
#include "puzzle/objects/MyObjectBehaviour.h"

namespace wf {
namespace {

// A shipped level's cat dance in a real window (under Xvfb in the test run), once every cat
// stands in its slot: the picture to look at is written to WF_SCREENSHOT_DIR or the temp folder.
class FinaleWindow : public test::InWindow<test::DriverTest> {
protected:
    void SetUp() override {
        windowHeight = 960;
        InWindow::SetUp();
    }
};

TEST_F(FinaleWindow, TheHeartOfLevelTenIsDanced) {
    ASSERT_TRUE(configs->LoadPackagedTables());
    users->SetCurrentLevel(10);
    users->SetCurrentLevelFake(0);
    users->SetSubLevel(0);
    ASSERT_NE(StartLevel(), nullptr);
    CatShapeManager* finale = driver->CatShape();
    ASSERT_TRUE(finale && finale->isInited && finale->catShape);
    // Both sub-levels won, as the referee reports them; the shot is taken once every cat stands
    // in its slot, before the result screen comes.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(RunUntil([&] { return driver->CurState() == GameState::Playing; }, 10)) << "sub-level " << i;
        RunSeconds(2);
        driver->Process(true);
    }
    CatShape* shape = finale->catShape.Get();
    auto allInPlace = [&] {
        for (int i = 0; i < shape->SlotCount(); ++i)
            if (Vec3::Distance(finale->listCatController[i]->transform().position(), shape->SlotPosition(i)) > 1e-3f)
                return false;
        return true;
    };
    ASSERT_TRUE(RunUntil(allInPlace, 30));
    RunSeconds(0.5f);  // the last cat settles into its dance

    const char* dir = std::getenv("WF_SCREENSHOT_DIR");
    std::string file = ((dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) /
                       "wf_finale_level10.png";
    std::filesystem::remove(file);
    bool saved = false;
    Renderer::Current()->RequestScreenshot(file, 1, [&](bool ok) { saved = ok; });
    engine->RunFrames(2);
    ASSERT_TRUE(saved) << file;
    std::erase(errors, std::string("---> Set next level"));
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::cout << "screenshot: " << file << "\n";

    // Every cat stands inside the camera's view.
    Camera* cam = driver->GPCamera.Get();
    ASSERT_NE(cam, nullptr);
    const Vec3 eye = cam->transform().position();
    for (auto& cat : finale->listCatController) {
        Vec3 p = cat->transform().position();
        EXPECT_LT(std::abs(p.x - eye.x), cam->HalfWidth()) << EnumToString(cat->MyName);
        EXPECT_LT(std::abs(p.y - eye.y), cam->HalfHeight()) << EnumToString(cat->MyName);
    }

    // And they are drawn: the cats' dark outlines cover a good part of the picture.
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    int outline = 0, samples = 0;
    for (int y = 0; y < rgba->h; y += 3)
        for (int x = 0; x < rgba->w; x += 3) {
            Uint32 v = 0;
            std::memcpy(&v, static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
            Uint8 r, g, b;
            SDL_GetRGB(v, rgba->format, &r, &g, &b);
            outline += std::abs(r - 0x2b) < 16 && std::abs(g - 0x2f) < 16 && std::abs(b - 0x36) < 16;
            ++samples;
        }
    SDL_FreeSurface(rgba);
    EXPECT_GT(outline * 300, samples) << "more than a third of a percent of the frame";
}

}  // namespace
}  // namespace wf
