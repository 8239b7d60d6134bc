#include "app/trace/TraceWriter.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/effects/TouchArea.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/GamePlayManager.h"
#include "screens/result/ResultScreen.h"
#include "level/builder/PuzzleController.h"
#include "player/UserDataService.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {
namespace {

// Whether a tap at a screen point goes to this button: the nearest button at or above what the
// interface finds there. A popup or another screen over it takes the tap instead.
bool TapReaches(const Button& button, Vec2 at) {
    UiSystem* ui = UiSystem::Current();
    for (GameObject* g = ui ? ui->events().Raycast(at).object : nullptr; g; g = g->ParentObject())
        if (const Button* b = g->GetComponent<Button>(); b && b->enabled()) return b == &button;
    return false;
}

std::string Stamp() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(Time::unscaledTime()));
    return buf;
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

std::string Point(Vec3 p) { return Str(Round(p.x), " ", Round(p.y)); }

int LevelPlayed() {
    const UserDataService& users = *UserDataService::Instance();
    return users.CurrentLevelFake() > 0 ? users.CurrentLevelFake() : users.CurrentLevel();
}

}  // namespace

void TraceWriter::Awake() {
    sceneListener_ = SceneManager::Current().AddSceneLoadedListener(
        [this](Scene& scene) { Write(Str("scene ", scene.name(), " loaded")); });
}

void TraceWriter::Start() { StartCoroutine(FlushAfterEachFrame()); }

Routine TraceWriter::FlushAfterEachFrame() {
    for (;;) {
        co_await EndOfFrame{};
        if (wroteLines_) std::fflush(stdout);
        wroteLines_ = false;
    }
}

void TraceWriter::OnDestroy() {
    if (sceneListener_) SceneManager::Current().RemoveSceneLoadedListener(sceneListener_);
    if (auto* driver = dynamic_cast<GamePlayManager*>(driver_.Get()); driver && driverListener_)
        driver->OnGameStateChanged.RemoveListener(driverListener_);
    if (auto* driver = dynamic_cast<GamePlayManager*>(driver_.Get()); driver && sublevelListener_)
        driver->NexSublevelEvent.RemoveListener(sublevelListener_);
    if (!Sink) std::fflush(stdout);
}

void TraceWriter::Write(const std::string& what) {
    const std::string line = Stamp() + " " + what;
    if (Sink) {
        Sink(line);
        return;
    }
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    wroteLines_ = true;
}

void TraceWriter::LateUpdate() {
    WatchScreens();
    WatchDriver();
    WatchButtons();
}

void TraceWriter::WatchScreens() {
    GUIManagerBase* gui = GUIManager::Instance();
    screenStatus_.resize(GUIName::Count, static_cast<int>(GUIStatus::Invalid));
    for (int i = 0; i < GUIName::Count; ++i) {
        const GUIHandlerBase* h = gui ? gui->Handler(i) : nullptr;
        const bool up = h && (h->status == GUIStatus::Showed);
        const bool was = screenStatus_[static_cast<size_t>(i)] == static_cast<int>(GUIStatus::Showed);
        if (up && !was) {
            Write(Str("screen ", GUIName::NameOf(i), " showed"));
            if (i == GUIName::GUI_ResultScreenHandler)
                if (const ResultScreen* result = gui->GetGUI<ResultScreen>(i))
                    Write(Str("result ", result->IsWin() ? "won" : "lost"));
        }
        // Hidden, or gone with a scene load.
        if (!up && was && (!h || h->status != GUIStatus::Showing))
            Write(Str("screen ", GUIName::NameOf(i), " hidden"));
        if (up || !h || h->status != GUIStatus::Showing)
            screenStatus_[static_cast<size_t>(i)] = static_cast<int>(up ? GUIStatus::Showed : GUIStatus::Hidden);
    }
}

std::string TraceWriter::OwnerOf(const Button& button) const {
    if (GUIManagerBase* gui = GUIManager::Instance())
        for (int i = 0; i < GUIName::Count; ++i)
            if (const GUIHandlerBase* h = gui->Handler(i))
                if (const GameObject* screen = h->guiObject.Get())
                    for (const Transform* t = &button.transform(); t; t = t->parent())
                        if (&t->gameObject() == screen) return GUIName::NameOf(i);
    return "HUD";
}

