#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "RenderFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowAfterFirstFrame.h"

namespace wf::test {
namespace {

class WindowTest : public RenderTest {
  protected:
    EngineOptions Options() override {
        EngineOptions o = RenderTest::Options();
        o.headless = false;
        return o;
    }
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The display drivers keep allocations past their unloading; they are not ours to free.
        __lsan_disable();
#endif
        if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        RenderTest::SetUp();
        WindowOptions wo;
        wo.height = 480;
        wo.vsync = false;
        window = Window::Open(*engine, wo);
        ASSERT_NE(window, nullptr);
    }
    // Reads the pixel at a design point of a screenshot taken of the canvas.
    static SDL_Color PixelAt(SDL_Surface* s, const Letterbox& box, Vec2 design) {
        Vec2 p = box.DesignToOutput(design);
        int x = std::clamp(static_cast<int>(p.x), 0, s->w - 1),
            y = std::clamp(static_cast<int>(p.y), 0, s->h - 1);
        Uint32 v = 0;
        std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        SDL_Color c{};
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    void TearDown() override {
        RenderTest::TearDown();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    Window* window = nullptr;
};

bool Near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

TEST_F(WindowTest, ScreenshotShowsTheSpriteTheCanvasItemsAndTheBackground) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = {0, 0, 1, 1};
    auto* sr = GameObject::Create("Red")->AddComponent<SpriteRenderer>();
    sr->sprite = "Sprites/red.svg";
    sr->drawSize = {2, 2};
    Renderer& renderer = *Renderer::Current();
    renderer.AddPainter(0, [](Renderer& r) {
        r.FillRect({0, 0, 200, 200}, {0, 1, 0, 1});
        // A second small picture: it shares the red one's page texture, each in its own place.
        r.DrawImage("Sprites/yellow.svg", {300, 300, 200, 200});
        r.DrawText("Whiskerfall", {0, 1600, 1080, 200}, TextStyle{});
    });
    std::string file = (std::filesystem::temp_directory_path() / "wf_window_test.png").string();
    std::filesystem::remove(file);
    bool saved = false;
    renderer.RequestScreenshot(file, 2, [&](bool ok) { saved = ok; });
    engine->RunFrames(3);
    ASSERT_TRUE(saved);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    Letterbox box = Letterbox::Fit(static_cast<float>(rgba->w), static_cast<float>(rgba->h));
    EXPECT_TRUE(Near(PixelAt(rgba, box, {540, 960}), 255, 0, 0)) << "the sprite at the centre";
    EXPECT_TRUE(Near(PixelAt(rgba, box, {100, 100}), 0, 255, 0)) << "the filled rectangle";
    for (Vec2 p : {Vec2{305, 305}, Vec2{400, 400}, Vec2{495, 495}})
        EXPECT_TRUE(Near(PixelAt(rgba, box, p), 255, 255, 0)) << "the second picture, edges included";
    EXPECT_TRUE(Near(PixelAt(rgba, box, {900, 400}), 0, 0, 255)) << "the camera's background";
    int textPixels = 0;
    for (float x = 0; x < 1080; x += 4)
        for (float y = 1600; y < 1800; y += 4) textPixels += Near(PixelAt(rgba, box, {x, y}), 255, 255, 255);
    EXPECT_GT(textPixels, 20) << "the text is drawn";
    SDL_FreeSurface(rgba);
    EXPECT_GE(renderer.stats().worldItems, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowTest, ClicksInWindowPointsArriveInDesignPixels) {
    window->SetSize(400, 400);  // bars at the sides: the canvas is 225 × 400
    // The X server applies a resize when it gets to it; on a busy machine that takes a few frames.
    for (int frame = 0; frame < 300; ++frame) {
        engine->RunFrames(1);
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window->sdlWindow(), &ww, &wh);
        SDL_GetRendererOutputSize(window->sdlRenderer(), &ow, &oh);
        if (ww == 400 && wh == 400 && ow == 400 && oh == 400) break;
        SDL_Delay(5);
    }
    // The display is shared: the X pointer moves over this window whenever another test's window
    // opens under it, and that motion would place the pointer after our click. Keep it out.
    SDL_SetEventFilter([](void*, SDL_Event* event) { return event->type == SDL_MOUSEMOTION ? 0 : 1; }, nullptr);
    SDL_FlushEvent(SDL_MOUSEMOTION);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 200;
    e.button.y = 100;
    SDL_PushEvent(&e);
    engine->RunFrames(1);
    SDL_SetEventFilter(nullptr, nullptr);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window->sdlWindow(), &ww, &wh);
    Letterbox box = Letterbox::Fit(static_cast<float>(ww), static_cast<float>(wh));
    Vec2 expected = box.OutputToDesign({200, 100});
    EXPECT_TRUE(engine->input().PointerPressed());
    EXPECT_NEAR(engine->input().PointerPosition().x, expected.x, 1.0f);
    EXPECT_NEAR(engine->input().PointerPosition().y, expected.y, 1.0f);
}

TEST_F(WindowTest, FocusLossPausesAndClosingPausesThenQuits) {
    struct Listener : Component {
        std::vector<bool>* log;
        void OnApplicationPause(bool paused) override { log->push_back(paused); }
    };
    std::vector<bool> pauses;
    GameObject::Create("L")->AddComponent<Listener>()->log = &pauses;
    engine->RunFrames(1);
    for (Uint8 ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        SDL_PushEvent(&e);
        engine->RunFrames(1);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->RunFrames(1);
    // Other test programs share the virtual display and may move its focus meanwhile, so look
    // for our three in order among whatever the display sent.
    std::vector<bool> wanted{true, false, true};
    size_t matched = 0;
    for (bool p : pauses)
        if (matched < wanted.size() && p == wanted[matched]) ++matched;
    EXPECT_EQ(matched, wanted.size()) << "pause, resume, then pause on quit";
    EXPECT_TRUE(engine->quitRequested());
}

// The display checks keep the connection they opened for the window that follows: the window's
// closing, or releasing the check when no window comes, leaves SDL's video side as it found it.
TEST(WindowDisplayCheck, KeepsItsConnectionForTheWindowOnly) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "the video side is already started here";
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the display drivers keep allocations past their unloading
#endif
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_VIDEO)) << "kept for the window";
    Window::HasVisibleDisplay();
    Window::ReleaseDisplayCheck();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "released when no window comes";

    ASSERT_TRUE(Window::DisplayAvailable());
    {
        EngineOptions o;
        o.headless = false;
        Engine engine(o);
        WindowOptions wo;
        wo.height = 320;
        wo.vsync = false;
        EXPECT_NE(Window::Open(engine, wo), nullptr);
    }
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "released with the window";
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

// The game's window opens at the end of its first frame: that frame runs without drawing, the next
// one draws in the window.
TEST(WindowAfterFirstFrame, OpensAtTheEndOfTheFirstFrameAndDrawsFromTheSecond) {
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the display drivers keep allocations past their unloading
#endif
    {
        EngineOptions o;
        o.headless = false;
        Engine engine(o);
        Renderer& renderer = Renderer::Install(engine);
        int drawn = 0;
        renderer.AddPainter(0, [&drawn](Renderer&) { ++drawn; });
        WindowOptions wo;
        wo.height = 320;
        wo.vsync = false;
        WindowAfterFirstFrame::Install(engine, wo);
        EXPECT_EQ(engine.GetModule<Window>(), nullptr);
        engine.Step(1.0f / 60);
        EXPECT_NE(engine.GetModule<Window>(), nullptr) << "open once the first frame has ended";
        EXPECT_EQ(drawn, 0);
        engine.Step(1.0f / 60);
        EXPECT_EQ(drawn, 1);
        EXPECT_TRUE(renderer.active());
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

}  // namespace
}  // namespace wf::test
