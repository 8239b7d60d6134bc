// Frame cost of the level map scrolling through 1,000 levels against a bare SDL loop drawing the
// same visible pictures and texts in the same run, on a real window (run under xvfb-run without a
// display), and the memory held while scrolling: the map's list makes rows only for the part in
// view and reuses them, so the memory must not grow with the levels passed.
//
// The bare loop draws a snapshot of what the map drew on one frame (every picture it drew, each
// as one texture, sliced panels unsliced, tinted pictures tinted, and its texts as the same
// textures, an outlined text's outline and fill tinted as the map tints them, in the map's order and
// clips), so it pays neither the layout, nor the rows' reuse, nor the scrolling: the ratio is the
// whole price of the map over bare drawing.
//
//   xvfb-run -a -s "-screen 0 1200x1100x24" build/release/bench/bench_map
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"
#include "framework/screen/ScreenTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/driver/DriverTypes.h"
#include "level/LevelTypes.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "puzzle/PuzzleTypes.h"
#include "screens/ScreensTypes.h"
#include "screens/map/MainMenu.h"

#include "BareSdlLoop.h"

namespace {

constexpr int kLevels = 1000;
constexpr float kScrollPerFrame = 37;  // canvas pixels: a brisk fling, never a row's whole height

// Memory the process holds now (resident set), in megabytes.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Writes down what the interface draws, in design pixels.
class RecordingPainter : public wf::UiPainter {
  public:
    struct Sprite {
        std::string sprite;
        wf::Rect rect;
        wf::Color color;
        int clip;  // index in clips; -1: none
    };
    struct Run {
        std::string text, font;
        float size, outline;  // design pixels
        wf::Vec2 topLeft;
        wf::Color color, outlineColor;
        int clip;
    };
    std::vector<Sprite> sprites;
    std::vector<Run> texts;
    std::vector<std::pair<bool, size_t>> order;  // what was drawn, in order: (a text?, its index)
    std::vector<wf::Rect> clips;                 // every clip in force at some point, nested ones intersected
    std::vector<int> clipStack;
    wf::CanvasView view;

    void BeginCanvas(const wf::CanvasView& v) override { view = v; }
    void DrawSprite(const wf::SpriteDraw& d) override {
        order.push_back({false, sprites.size()});
        sprites.push_back({std::string(d.sprite), ToDesign(d.rect), d.color, clip()});
    }
    void DrawText(const wf::TextDraw& d) override {
        order.push_back({true, texts.size()});
        texts.push_back({std::string(d.text),
                         std::string(d.font),
                         d.size * view.scale,
                         d.outline * view.scale,
                         {view.offset.x + d.topLeft.x * view.scale,
                          view.offset.y + (view.canvasSize.y - d.topLeft.y) * view.scale},
                         d.color,
                         d.outlineColor,
                         clip()});
    }
    void PushClip(const wf::UiRect& r) override {
        const wf::Rect c = ToDesign(r);
        clips.push_back(clipStack.empty() ? c : clips[static_cast<size_t>(clipStack.back())].Intersect(c));
        clipStack.push_back(static_cast<int>(clips.size()) - 1);
    }
    void PopClip() override {
        if (!clipStack.empty()) clipStack.pop_back();
    }
    int clip() const { return clipStack.empty() ? -1 : clipStack.back(); }
    wf::Rect ToDesign(const wf::UiRect& r) const {
        return {view.offset.x + r.x * view.scale, view.offset.y + (view.canvasSize.y - r.yMax()) * view.scale,
                r.width * view.scale, r.height * view.scale};
    }
};

struct MapScene {
    std::unique_ptr<wf::Engine> engine;
    wf::Window* window = nullptr;
    wf::MainMenu* map = nullptr;
    std::unique_ptr<wf::bench::BareSdlLoop> bare;

