/*
 * Opens the game's window with its SDL renderer, hands that renderer to the engine's Renderer, and
 * turns SDL events into calls on Input and pause notices. Open creates the window and adds it to
 * the engine as a module; BeginFrame then drains the event queue, and EndFrame sets the icon once
 * after a frame has begun. SDL counts the users of its video side, so each successful start here
 * is paired with one release: the window's own, and the one the display checks may hold. Pointer
 * positions pass through WindowToDesign before Input sees them.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/DrawTypes.h"
#include "engine/render/Renderer.h"

namespace wf {

namespace {
// Starting SDL's video side connects to the display server and reads its extensions, tens of
// milliseconds: the checks keep the connection they made for the window that usually follows,
// which releases it when it closes (ReleaseDisplayCheck when none opens).
bool g_checkHoldsVideo = false;

// Takes a hold on SDL video only when nobody has one, and notes it in g_checkHoldsVideo. Repeated
// checks therefore never hold more than one.
bool HoldVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    g_checkHoldsVideo = true;
    return true;
}
}  // namespace

bool Window::DisplayAvailable() {
    if (!HoldVideo()) return false;
    if (SDL_GetNumVideoDisplays() > 0) return true;
    // With no display there is no window to hand the connection to, so it is given back here; this
    // does nothing if the video side was started elsewhere.
    ReleaseDisplayCheck();
    return false;
}

// Those two drivers work without showing anything, so a display can be available to SDL and still
// not be visible. The hold is kept whatever the answer.
bool Window::HasVisibleDisplay() {
    if (!HoldVideo()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

void Window::ReleaseDisplayCheck() {
    if (!g_checkHoldsVideo) return;
    // The flag makes a second call harmless: SDL_QuitSubSystem runs once per hold, so a hold taken
    // elsewhere is not released by mistake.
    g_checkHoldsVideo = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns the window already open if there is one, ignoring the new options. Null means headless
// or that creation failed; the failed Window is destroyed on return, which also releases the
// display check's hold.
Window* Window::Open(Engine& engine, const WindowOptions& options) {
    if (engine.options().headless) {
        Log::Info("No window: the engine runs headless");
        return nullptr;
    }
    if (auto* existing = engine.GetModule<Window>()) return existing;
    Renderer& renderer = Renderer::Install(engine);
    std::unique_ptr<Window> w(new Window(engine, renderer));
    if (!w->Create(options)) return nullptr;
    return engine.AddModule(std::move(w));
}

Window::Window(Engine& engine, Renderer& renderer) : engine_(engine), renderer2d_(renderer) {}

bool Window::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(Str("No window: the display cannot be opened (", SDL_GetError(), ")"));
        return false;
    }
    followFocus_ = options.pauseOnFocusLoss;
    // SDL reads this hint when a texture is created, so it has to be set before any texture
    // exists; "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touch reaches us as the mouse; our Input treats the mouse and the first finger alike.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    int height = options.height;
    // A height of 0 or less asks for 90% of the usable display height. If SDL reports no bounds,
    // the preset 1080 × 1920 stands in; on a display of 300 usable pixels, the floor makes it 320.
    if (height <= 0) {
        SDL_Rect usable{0, 0, 1080, 1920};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        height = std::max(320, static_cast<int>(usable.h * 0.9f));
    }
    // The width follows from the height, so the window opens in the design's proportions; it can
    // be resized freely afterwards.
    int width = std::max(180, static_cast<int>(std::lround(height * kDesignWidth / kDesignHeight)));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        Log::Error(Str("No window: ", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // Software drawing is the fallback when no accelerated renderer starts; it is asked for
    // without vsync.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(Str("No window: no renderer (", SDL_GetError(), ")"));
        SDL_DestroyWindow(window_);
        // Cleared because the destructor still runs after a failed Create: a pointer left here
        // would destroy the window and release the video side a second time.
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The icon is drawn from its SVG after the first frame, so the first picture is not held up.
    icon_ = options.icon;
    renderer2d_.AttachTarget(renderer_);
    // SDL sends SDL_TEXTINPUT events only while text input is on, and BeginFrame passes typed text
    // on from them.
    SDL_StartTextInput();
    return true;
}

Window::~Window() {
    // The Renderer has to let go of the SDL renderer before it is destroyed.
    renderer2d_.AttachTarget(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // window_ still holds its old value after the destroy and serves here as the sign that Create
    // kept its hold on the video side.
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ReleaseDisplayCheck();
}

void Window::EndFrame() {
    // Not before a frame has been drawn in the window (one opened at the end of a frame is told
    // of that frame's end too).
    if (icon_.empty() || !framesBegun_) return;
    auto iconFile = Resources::Resolve(icon_);
    // Cleared before the file is read, so the icon is tried once, even when it is missing or
    // unreadable.
    icon_.clear();
    if (auto icon = iconFile ? Resources::ReadFile(*iconFile) : std::nullopt) {
        SDL_RWops* rw = SDL_RWFromConstMem(icon->data(), static_cast<int>(icon->size()));
        if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 256, 256)) {
            SDL_SetWindowIcon(window_, s);
            SDL_FreeSurface(s);
        }
        SDL_RWclose(rw);
    }
}

void Window::SetSize(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

// With a window of 540 × 960 points and an output of 1080 × 1920 pixels, both scales are 2, so
// (100, 200) becomes (200, 400) before the letterbox is undone. A side of 0 uses the scale 1 to
// avoid a division by zero.
Vec2 Window::WindowToDesign(Vec2 p) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // High-DPI: window points and output pixels differ by the display's scale.
    float kx = ww > 0 ? static_cast<float>(ow) / ww : 1, ky = wh > 0 ? static_cast<float>(oh) / wh : 1;
    Letterbox l = Letterbox::Fit(static_cast<float>(ow), static_cast<float>(oh));
    return l.OutputToDesign({p.x * kx, p.y * ky});
}

// Acts only on a change, so repeated window events send no repeated notices.
void Window::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // The release of a held button may go to another window and never arrive here, so input is let
    // go before the pause is announced.
    if (paused && engine_.input().PointerHeld()) engine_.input().ReleaseAll();
    engine_.BroadcastApplicationPause(paused);
}

void Window::BeginFrame() {
    // Tells EndFrame that this window has seen a frame begin; until then the icon waits.
    framesBegun_ = true;
    Input& input = engine_.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Comes before Quit, so listeners hear of the pause while the engine has not yet
                // been told to stop.
                SetPaused(true);
                engine_.Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Without pauseOnFocusLoss the window goes on counting as focused, so
                        // losing focus pauses nothing.
                        focused_ = !followFocus_;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised_ = false;
                        break;
                    default:
                        break;
                }
                // Both reasons have to be gone before the game resumes: a window restored without
                // focus stays paused when it follows focus.
                SetPaused(!focused_ || minimised_);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.OnPointerDown(
                        WindowToDesign({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                else if (e.button.button == SDL_BUTTON_X1)  // the mouse's back button
                    input.OnKeyDown(KeyCode::AcBack);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.OnPointerUp(
                        WindowToDesign({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                else if (e.button.button == SDL_BUTTON_X1)
                    input.OnKeyUp(KeyCode::AcBack);
                break;
            case SDL_MOUSEWHEEL:
                // A flipped direction means the system has reversed the wheel's sign; negating it
                // gives Input the same sense on all settings.
                input.OnWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
                break;
            case SDL_MOUSEMOTION:
                input.OnDevicePointerMove(
                    WindowToDesign({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                break;
            case SDL_KEYDOWN:
                // Repeats of a held key are dropped, so Input gets one key down per press. The
                // plain cast needs KeyCode's values to equal SDL's key codes.
                if (!e.key.repeat) input.OnKeyDown(static_cast<KeyCode>(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                input.OnKeyUp(static_cast<KeyCode>(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                // Text comes apart from key presses because SDL has already applied the keyboard
                // layout and any input method. The characters lie inside e, which the next poll
                // overwrites.
                input.OnText(e.text.text);
                break;
            default:
                break;
        }
    }
}

}  // namespace wf
