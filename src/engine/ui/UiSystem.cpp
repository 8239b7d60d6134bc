/*
 * Runs the interface in two steps per frame. BeginFrame connects to the current Input and
 * Renderer, lays out the canvases and feeds pointer, text and keys to the event system; the
 * callback registered with the renderer then lays out again and draws each canvas tree through
 * painter_. Canvases are held as handles, and both passes take the enabled root ones in sorting
 * order from CollectCanvases. Screen points have y down and canvas points y up, and two functions
 * convert between them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RendererUiPainter.h"

namespace wf {

namespace {
// The last interface module found, and its engine: looking it up walks the engine's modules with
// dynamic_cast, and layout asks for it at every rectangle.
UiSystem* g_foundUi = nullptr;
// Current uses g_foundUi only while this matches the running engine; the destructor clears both,
// so that no later call gets a destroyed module.
Engine* g_foundUiEngine = nullptr;
}  // namespace

UiSystem::UiSystem() : painter_(std::make_unique<UiPainter>()), events_(*this) {
    ConnectPlatform();
}

UiSystem::~UiSystem() {
    if (g_foundUi == this) g_foundUi = nullptr, g_foundUiEngine = nullptr;
    // The drawing callback captured this, so it must leave the renderer before the module dies.
    // renderer_ is used only if it is still the current one, as it may be gone otherwise.
    if (renderer_ && Renderer::Current() == renderer_) renderer_->RemovePainter(painterId_);
    if (hookedInput_)
        if (Input* input = Input::Current()) input->SetOverUiHook({});
}

// The renderer may be installed after the first canvas, so this is retried every frame.
void UiSystem::ConnectPlatform() {
    if (!hookedInput_)
        if (Input* input = Input::Current()) {
            input->SetOverUiHook([this](Vec2 p) { return events_.IsPointerOverUi(p); });
            hookedInput_ = true;
        }
    Renderer* r = Renderer::Current();
    // Without this return each frame would build a new painter and add one more drawing callback.
    if (r == renderer_) return;
    renderer_ = r;
    if (!r) {
        SetPainter(nullptr);
        return;
    }
    SetPainter(std::make_unique<RendererUiPainter>(*r));
    // Drawn after the world and after screen items queued earlier in the frame.
    painterId_ = r->AddPainter(1000, [this](Renderer&) {
        RectTransform::PassScope pass;
        // Laid out again because events and other code may have changed rectangles since
        // BeginFrame.
        LayoutAll();
        DrawAll();
    });
}

void UiSystem::FeedFromInput() {
    Input* input = Input::Current();
    if (!input) return;
    Vec2 p = input->PointerPosition();
    // A tap may press and release within one frame: the press is played first.
    if (input->PointerPressed()) events_.Process({true, true, p});
    // At most one of these branches runs. A press without a release in the same frame matches
    // none, because it was already processed above.
    if (input->PointerReleased())
        events_.Process({false, false, p});
    else if (input->PointerHeld() && !input->PointerPressed())
        events_.Process({true, true, p});
    else if (!input->PointerHeld() && !input->PointerPressed())
        events_.Process({false, false, p});
    if (!input->TextTyped().empty()) events_.SubmitText(input->TextTyped());
    const std::pair<KeyCode, UiKey> keys[] = {
        {KeyCode::Backspace, UiKey::Backspace}, {KeyCode::Delete, UiKey::Delete},
        {KeyCode::Left, UiKey::Left},           {KeyCode::Right, UiKey::Right},
        {KeyCode::Return, UiKey::Return},       {KeyCode::Escape, UiKey::Escape}};
    for (auto& [code, key] : keys)
        if (input->GetKeyDown(code)) events_.SubmitKey(key);
}

UiSystem* UiSystem::Current() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (engine == g_foundUiEngine && g_foundUi) return g_foundUi;
    UiSystem* ui = engine->GetModule<UiSystem>();
    if (ui) g_foundUi = ui, g_foundUiEngine = engine;
    return ui;
}

UiSystem& UiSystem::Ensure() {
    if (UiSystem* ui = Current()) return *ui;
    return *Engine::Current()->AddModule(std::make_unique<UiSystem>());
}

Vec2 UiSystem::ScreenSizeOrDefault() {
    UiSystem* ui = Current();
    return ui ? ui->screenSize() : Vec2{1080, 1920};
}

UiRect UiSystem::screen() const {
    if (screenSource) {
        UiRect r = screenSource();
        // An area without width or height is ignored, and the one from SetScreen or the default
        // stands in.
        if (r.width > 0 && r.height > 0) return r;
    }
    return screen_;
}

void UiSystem::SetPainter(std::unique_ptr<UiPainter> painter) {
    painter_ = painter ? std::move(painter) : std::make_unique<UiPainter>();
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Removing first keeps a canvas listed once, however often it is added.
    RemoveCanvas(canvas);
    canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::CanvasesBottomToTop() const {
    std::vector<Canvas*> out;
    CollectCanvases(out);
    return out;
}

void UiSystem::CollectCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (auto& h : canvases_)
        if (Canvas* c = h.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Enable stamps are unique, so the order is total and a plain sort is stable.
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableStamp() < b->enableStamp();
    });
}

CanvasView UiSystem::ViewOf(const Canvas& canvas) const {
    UiRect s = screen();
    CanvasView v;
    v.canvasSize = canvas.size();
    v.scale = canvas.scaleFactor();
    v.offset = s.min();
    v.screenSize = s.size();
    return v;
}

Vec2 UiSystem::ScreenToCanvas(const Canvas& canvas, Vec2 p) const {
    CanvasView v = ViewOf(canvas);
    // A scale of zero or less counts as 1, so the division stays defined. With scale 2, offset (0,
    // 0) and canvas height 960, screen (200, 400) becomes canvas (100, 760).
    float k = v.scale > 0 ? v.scale : 1;
    return {(p.x - v.offset.x) / k, v.canvasSize.y - (p.y - v.offset.y) / k};
}

Vec2 UiSystem::CanvasToScreen(const Canvas& canvas, Vec2 c) const {
    CanvasView v = ViewOf(canvas);
    return {v.offset.x + c.x * v.scale, v.offset.y + (v.canvasSize.y - c.y) * v.scale};
}

void UiSystem::LayoutAll() {
    RectTransform::PassScope pass;
    CollectCanvases(passCanvases_);
    // Inactive objects are laid out when they come back (RectTransform::OnEnable).
    for (Canvas* c : passCanvases_) RectTransform::ApplyLayoutTree(c->gameObject(), true);
}

void UiSystem::DrawObject(GameObject& g, float alpha) {
    if (!g.activeInHierarchy() || g.IsDestroying()) return;
    // A group multiplies the inherited alpha: 0.5 under 0.5 draws at 0.25. With ignoreParentGroups
    // it starts afresh at 0.5.
    if (auto* group = g.GetComponent<CanvasGroup>(); group && group->enabled())
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    if (alpha <= 0) return;
    bool hooks = false;
    for (auto& c : g.components()) {
        if (auto* graphic = ComponentCast<Graphic>(c.get()); graphic && graphic->enabled())
            graphic->Paint(*painter_, alpha);
        hooks = hooks || ComponentCast<IUiPaintHook>(c.get());
    }
    // Hooks run after the loop above, so they draw over the object's own graphics and still
    // beneath its children.
    if (hooks)
        for (auto& c : g.components())
            if (auto* hook = ComponentCast<IUiPaintHook>(c.get()); hook && c->enabled())
                hook->PaintAfterGraphics(*painter_, alpha);
    bool clipped = false;
    if (auto* mask = g.GetComponent<RectMask2D>(); mask && mask->enabled())
        if (auto* rt = g.GetComponent<RectTransform>()) {
            // Pushed after the object's own drawing, so this mask clips its children only, and
            // popped below once they are done.
            painter_->PushClip(rt->CanvasRect());
            clipped = true;
        }
    // Children by index: drawing changes no hierarchy.
    for (size_t i = 0; i < g.ChildCount(); ++i) DrawObject(*g.ChildAt(i), alpha);
    if (clipped) painter_->PopClip();
}

void UiSystem::DrawAll() {
    RectTransform::PassScope pass;
    CollectCanvases(passCanvases_);
    for (Canvas* c : passCanvases_) {
        painter_->BeginCanvas(ViewOf(*c));
        DrawObject(c->gameObject(), 1.0f);
        painter_->EndCanvas();
    }
}

void UiSystem::BeginFrame() {
    ConnectPlatform();
    // Layout comes before events so that pointer hits are tested against this frame's rectangles.
    LayoutAll();
    if (events_.pointerSource)
        events_.Update();
    else
        FeedFromInput();
}

}  // namespace wf