    bool Open() {
        wf::Log::SetEnabled(false);
        wf::Paths::SetDataDir(std::filesystem::temp_directory_path() / "whiskerfall-bench-map");
        wf::EngineOptions o;
        o.headless = false;
        o.assetsDir = WF_ASSETS_DIR;
        engine = std::make_unique<wf::Engine>(o);
        wf::RegisterEngineTypes();
        wf::RegisterFrameworkAudioTypes();
        wf::RegisterPuzzleTypes();
        wf::RegisterLevelTypes();
        wf::RegisterGameplayTypes();
        wf::RegisterDriverTypes();
        wf::RegisterScreenTypes();
        wf::RegisterScreensTypes();
        wf::Renderer::Install(*engine);
        wf::WindowOptions wo;
        wo.vsync = false;
        wo.height = 960;
        wo.pauseOnFocusLoss = false;
        window = wf::Window::Open(*engine, wo);
        if (!window) return false;

        auto* users = wf::UserDataService::Instance();
        users->StartCoroutine(users->Init());
        engine->RunFrames(1);
        auto& catalogue = wf::GameConfigManager::Instance()->LevelConfig.LevelDatasConfigs;
        catalogue.clear();
        for (int l = 1; l <= kLevels; ++l) {
            wf::LevelDatasConfig level;
            level.Level = l;
            level.LevelDataConfigs.emplace_back();
            catalogue.push_back(level);
        }
        users->SetCurrentLevel(1);

        wf::GameObject* managerObject = wf::GameObject::Create("GUIManager");
        auto* manager = managerObject->AddComponent<wf::GUIManager>();
        manager->listHandler.resize(wf::GUIName::Count);
        wf::GameObject* h = wf::GameObject::Create("GUI_MainMenuHandler", &managerObject->transform());
        auto* handler = static_cast<wf::GUIHandlerBase*>(
            h->Attach(wf::TypeRegistry::Global().Find("MainMenuHandler")->create(), true));
        handler->guiPrefabObj = wf::TemplateRef("Prefabs/Screens/MainMenu");
        handler->guiName = "MainMenu";
        manager->listHandler[wf::GUIName::GUI_MainMenuHandler].Reset(handler);
        if (!manager->ShowGUI(wf::GUIName::GUI_MainMenuHandler)) return false;
        map = manager->GetGUI<wf::MainMenu>(wf::GUIName::GUI_MainMenuHandler);
        if (!map || !map->loopListView) return false;
        map->loopListView->SetScrollPosition(map->loopListView->maxScrollPosition() / 2);
        engine->RunFrames(5);  // textures and texts made
        Snapshot();
        return true;
    }

    // What the map draws now, as textures the bare loop copies.
    void Snapshot() {
        RecordingPainter rec;
        wf::Canvas* canvas = map->gameObject().GetComponent<wf::Canvas>();
        rec.BeginCanvas(wf::UiSystem::Current()->ViewOf(*canvas));
        for (wf::Graphic* g : map->gameObject().GetComponentsInChildren<wf::Graphic>())
            if (g->isActiveAndEnabled()) g->Paint(rec, 1);
        const wf::Letterbox& box = wf::Renderer::Current()->letterbox();
        bare = std::make_unique<wf::bench::BareSdlLoop>(window->sdlRenderer());
        // A texture of its own for every picture, as a bare SDL program loads them.
        bareTextures = std::make_unique<wf::TextureCache>(window->sdlRenderer(), false);
        // Clipped as the map clips them, in whole output pixels; false when nothing shows.
        auto clipTo = [&](int clip) {
            if (clip < 0) {
                bare->SetClip(nullptr);
                return true;
            }
            const wf::Rect& c = rec.clips[static_cast<size_t>(clip)];
            const wf::Vec2 at = box.DesignToOutput({c.x, c.y});
            const SDL_Rect screen{static_cast<int>(std::lround(box.offsetX)),
                                  static_cast<int>(std::lround(box.offsetY)),
                                  static_cast<int>(std::lround(wf::kDesignWidth * box.scale)),
                                  static_cast<int>(std::lround(wf::kDesignHeight * box.scale))};
            SDL_Rect r{static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)),
                       static_cast<int>(std::ceil(c.w * box.scale)),
                       static_cast<int>(std::ceil(c.h * box.scale))};
            if (!SDL_IntersectRect(&screen, &r, &r)) return false;
            bare->SetClip(&r);
            return true;
        };
        auto addSprite = [&](const RecordingPainter::Sprite& s) {
            if (s.sprite.empty() || s.color.a <= 0 || !clipTo(s.clip)) return;
            wf::Vec2 at = box.DesignToOutput({s.rect.x, s.rect.y});
            const float w = s.rect.w * box.scale, hgt = s.rect.h * box.scale;
            auto tex = bareTextures->Get(s.sprite, w, hgt);
            if (s.color == wf::Color::White())
                bare->AddPicture(tex.texture, {at.x, at.y, w, hgt});
            else
                bare->AddTintedPart(tex.texture, {0, 0, tex.width, tex.height}, {at.x, at.y, w, hgt},
                                    ToSdl(s.color));
        };
        // Texts as the map draws them: the same textures, from a text cache of the bench's own (the
        // map's drops texts scrolled away), outlined ones as an outline part and a fill part.
        bareTexts = std::make_unique<wf::TextCache>();
        bareTexts->SetRenderer(window->sdlRenderer());
        auto addText = [&](const RecordingPainter::Run& t) {
            if (t.color.a <= 0 || !clipTo(t.clip)) return;
            wf::TextStyle style;
            style.font = t.font;
            style.size = t.size;
            const wf::Vec2 at = box.DesignToOutput(t.topLeft);
            const int outline = static_cast<int>(std::lround(t.outline * box.scale));
            auto add = [&](const wf::TextCache::Rendered& r, float grow, wf::Color c) {
                const float tw = r.width / std::max(r.u1 - r.u0, 1e-6f),
                            th = r.height / std::max(r.v1 - r.v0, 1e-6f);
                const SDL_Rect src{static_cast<int>(std::lround(r.u0 * tw)),
                                   static_cast<int>(std::lround(r.v0 * th)), r.width, r.height};
                bare->AddTintedPart(
                    r.texture, src,
                    {at.x - grow, at.y - grow, static_cast<float>(r.width), static_cast<float>(r.height)},
                    ToSdl(c));
            };
            if (outline > 0) {
                wf::TextCache::Outlined o =
                    bareTexts->GetOutlined(t.text, style, t.size * box.scale, 0, outline, 0);
                if (o.fill.texture) {
                    wf::Color oc = t.outlineColor;
                    oc.a *= t.color.a;
                    add(o.outline, static_cast<float>(outline), oc);
                    add(o.fill, 0, t.color);
                    return;
                }
            }
            add(bareTexts->Get(t.text, style, t.size * box.scale, 0, 0, 0), 0, t.color);
        };
        for (auto [text, i] : rec.order)
            if (text)
                addText(rec.texts[i]);
            else
                addSprite(rec.sprites[i]);
    }

    static SDL_Color ToSdl(wf::Color c) {
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    std::unique_ptr<wf::TextCache> bareTexts;
    std::unique_ptr<wf::TextureCache> bareTextures;

    void BareFrame() { bare->Frame(); }

    // One frame of the map, scrolled on by step canvas pixels; at either end it turns round.
    void MapFrame(float step = kScrollPerFrame) {
        wf::LoopListView& list = *map->loopListView;
        float next = list.scrollPosition() + direction * step;
        if (next >= list.maxScrollPosition() || next <= 0) direction = -direction;
        list.SetScrollPosition(next);
        engine->Step();
    }
    float direction = 1;

    ~MapScene() {
        bare.reset();  // its texts live on the window's renderer
        bareTexts.reset();
        bareTextures.reset();
        engine.reset();
    }
};

