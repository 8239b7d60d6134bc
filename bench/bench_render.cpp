// Frame cost of our drawing path against a bare SDL loop drawing the same textures in the same run:
// 500 sprites of five pictures and 50 texts, on a real window (run under xvfb-run without a display).
// The ratio benchmark alternates the two so that drift on the machine hits both alike.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"

#include "BareSdlLoop.h"

namespace {

constexpr int kSprites = 500;
constexpr int kTexts = 50;
// The sprite loop picks with i % 5, so that number must follow the length of this list. With 500
// sprites each picture is used 100 times.
const char* const kPictures[] = {"Sprites/Demo/box.svg", "Sprites/Demo/link.svg", "Sprites/Demo/anchor.svg",
                                 "Sprites/Demo/spark.svg", "Sprites/Demo/cat_idle.svg"};

// One scene drawn both ways: through the engine, and by hand with the textures the engine made.
struct Scene {
    std::unique_ptr<wf::Engine> engine;
    wf::Window* window = nullptr;
    std::unique_ptr<wf::bench::BareSdlLoop> bare;
    std::unique_ptr<wf::TextureCache> bareTextures;  // a texture of its own for every picture

    // Builds the engine scene first, then derives the bare one from it. On false the scene may be
    // half built and must not be drawn; Shared then destroys it.
    bool Open() {
        wf::Log::SetEnabled(false);
        wf::EngineOptions o;
        o.headless = false;
        o.assetsDir = WF_ASSETS_DIR;
        // A fixed seed gives the same random placements in every run, so results can be compared.
        o.seed = 7;
        engine = std::make_unique<wf::Engine>(o);
        wf::WindowOptions wo;
        // Waiting for the display would otherwise be counted as frame time.
        wo.vsync = false;
        wo.height = 960;
        window = wf::Window::Open(*engine, wo);
        if (!window) return false;
        auto* cam = wf::GameObject::Create("Main Camera")->AddComponent<wf::Camera>();
        cam->gameObject().SetTag("MainCamera");
        std::vector<wf::SpriteRenderer*> sprites;
        for (int i = 0; i < kSprites; ++i) {
            wf::GameObject* go = wf::GameObject::Create("S");
            go->transform().SetPosition({wf::Random::Range(-2.5f, 2.5f), wf::Random::Range(-4.5f, 4.5f), 0});
            go->transform().SetLocalRotationZ(wf::Random::Range(0.0f, 360.0f));
            auto* sr = go->AddComponent<wf::SpriteRenderer>();
            sr->sprite = kPictures[i % 5];
            // Seven layers over five pictures make neighbours in drawing order differ: layer 0
            // holds sprites 0, 7 and 14, which show pictures 0, 2 and 4.
            sr->sortingOrder = i % 7;
            sprites.push_back(sr);
        }
        std::vector<std::string> texts;
        for (int i = 0; i < kTexts; ++i)
            texts.push_back("Level " + std::to_string(i + 1) + " coins " + std::to_string(i * 25));
        // The texts are captured by value because the painter runs long after Open has returned.
        // They form two columns 520 apart with rows 72 apart, so text 7 is at x 560, y 256.
        wf::Renderer::Current()->AddPainter(0, [texts](wf::Renderer& r) {
            wf::TextStyle style;
            style.size = 32;
            for (int i = 0; i < kTexts; ++i)
                r.DrawText(texts[i], {40.0f + (i % 2) * 520, 40.0f + (i / 2) * 72.0f, 480, 60}, style);
        });
        engine->RunFrames(3);  // textures made

        // The same pictures, each its own texture as a bare SDL program loads them, and placements,
        // drawn with SDL_RenderCopyExF in sorted order.
        bare = std::make_unique<wf::bench::BareSdlLoop>(window->sdlRenderer());
        bareTextures = std::make_unique<wf::TextureCache>(window->sdlRenderer(), false);
        const wf::Letterbox& box = wf::Renderer::Current()->letterbox();
        std::vector<wf::SpriteRenderer*> sorted = sprites;
        // The sort is stable, so sprites with equal order keep the sequence in which they were
        // created.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        for (auto* sr : sorted) {
            wf::Vec3 screen = cam->WorldToScreenPoint(sr->transform().position());
            // World units divided by world units per pixel give design pixels, and the letterbox
            // scale turns those into output pixels.
            wf::Vec2 size = sr->LocalSize() / cam->WorldPerPixel() * box.scale;
            wf::Vec2 at = box.DesignToOutput(screen.xy());
            auto tex = bareTextures->Get(sr->sprite, size.x, size.y);
            // SDL wants the top left corner, hence half the size off the centre. It also turns
            // clockwise for positive angles, so the engine's angle changes sign.
            bare->AddPicture(tex.texture, {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y},
                             -sr->transform().rotationZ());
        }
        const std::string font = wf::TextCache::FontFile("", false);
        for (int i = 0; i < kTexts; ++i) {
            // Repeats the painter's layout by hand; change both together or the two sides draw
            // different pictures. The scaled font size is cut to a whole number, so 22.4 becomes
            // 22.
            wf::Vec2 at = box.DesignToOutput({40.0f + (i % 2) * 520, 40.0f + (i / 2) * 72.0f});
            if (!bare->AddText(font, static_cast<int>(32 * box.scale), texts[i], {at.x, at.y})) return false;
        }
        return true;
    }

