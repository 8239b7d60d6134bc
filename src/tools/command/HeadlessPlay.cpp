/*
 * Plays a built map without a player. Start builds the map, collects its referee, ropes and
 * pieces, adds a camera and rope cutter, and then initialises the referee. After that, callers
 * queue swipes and call Step to advance the engine; a queued swipe has no effect until frames are
 * stepped. Rebuild swaps in a new map but keeps the camera, cutter, link and clock. Start must
 * succeed before the other calls, which use the map, referee and camera unchecked.
 */
#include "tools/command/HeadlessPlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "level/builder/PuzzleController.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/cutting/RopeCutter.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {

// Half the length of the swipe laid across a rope's middle link: well past the link's width,
// short of the neighbouring ropes of a usual map.
constexpr float kHalfSwipe = 0.35f;

// The active link in the middle of the rope, or nullptr once none is left.
GameObject* MiddleLink(RopeParent& rope) {
    // Inactive children are skipped, so the middle is that of the links still active. With five
    // links index 2 is taken, with four also index 2.
    std::vector<GameObject*> links;
    for (GameObject* child : rope.gameObject().ChildObjects())
        if (child->activeSelf()) links.push_back(child);
    return links.empty() ? nullptr : links[links.size() / 2];
}

}  // namespace

// The old log state is saved before the log is turned off, so the destructor can put it back.
HeadlessPlay::Scope::Scope() : logWasOn(Log::Enabled()) { Log::SetEnabled(false); }

HeadlessPlay::Scope::~Scope() {
    GameplayLink::Set(nullptr);
    Log::SetEnabled(logWasOn);
}

HeadlessPlay::~HeadlessPlay() = default;

// Reads what the built map holds but does not initialise the referee; Start and Rebuild do that
// afterwards.
bool HeadlessPlay::Collect() {
    PuzzleController* pc = map_.controller();
    referee_ = map_.map()->GetComponent<LevelManager>();
    if (!referee_) {
        error_ = "the map template \"Prefabs/Maps/map demo\" has no LevelManager";
        return false;
    }
    // Cleared first because Rebuild comes through here again, and the old entries belong to the
    // destroyed map.
    ropes_.clear();
    pieceIds_.clear();
    for (auto& line : pc->ListLines) {
        GameObject* g = line.gameObject.Get();
        RopeParent* rope = g ? g->GetComponent<RopeParent>() : nullptr;
        // A line without an id is left out, which is why RopeId can answer with an empty string.
        if (rope && line.MxObj.Id) ropes_.emplace_back(rope, *line.MxObj.Id);
    }
    for (auto& m : pc->ListMetronic)
        if (GameObject* g = m.gameObject.Get())
            if (auto* piece = g->GetComponent<MyObjectBehaviour>()) pieceIds_.emplace(piece, m.MxObj.Id.value_or(g->name()));
    return true;
}

bool HeadlessPlay::Rebuild() {
    // The old map goes before the new one is built, so the two are not in the engine together.
    // Pointers to its ropes and pieces must not be used afterwards.
    if (GameObject* old = map_.map()) DestroyImmediate(old);
    referee_ = nullptr;
    if (!map_.Build(diagram_, true)) {
        error_ = map_.error();
        return false;
    }
    if (!Collect()) return false;
    referee_->Init();
    return true;
}

bool HeadlessPlay::Start(const std::filesystem::path& diagram) {
    diagram_ = diagram;
    if (!map_.Build(diagram, true)) {
        error_ = map_.error();
        return false;
    }
    if (!Collect()) return false;

    // The link is set before the referee's Init, so it is in place for whatever Init reports.
    GameplayLink::Set(&link_);
    GameObject* camObject = GameObject::Create("GPCamera");
    camObject->SetTag("MainCamera");
    camera_ = camObject->AddComponent<Camera>();
    camera_->orthographicSize = 6;  // the gameplay camera's
    auto* cutter = GameObject::Create("RopeCutter")->AddComponent<RopeCutter>();
    cutter->GPCam.Reset(camera_);
    referee_->Init();

    // The script restart and originFrame_ belong together: Swipe counts its frames from this
    // point.
    Input::Current()->script().Restart();
    originFrame_ = Time::frameCount();
    start_ = Time::time();
    return true;
}

float HeadlessPlay::Now() const { return Time::time() - start_; }

void HeadlessPlay::Step() { map_.engine().Step(); }

void HeadlessPlay::Swipe(Vec2 from, Vec2 to) {
    auto toScreen = [&](Vec2 w) {
        Vec3 s = camera_->WorldToScreenPoint({w.x, w.y, 0});
        return Vec2{s.x, s.y};
    };
    // The scripted source keeps queued swipes in order, one pointer change a frame.
    ScriptedInput& input = Input::Current()->script();
    // Script frames count from the start of play. With originFrame_ 10 and the engine at frame 14,
    // f is 4, so the press falls on frame 5 and the release on frame 6.
    int64_t f = Time::frameCount() - originFrame_;
    input.PressAtFrame(f + 1, toScreen(from));
    input.ReleaseAtFrame(f + 2, toScreen(to));
}

std::optional<Vec2> HeadlessPlay::SwipeAcross(RopeParent& rope) {
    GameObject* link = MiddleLink(rope);
    if (!link) return std::nullopt;
    Vec3 c = link->transform().position();
    Vec3 r = link->transform().right();
    // The swipe runs along the link's right axis, kHalfSwipe to each side. A link at (1, 2) with
    // right (1, 0) is crossed from (0.65, 2) to (1.35, 2).
    Swipe({c.x - r.x * kHalfSwipe, c.y - r.y * kHalfSwipe}, {c.x + r.x * kHalfSwipe, c.y + r.y * kHalfSwipe});
    return Vec2{c.x, c.y};
}

RopeParent* HeadlessPlay::Rope(const std::string& id) const {
    for (auto& [rope, name] : ropes_)
        if (name == id) return rope.Get();
    return nullptr;
}

std::string HeadlessPlay::RopeId(const RopeParent* rope) const {
    for (auto& [r, name] : ropes_)
        if (r.Get() == rope) return name;
    return "";
}

std::string HeadlessPlay::PieceName(const MyObjectBehaviour* piece) const {
    auto it = pieceIds_.find(piece);
    // A piece that was not collected is shown under its object name. The pointer is dereferenced
    // either way, so it must not be null.
    std::string id = it != pieceIds_.end() ? it->second : piece->gameObject().name();
    return Str(id, " (", EnumToString(piece->MyType), ")");
}

std::vector<Handle<RopeParent>> HeadlessPlay::HintRopes() const {
    if (auto* holder = map_.map()->GetComponent<HintCutRope>()) return holder->listRope;
    return {};
}

}  // namespace wf