MapScene* Shared(benchmark::State& state) {
    static std::unique_ptr<MapScene> scene;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (wf::Window::DisplayAvailable()) {
            scene = std::make_unique<MapScene>();
            if (!scene->Open()) scene.reset();
        }
    }
    if (!scene) state.SkipWithError("no display or no map: run under xvfb-run");
    return scene.get();
}

void BareSdlLoop(benchmark::State& state) {
    MapScene* s = Shared(state);
    if (!s) return;
    for (auto _ : state) s->BareFrame();
    state.counters["plain_pictures"] = static_cast<double>(s->bare->pictures());
    state.counters["tinted_parts"] = static_cast<double>(s->bare->tintedParts());  // texts, tinted pictures
}

void LevelMapScrolling(benchmark::State& state) {
    MapScene* s = Shared(state);
    if (!s) return;
    for (auto _ : state) s->MapFrame();
}

// The main thread's CPU time in seconds: the frame's cost to us, whatever the display server and the
// other programs on the machine take meanwhile.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RatioMapOverBare(benchmark::State& state) {
    MapScene* s = Shared(state);
    if (!s) return;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        const double t0 = CpuSeconds();
        for (int i = 0; i < 10; ++i) s->BareFrame();
        const double t1 = CpuSeconds();
        for (int i = 0; i < 10; ++i) s->MapFrame();
        const double t2 = CpuSeconds();
        bare += t1 - t0;
        ours += t2 - t1;
    }
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["map_ms"] = ours / (static_cast<double>(state.iterations()) * 10) * 1000;
    state.counters["bare_ms"] = bare / (static_cast<double>(state.iterations()) * 10) * 1000;
    if (auto* r = wf::Renderer::Current()) {
        state.counters["map_items"] = r->stats().screenItems;
        state.counters["map_draw_calls"] = r->stats().screenBatches;
    }
}

// Scrolls from the first level to the last and back twice, nearly a row a frame: the rows made and
// the memory held after the second pass must be where they were after the first.
void MemoryWhileScrolling(benchmark::State& state) {
    MapScene* s = Shared(state);
    if (!s) return;
    wf::LoopListView& list = *s->map->loopListView;
    double before = 0, after = 0;
    int rowsBefore = 0;
    for (auto _ : state) {
        list.SetScrollPosition(0);
        s->direction = 1;
        constexpr float kFast = 250;  // just under a row's height: every row still comes into view
        auto pass = [&] {
            s->direction = 1;
            while (list.scrollPosition() < list.maxScrollPosition()) s->MapFrame(kFast);
            s->direction = -1;
            while (list.scrollPosition() > 0) s->MapFrame(kFast);
        };
        pass();
        before = ResidentMb();
        rowsBefore = list.createdItemCount();
        pass();
        after = ResidentMb();
    }
    state.counters["rss_after_1_pass_mb"] = before;
    state.counters["rss_after_2_passes_mb"] = after;
    state.counters["rss_growth_pct"] = before > 0 ? (after - before) / before * 100 : 0;
    state.counters["rows_made_1_pass"] = rowsBefore;
    state.counters["rows_made_2_passes"] = list.createdItemCount();
    state.counters["levels"] = kLevels;
}

BENCHMARK(BareSdlLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelMapScrolling)->Unit(benchmark::kMillisecond);
BENCHMARK(RatioMapOverBare)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(MemoryWhileScrolling)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