    void BareFrame() { bare->Frame(); }
    void OurFrame() { engine->Step(); }

    // The order matters: left to the members' own destruction, bareTextures would go before the
    // bare loop that draws from it. The engine goes last because the window and its renderer were
    // opened on it.
    ~Scene() {
        bare.reset();  // its texts live on the window's renderer
        bareTextures.reset();
        engine.reset();
    }
};

// Opens the scene at the first call and hands the same one to all three benchmarks. A failed
// attempt is remembered in tried and not repeated; each caller then gets null, with its state
// already marked as skipped, and must return without looping.
Scene* Shared(benchmark::State& state) {
    static std::unique_ptr<Scene> scene;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (wf::Window::DisplayAvailable()) {
            scene = std::make_unique<Scene>();
            if (!scene->Open()) scene.reset();
        }
    }
    if (!scene) state.SkipWithError("no display: run under xvfb-run");
    return scene.get();
}

void BareSdlLoop(benchmark::State& state) {
    Scene* s = Shared(state);
    if (!s) return;
    for (auto _ : state) s->BareFrame();
}

void OurRenderer(benchmark::State& state) {
    Scene* s = Shared(state);
    if (!s) return;
    for (auto _ : state) s->OurFrame();
}

void RatioOursOverBare(benchmark::State& state) {
    Scene* s = Shared(state);
    if (!s) return;
    using clock = std::chrono::steady_clock;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        // Ten frames in a row per side make each timed stretch longer against the cost of reading
        // the clock, while the sides still alternate within every iteration.
        for (int i = 0; i < 10; ++i) s->BareFrame();
        auto t1 = clock::now();
        for (int i = 0; i < 10; ++i) s->OurFrame();
        auto t2 = clock::now();
        bare += std::chrono::duration<double>(t1 - t0).count();
        ours += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    // Each iteration holds ten frames, so 30 iterations divide by 300 to give milliseconds per
    // frame.
    state.counters["ours_ms"] = ours / (state.iterations() * 10) * 1000;
    state.counters["bare_ms"] = bare / (state.iterations() * 10) * 1000;
    if (auto* r = wf::Renderer::Current()) state.counters["batches"] = r->stats().batches;
    // Zeroed first, so that name is null if the query fails and the label becomes "?".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s->window->sdlRenderer(), &info);
    state.SetLabel(info.name ? info.name : "?");
}

BENCHMARK(BareSdlLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(OurRenderer)->Unit(benchmark::kMillisecond);
// The count is fixed at 30, which makes 300 frames for each side.
BENCHMARK(RatioOursOverBare)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
