#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../support/InWindow.h"
#include "app/demo/DemoDirector.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "framework/audio/FrameworkAudioTypes.h"

namespace wf {
namespace {

// The demo in a real window: its button is drawn where it is laid out, and clicking it breaks
// the chain long before the timer would.
class DemoWindow : public test::InWindow<test::EngineTest> {
protected:
    void SetUp() override {
        InWindow::SetUp();
        if (!window) return;
        RegisterEngineTypes();
        RegisterFrameworkAudioTypes();
        DemoDirector::RegisterTypes();
        director = DemoDirector::BuildScene(false);
        ASSERT_NE(director, nullptr);
        director->BreakAfter = 100;  // only the button breaks the chain here
    }
    DemoDirector* director = nullptr;
};

// The button's centre in design pixels (anchored bottom centre, 330 up, 150 high).
constexpr Vec2 kButtonCentre{540, 1920 - 330 - 75};

TEST_F(DemoWindow, TheButtonIsDrawnInItsRectangle) {
    std::string file = (std::filesystem::temp_directory_path() / "wf_demo_window.png").string();
    std::filesystem::remove(file);
    bool saved = false;
    Renderer::Current()->RequestScreenshot(file, 5, [&](bool ok) { saved = ok; });
    engine->RunFrames(6);
    ASSERT_TRUE(saved);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    Letterbox box = Letterbox::Fit(static_cast<float>(rgba->w), static_cast<float>(rgba->h));
    auto pixel = [&](Vec2 design) {
        Vec2 p = box.DesignToOutput(design);
        int x = std::clamp(static_cast<int>(p.x), 0, rgba->w - 1), y = std::clamp(static_cast<int>(p.y), 0, rgba->h - 1);
        Uint32 v = 0;
        std::memcpy(&v, static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
        SDL_Color c{};
        SDL_GetRGBA(v, rgba->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    // Off the label: the left part of the button shows its own orange.
    SDL_Color c = pixel({kButtonCentre.x - 200, kButtonCentre.y});
    EXPECT_NEAR(c.r, 255, 30);
    EXPECT_NEAR(c.g, 122, 30);
    EXPECT_NEAR(c.b, 61, 30);
    int distinct = 0;
    SDL_Color first = pixel({0, 0});
    for (float y = 0; y < 1920; y += 97) {
        SDL_Color p = pixel({540, y});
        distinct += p.r != first.r || p.g != first.g || p.b != first.b;
    }
    EXPECT_GT(distinct, 5) << "the picture is not blank";
    SDL_FreeSurface(rgba);
}

TEST_F(DemoWindow, ClickingTheButtonBreaksTheChain) {
    engine->RunFrames(5);
    EXPECT_FALSE(Logged("Demo: link 3 breaks"));
    engine->input().script().Restart();
    engine->input().script().PressAt(0.05f, kButtonCentre).ReleaseAt(0.15f, kButtonCentre);
    RunSeconds(0.5f);
    EXPECT_TRUE(Logged("Demo: link 3 breaks"));
    RunSeconds(3.0f);
    EXPECT_TRUE(Logged("Demo: the box landed on the floor"));
}

}  // namespace
}  // namespace wf
