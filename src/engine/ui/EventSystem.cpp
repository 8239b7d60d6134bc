/*
 * Turns pointer samples into calls on the handler interfaces of components. Process compares each
 * sample with the last one to tell press, hold, release and hover apart, finds the object hit with
 * Raycast, climbs from it to a receiver with HandlerObject and delivers through Send. The shared
 * data_ carries the press target, drag target and click eligibility from the press to the release.
 * Selection is kept apart from these and decides where text and keys go.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace wf {

namespace {

template <class I>
bool Takes(const GameObject& g) {
    for (auto& c : g.components())
        if (c->Alive() && c->enabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The nearest object at or above from with an enabled component taking the event.
template <class I>
GameObject* HandlerObject(GameObject* from) {
    // A hit on a label inside a button climbs to the button when the label takes no such event
    // itself.
    for (GameObject* g = from; g; g = g->ParentObject())
        if (g->activeInHierarchy() && Takes<I>(*g)) return g;
    return nullptr;
}

// Calls every enabled component of the target that implements I, without climbing to parents. The
// receivers are gathered as handles first, because a handler may change the component list or
// destroy objects; each is looked up and checked again just before its own call.
template <class I, class F>
void Send(GameObject* target, F&& call) {
    if (!target || !target->Alive() || !target->activeInHierarchy()) return;
    std::vector<Handle<Component>> comps;
    for (auto& c : target->components())
        if (dynamic_cast<I*>(c.get())) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.Get(); c && c->enabled() && c->gameObject().activeInHierarchy())
            call(*dynamic_cast<I*>(c));
}

// Visits an object before its children and the children in order, and each hit overwrites best. A
// child therefore wins over its parent and a later sibling over an earlier one. blocks brings down
// the combined setting of the groups above.
void RaycastWalk(GameObject& g, Vec2 point, bool blocks, GameObject*& best) {
    if (!g.activeInHierarchy() || g.IsDestroying()) return;
    // A group that ignores its parents starts afresh, so it can take hits inside a subtree that
    // otherwise lets them through.
    if (auto* group = g.GetComponent<CanvasGroup>(); group && group->enabled())
        blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    if (blocks)
        for (auto& c : g.components())
            if (auto* graphic = dynamic_cast<Graphic*>(c.get());
                graphic && graphic->enabled() && graphic->raycastTarget && graphic->Raycast(point))
                best = &g;
    // The object's own graphics were tested above, so a point outside the mask rules out only its
    // children.
    if (auto* mask = g.GetComponent<RectMask2D>(); mask && mask->enabled())
        if (auto* rt = g.GetComponent<RectTransform>(); rt && !rt->ContainsCanvasPoint(point)) return;
    for (GameObject* child : g.ChildObjects()) RaycastWalk(*child, point, blocks, best);
}

}  // namespace

bool PointerEventData::LocalPosition(const RectTransform& rect, Vec2& out) const {
    UiSystem* ui = UiSystem::Current();
    Canvas* canvas = rect.rootCanvas();
    // On failure out is left as it was, so callers must check the result before using it.
    if (!ui || !canvas) return false;
    out = rect.CanvasToLocal(ui->ScreenToCanvas(*canvas, position));
    return true;
}

bool PointerEventData::LocalPressPosition(const RectTransform& rect, Vec2& out) const {
    UiSystem* ui = UiSystem::Current();
    Canvas* canvas = rect.rootCanvas();
    if (!ui || !canvas) return false;
    out = rect.CanvasToLocal(ui->ScreenToCanvas(*canvas, pressPosition));
    return true;
}

EventSystem* EventSystem::Current() {
    UiSystem* ui = UiSystem::Current();
    return ui ? &ui->events() : nullptr;
}

UiHit EventSystem::Raycast(Vec2 screenPoint) const {
    auto canvases = ui_.CanvasesBottomToTop();
    // Canvases are tried from the top down and the first with a hit ends the search, even if
    // nothing on that canvas handles the event.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        GameObject* best = nullptr;
        RaycastWalk(canvas->gameObject(), ui_.ScreenToCanvas(*canvas, screenPoint), true, best);
        if (best) return {best, canvas};
    }
    return {};
}

bool EventSystem::IsPointerOverGameObject() const {
    // False for a mouse that merely hovers, since the last sample must also be down.
    return lastDown_ && IsPointerOverUi(lastPosition_);
}

float EventSystem::dragThreshold() const {
    // A screen 1920 pixels high gives 10 pixels and one of 960 gives 5; below 384 the floor of 2
    // takes over.
    return std::max(2.0f, 10.0f * ui_.screenSize().y / 1920.0f);
}

void EventSystem::Update() {
    if (pointerSource) Process(pointerSource());
}

// Compares the new chain, from the object under the pointer up to its root, with the old one.
// Ancestors in both get neither event, so moving between two children of a panel does not leave
// the panel. Exits run from the innermost object outwards, enters from the outermost inwards.
void EventSystem::UpdateHover(GameObject* over) {
    std::vector<GameObject*> chain;
    for (GameObject* g = over; g; g = g->ParentObject()) chain.push_back(g);
    auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
    std::vector<Handle<GameObject>> old = hovered_;
    hovered_.clear();
    for (GameObject* g : chain) hovered_.emplace_back(g);
    for (auto& h : old)
        if (GameObject* g = h.Get(); g && !inChain(g))
            Send<IPointerExitHandler>(g, [&](IPointerExitHandler& i) { i.OnPointerExit(data_); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* g = *it;
        bool wasThere =
            std::any_of(old.begin(), old.end(), [g](const Handle<GameObject>& h) { return h.Get() == g; });
        if (!wasThere)
            Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler& i) { i.OnPointerEnter(data_); });
    }
    // Set last, so enter and exit handlers still see the previous object here.
    data_.pointerEnter.Reset(over);
}

void EventSystem::Process(const PointerSample& sample) {
    PointerEventData& d = data_;
    // Without a pointer in the last sample there is nothing to measure from, so a new touch does
    // not report a jump.
    d.delta = lastPresent_ ? sample.position - lastPosition_ : Vec2{};
    d.position = sample.position;
    // A release is looked at where the finger left, even though no pointer remains afterwards.
    GameObject* over = sample.present || sample.down || wasDown_ ? Raycast(sample.position).object : nullptr;

    if (sample.down && !wasDown_) {
        d.pressPosition = sample.position;
        d.delta = {};
        d.dragging = false;
        d.eligibleForClick = true;
        UpdateHover(over);
        // The press belongs to the nearest object taking pointer-down. Failing that it goes to the
        // nearest one taking clicks, so that the release has something to match.
        GameObject* press = HandlerObject<IPointerDownHandler>(over);
        if (press)
            Send<IPointerDownHandler>(press, [&](IPointerDownHandler& i) { i.OnPointerDown(d); });
        else
            press = HandlerObject<IPointerClickHandler>(over);
        d.pointerPress.Reset(press);
        // Pressing elsewhere takes the selection (and typing) away from the selected field.
        GameObject* select = HandlerObject<ISelectHandler>(over);
        if (select != selected_.Get()) SetSelectedGameObject(select);
        // The drag target is fixed at the press, but OnBeginDrag waits until the threshold is
        // passed.
        GameObject* drag = HandlerObject<IDragHandler>(over);
        d.pointerDrag.Reset(drag);
        if (drag)
            Send<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& i) { i.OnInitializePotentialDrag(d); });
    } else if (sample.down && wasDown_) {
        UpdateHover(over);
        GameObject* drag = d.pointerDrag.Get();
        // Measured from the press position rather than the last sample, so slow movement adds up:
        // with a threshold of 10, three steps of 4 pixels in one direction start the drag on the
        // third.
        if (drag && !d.dragging && (sample.position - d.pressPosition).Length() >= dragThreshold()) {
            d.dragging = true;
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& i) { i.OnBeginDrag(d); });
            // A drag taken by another element (a list under a button) cancels the press.
            if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
                Send<IPointerUpHandler>(press, [&](IPointerUpHandler& i) { i.OnPointerUp(d); });
                d.pointerPress.Reset();
                d.eligibleForClick = false;
            }
        }
        // The sample that starts a drag also sends its movement here, right after OnBeginDrag; a
        // motionless one sends nothing.
        if (d.dragging && d.delta != Vec2{})
            Send<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& i) { i.OnDrag(d); });
    } else if (!sample.down && wasDown_) {
        GameObject* press = d.pointerPress.Get();
        if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& i) { i.OnPointerUp(d); });
        // A click needs the release to climb to the very object that was pressed, so sliding off a
        // button before letting go cancels it. A drag by the pressed object itself leaves the
        // click possible.
        GameObject* clickTarget = HandlerObject<IPointerClickHandler>(over);
        if (press && d.eligibleForClick && clickTarget == press)
            Send<IPointerClickHandler>(press, [&](IPointerClickHandler& i) { i.OnPointerClick(d); });
        // The drag ends after pointer-up and click, so those handlers can still see dragging as
        // true.
        if (d.dragging)
            Send<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& i) { i.OnEndDrag(d); });
        d.pointerPress.Reset();
        d.pointerDrag.Reset();
        d.dragging = false;
        d.eligibleForClick = false;
        // A lifted finger leaves no pointer behind, so everything hovered gets its exit; a mouse
        // that is still present keeps hovering.
        UpdateHover(sample.present ? over : nullptr);
    } else {
        UpdateHover(sample.present ? over : nullptr);
    }
    // Updated only after the branches above, which need the previous sample's state to tell what
    // changed.
    wasDown_ = sample.down;
    lastDown_ = sample.down;
    lastPresent_ = sample.present;
    lastPosition_ = sample.position;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the handlers run, so a handler that asks for the selection, or clears it
    // again, finds the new state.
    selected_.Reset(object);
    if (old) Send<IDeselectHandler>(old, [](IDeselectHandler& i) { i.OnDeselect(); });
    if (object) Send<ISelectHandler>(object, [](ISelectHandler& i) { i.OnSelect(); });
}

void EventSystem::SubmitText(const std::string& utf8) {
    // Typing is sent to the selected object alone and is dropped when nothing is selected.
    if (GameObject* g = selected_.Get())
        Send<ITextInputHandler>(g, [&](ITextInputHandler& i) { i.OnTextInput(utf8); });
}

void EventSystem::SubmitKey(UiKey key) {
    if (GameObject* g = selected_.Get())
        Send<ITextInputHandler>(g, [&](ITextInputHandler& i) { i.OnKey(key); });
}

}  // namespace wf