void TraceWriter::WatchButtons() {
    const UiSystem* ui = UiSystem::Current();
    GUIManagerBase* gui = GUIManager::Instance();
    std::map<std::string, std::string> now;
    for (Button* b : GameObject::FindObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
        auto* rect = b->gameObject().GetComponent<RectTransform>();
        Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
        if (!rect || !canvas || !canvas->isActiveAndEnabled() || !ui) continue;
        const std::string owner = OwnerOf(*b);
        // A screen's buttons count once the screen is up, not while it slides in or out.
        bool settled = true;
        if (gui)
            for (int i = 0; i < GUIName::Count; ++i)
                if (owner == GUIName::NameOf(i))
                    if (const GUIHandlerBase* h = gui->Handler(i)) settled = h->status == GUIStatus::Showed;
        if (!settled) continue;
        // Where a tap reaches it: a small picture may wear a wider touch area.
        const UiRect r = TouchArea::CanvasRectOf(*rect);
        const Vec2 topLeft = ui->CanvasToScreen(*canvas, {r.x, r.y + r.height});
        const float k = canvas->scaleFactor();
        // Wholly off the screen (a hidden bar, a row scrolled away) it cannot be tapped.
        const UiRect screen = ui->screen();
        if (topLeft.x >= screen.x + screen.width || topLeft.y >= screen.y + screen.height ||
            topLeft.x + r.width * k <= screen.x || topLeft.y + r.height * k <= screen.y)
            continue;
        if (!TapReaches(*b, {topLeft.x + r.width * k / 2, topLeft.y + r.height * k / 2})) continue;
        // Names carry no spaces, so that a line splits into its fields.
        std::string name = b->gameObject().name();
        for (char& c : name)
            if (c == ' ') c = '_';
        std::string key = owner + " " + name;
        // Names are unique on their owner; a repeat is told apart by its place after the first.
        for (int n = 2; now.count(key); ++n) key = Str(owner, " ", name, "#", n);
        now[key] = Str(Round(topLeft.x), " ", Round(topLeft.y), " ", Round(r.width * k), " ", Round(r.height * k));
    }
    // A button that moved since the last frame is on its way somewhere (a bar sliding in, a
    // popup growing, a list scrolling): it counts once it has come to rest, so a slide reads as
    // one hidden line where it set off and one shown line where it stopped.
    std::map<std::string, std::string> resting;
    for (const auto& [key, where] : now)
        if (auto it = lastFrame_.find(key); it != lastFrame_.end() && it->second == where) resting.insert({key, where});
    lastFrame_ = std::move(now);
    for (auto& [key, where] : buttons_) {
        auto it = resting.find(key);
        if (it == resting.end() || it->second != where) Write(Str("button ", key, " ", where, " hidden"));
    }
    for (auto& [key, where] : resting) {
        auto it = buttons_.find(key);
        if (it == buttons_.end() || it->second != where) Write(Str("button ", key, " ", where, " shown"));
    }
    buttons_ = std::move(resting);
}

void TraceWriter::WatchDriver() {
    GamePlayManager* driver = GamePlayManager::Instance();
    if (driver == driver_.Get()) return;
    driver_.Reset(driver);
    playingLevel_ = playingSubLevel_ = -1;
    driverListener_ = sublevelListener_ = 0;
    if (!driver) return;
    driverListener_ = driver->OnGameStateChanged.AddListener([this](GameState s) { OnState(s); });
    // The next sub-level of a won level starts playing without a state change.
    sublevelListener_ = driver->NexSublevelEvent.AddListener([this](GamePlayManager*) { OnState(GameState::Playing); });
    if (driver->CurState() == GameState::Playing) OnState(GameState::Playing);
}

void TraceWriter::OnState(GameState state) {
    auto* driver = dynamic_cast<GamePlayManager*>(driver_.Get());
    if (!driver) return;
    const int level = LevelPlayed();
    const int sub = UserDataService::Instance()->SubLevel();
    if (state == GameState::Playing) {
        if (level == playingLevel_ && sub == playingSubLevel_) return;  // back from a pause
        playingLevel_ = level;
        playingSubLevel_ = sub;
        Write(Str("level ", level, " sublevel ", sub, " playing"));
        const LevelManager* referee = driver->CurrentLEvelControl();
        const auto* builder = referee ? referee->GetComponent<PuzzleController>() : nullptr;
        const Camera* cam = Camera::main();
        if (!builder || !cam) return;
        for (const AddressLinkMetronic& line : builder->ListLines) {
            const GameObject* rope = line.gameObject.Get();
            if (!rope || rope->transform().children().empty()) continue;
            const auto& links = rope->transform().children();
            Write(Str("rope ", line.MxObj.Id.value_or(""), " ", Point(cam->WorldToScreenPoint(links.front()->position())), " ",
                      Point(cam->WorldToScreenPoint(links.back()->position()))));
        }
    } else if (state == GameState::End) {
        const LevelManager* referee = driver->CurrentLEvelControl();
        lastVerdict_ = referee && referee->IsWin() ? "won" : "lost";
        Write(Str("level ", level, " sublevel ", sub, " ", lastVerdict_));
    }
}

}  // namespace wf
