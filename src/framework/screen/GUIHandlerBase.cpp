/*
 * Makes a screen from its template and takes it through showing and hiding, with status deciding
 * what each call may do. Show makes the screen when needed and, like Hide, starts RunGUIAnimation,
 * which calls the screen, raises the begin and end events and moves the children. Poses are
 * computed from the layout that Init stores, and animFactor_ tells a new run how far an
 * interrupted one had got. DoDestroy and ForgetLostScreen return the status to Invalid, from which
 * the next Show starts afresh.
 */
#include "framework/screen/GUIHandlerBase.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "framework/screen/GUIAnimation.h"
#include "framework/screen/GUIBase.h"
#include "framework/screen/GUIPlatform.h"

namespace wf {
namespace {

constexpr float kStep = 0.02f;  // seconds between two poses of a scripted show or hide

// The handler's class name without its namespace, for log lines.
std::string ClassName(const GUIHandlerBase& h) {
    // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
    // fails the raw type name is used.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(h).name(), nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && name ? name.get() : typeid(h).name();
    if (auto colon = s.rfind("::"); colon != std::string::npos) s = s.substr(colon + 2);
    return s;
}

// Where along the curve its value is nearest v: a reversed animation carries on from there.
float TimeNearest(const AnimationCurve& curve, float v) {
    // Samples the curve every kStep and returns an offset from its first key, not a curve time. On
    // a straight curve from 0 to 1 over 0.5 seconds, v = 0.4 gives about 0.2. Of equally near
    // samples the earliest wins. The curve must have a key.
    const float first = curve.keys().front().time;
    const float duration = curve.Duration();
    float best = 0, bestGap = std::abs(curve.Evaluate(first) - v);
    for (float t = kStep; t <= duration; t += kStep) {
        const float gap = std::abs(curve.Evaluate(first + t) - v);
        if (gap < bestGap) best = t, bestGap = gap;
    }
    return best;
}

}  // namespace

// Does nothing when the screen is already made. Otherwise it starts over, and status becomes Ready
// only once an object with a screen component exists.
bool GUIHandlerBase::Init() {
    if (status > GUIStatus::Invalid && gui) return true;
    status = GUIStatus::Invalid;
    if (GameObject* stale = guiObject.Get()) Destroy(stale);  // its screen component is gone
    guiObject.Reset();
    GameObject* made = InitExc();
    if (!made) return false;
    if (!gui) {
        // Without a screen component every show would make another copy; refuse the template.
        Log::Error(Str("Init GUI panel - Init ", ClassName(*this), "Exception - template \"",
                       guiPrefabObj.path, "\" has no screen component"));
        DestroyImmediate(made);
        guiObject.Reset();
        return false;
    }
    status = GUIStatus::Ready;
    // The three lists run parallel to AnimatedChildren, entry i for child i. They are cleared
    // because Init runs again after the screen was destroyed, and filled here while no animation
    // has moved anything.
    oPosition.clear();
    oEulerAngles.clear();
    oScale.clear();
    for (Transform* child : AnimatedChildren()) {
        oPosition.push_back(child->localPosition());
        oEulerAngles.push_back(child->localEulerAngles());
        oScale.push_back(child->localScale());
    }
    if (guiAnimType == GUIAnimationType::AnimationClip) {
        // Our animator plays named states of its clip file: the two clips are states there.
        Animator* player = made->GetComponentInChildren<Animator>(true);
        // A missing clip only warns, since the animation run checks for it again and goes on
        // without it.
        for (const std::string* clip : {&showAnimClip, &hideAnimClip})
            if (!clip->empty() && (!player || !player->HasState(*clip)))
                Log::Warning(Str("Init GUI panel - Init ", ClassName(*this), " has no clip \"", *clip,
                                 "\" on its screen; it shows and hides without it"));
    }
    // Made but not shown: kept out of sight until the first show.
    made->SetActive(false);
    return true;
}

// The parent is the handler's own root, else an object found by the name GUIRoot, else a new one,
// and it is kept for next time. An object without a screen component is still returned, for Init
// to refuse.
GameObject* GUIHandlerBase::InitExc() {
    GameObject* root = rootGUI.Get();
    if (!root) root = GameObject::Find("GUIRoot");
    if (!root) root = GameObject::Create("GUIRoot");
    rootGUI.Reset(root);

    if (guiPrefabObj.empty()) {
        Log::Error(Str("Error:", "screen handler \"", gameObject().name(), "\" has no screen template"));
        return nullptr;
    }
    GameObject* made = guiPrefabObj.Instantiate(&root->transform());
    if (!made) {
        Log::Error(Str("Error:", "screen template \"", guiPrefabObj.path, "\" could not be made"));
        return nullptr;
    }
    guiObject.Reset(made);
    // The search includes inactive objects, as a template may be saved switched off.
    gui.Reset(made->GetComponentInChildren<GUIBase>(true));
    if (GUIBase* screen = gui.Get()) Bind(*screen);
    guiCanvas.Reset(GUIPlatform::FindCanvas(*made));
    if (Component* canvas = guiCanvas.Get()) GUIPlatform::UseCamera(canvas, guiCamera.Get());
    return made;
}

void GUIHandlerBase::Bind(GUIBase& screen) {
    // A screen taken over from another handler must stop getting that handler's events.
    if (GUIHandlerBase* previous = screen.handler.Get(); previous && previous != this) {
        previous->onBeginShowing.Clear();
        previous->onEndShowing.Clear();
        previous->onBeginHidding.Clear();
        previous->onEndHidding.Clear();
    }
    // Emptying the events first lets Bind run repeatedly, as Init and OnEnable do, without calling
    // the screen twice. Any other action added to these events is dropped as well.
    onBeginShowing.Clear();
    onEndShowing.Clear();
    onBeginHidding.Clear();
    onEndHidding.Clear();
    screen.handler.Reset(this);
    // The actions hold a handle instead of a reference, so an event raised after the screen is
    // gone does nothing.
    Handle<GUIBase> s(&screen);
    onBeginShowing.Add([s] {
        if (s) s->OnBeginShowing();
    });
    onEndShowing.Add([s] {
        if (s) s->OnEndShowing();
    });
    onBeginHidding.Add([s] {
        if (s) s->OnBeginHidding();
    });
    onEndHidding.Add([s] {
        if (s) s->OnEndHidding();
    });
}

void GUIHandlerBase::OnEnable() {
    if (GUIBase* screen = gui.Get()) Bind(*screen);
}

// Gives the direct children of the canvas object, or of the screen object when there is no canvas,
// that have a layout rectangle. Init and the animation run must get the same order, because poses
// are matched by index.
std::vector<Transform*> GUIHandlerBase::AnimatedChildren() const {
    std::vector<Transform*> out;
    GameObject* holder = nullptr;
    if (Component* canvas = guiCanvas.Get())
        holder = &canvas->gameObject();
    else
        holder = guiObject.Get();
    if (!holder) return out;
    for (GameObject* child : holder->ChildObjects())
        if (GUIPlatform::HasLayoutRect(*child)) out.push_back(&child->transform());
    return out;
}

int GUIHandlerBase::CanvasSortingOrder() const {
    return GUIPlatform::SortingOrder(guiCanvas.Get());
}

// Zero stands for no routine. animFactor_ is left alone here so that the next run can pick up from
// it.
void GUIHandlerBase::StopRoutines() {
    if (showingGUI) StopCoroutine(showingGUI);
    if (hiddingGUI) StopCoroutine(hiddingGUI);
    showingGUI = hiddingGUI = 0;
}

bool GUIHandlerBase::Show(const GUIParameter& parameter) {
    if (status == GUIStatus::Invalid || !gui) Init();
    // The comparison relies on the order of the status values, with Ready the lowest usable one
    // and Hidden the highest.
    if (status < GUIStatus::Ready || status > GUIStatus::Hidden) {
        Log::Error("Invalid status!");
        return false;
    }
    switch (status) {
        // Also where the call from GUIBase::Show ends up while this handler is showing that
        // screen. The parameter of a repeated Show is not passed on.
        case GUIStatus::Showing:
        case GUIStatus::Showed:
            return true;
        case GUIStatus::Hiding:
            // The hide is stopped part way, and the new run continues from the factor it left.
            StopRoutines();
            status = GUIStatus::Showing;
            showingGUI = StartCoroutine(RunGUIAnimation(true, showAnim, showCurve, parameter));
            return true;
        default:
            break;
    }
    if (guiAnimType == GUIAnimationType::None) {
        // Set before the screen's Show, which calls back into this method; with the old status it
        // would begin showing again.
        status = GUIStatus::Showed;
        if (GameObject* go = guiObject.Get()) go->SetActive(true);
        if (GUIBase* screen = gui.Get()) screen->Show(parameter);
        onBeginShowing.Invoke();
        onEndShowing.Invoke();
    } else {
        status = GUIStatus::Showing;
        showingGUI = StartCoroutine(RunGUIAnimation(true, showAnim, showCurve, parameter));
    }
    return true;
}

void GUIHandlerBase::Hide(const GUIParameter& parameter) {
    // A screen that was never made, or has been destroyed, has nothing to hide.
    if (!guiObject) return;
    switch (status) {
        // A screen made but never shown goes through the full hide too, events included.
        case GUIStatus::Ready:
        case GUIStatus::Showed:
        case GUIStatus::Showing:
            StopRoutines();
            status = GUIStatus::Hiding;
            hiddingGUI = StartCoroutine(RunGUIAnimation(false, hideAnim, hideCurve, parameter));
            break;
        // Repeated calls end here, among them the one GUIBase::Hide makes when the run below calls
        // it.
        case GUIStatus::Hiding:
        case GUIStatus::Hidden:
            break;
        case GUIStatus::Invalid:
            Log::Error("Invalid status!");
            break;
    }
}

// The curve and the parameter are taken by value because the coroutine outlives the call that
// started it; references could dangle after the first wait.
Routine GUIHandlerBase::RunGUIAnimation(bool isShowing, GUIAnimShowHide guiAnim, AnimationCurve animCurve,
                                        GUIParameter parameter) {
    GameObject* go = guiObject.Get();
    if (!go) co_return;
    // Turning round mid-way: the children are somewhere along the other curve right now.
    const bool turningRound = animFactor_.has_value();
    // animFactor_ has a value only if a scripted run was stopped between its poses; finished runs
    // reset it.
    const float fromFactor = animFactor_.value_or(0);
    if (isShowing) {
        // Order on showing: the object is activated, the screen fills its content, listeners hear
        // of it, and then the element animations start.
        go->SetActive(true);
        if (GUIBase* screen = gui.Get()) screen->Show(parameter);
        onBeginShowing.Invoke();
        PlayElementAnimations();
    } else {
        onBeginHidding.Invoke();
    }

    // A curve of fewer than two keys cannot move anything: it counts as no movement.
    const bool moves = guiAnim != GUIAnimShowHide::Direct && animCurve.length() >= 2;
    // Handles, since a child may be destroyed during one of the waits below.
    std::vector<Handle<Transform>> children;
    if (moves)
        for (Transform* t : AnimatedChildren()) children.emplace_back(t);

    // If children came or went since Init, the stored poses would land on the wrong ones, so the
    // movement is skipped and the run goes straight to its end.
    if (guiAnimType == GUIAnimationType::Scripting && moves && children.size() == oPosition.size()) {
        const float duration = animCurve.Duration();
        const float first = animCurve.keys().front().time;
        const float skipped = turningRound ? TimeNearest(animCurve, fromFactor) : 0;
        // The start is set back by the skipped part: joining a 0.5 second curve at 0.2 leaves 0.3
        // seconds to play.
        const float start = Time::time() - skipped;
        float elapsed = skipped;
        const Vec2 screen = GUIPlatform::ScreenPixelSize();
        while (elapsed < duration) {
            const float v = animCurve.Evaluate(first + elapsed);
            // Kept at each step so that a run in the other direction can find the matching place
            // on its own curve.
            animFactor_ = v;
            for (size_t i = 0; i < children.size(); ++i) {
                Transform* t = children[i].Get();
                if (!t) continue;
                // Each pose is built afresh from the layout, so offsets do not add up and a
                // reversed run of another kind leaves no trace of the first.
                t->SetLocalPosition(oPosition[i]);
                t->SetLocalEulerAngles(oEulerAngles[i]);
                t->SetLocalScale(oScale[i]);
                switch (guiAnim) {
                    case GUIAnimShowHide::MoveHorizontal:
                        // Factor 1 is a full screen width: at 1080 pixels, 0.25 shifts a child by
                        // 270.
                        t->SetLocalPosition(oPosition[i] + Vec3{screen.x * v, 0, 0});
                        break;
                    case GUIAnimShowHide::MoveVertical:
                        t->SetLocalPosition(oPosition[i] + Vec3{0, screen.y * v, 0});
                        break;
                    // Turning a flat screen about x or y shows as squeezing it along the other axis.
                    case GUIAnimShowHide::RotateX: {
                        // Factor 1 is a quarter turn, which squeezes the height to zero; 2/3 is 60
                        // degrees and half the height.
                        const float c = std::cos(90.0f * v * 3.14159265f / 180.0f);
                        t->SetLocalScale({oScale[i].x, oScale[i].y * c, oScale[i].z});
                        break;
                    }
                    case GUIAnimShowHide::RotateY: {
                        const float c = std::cos(90.0f * v * 3.14159265f / 180.0f);
                        t->SetLocalScale({oScale[i].x * c, oScale[i].y, oScale[i].z});
                        break;
                    }
                    case GUIAnimShowHide::RotateZ:
                        t->SetLocalRotationZ(oEulerAngles[i].z + 90.0f * v);
                        break;
                    case GUIAnimShowHide::Zoom:
                        t->SetLocalScale(oScale[i] * v);
                        break;
                    case GUIAnimShowHide::Direct:
                        break;
                }
            }
            co_await Seconds{kStep};
            // Read from the clock instead of adding kStep, so slow frames drop poses but do not
            // lengthen the animation.
            elapsed = Time::time() - start;
        }
        // Ends on the layout itself, whatever the last key says. After a hide the object is
        // deactivated below without another wait, so the restored pose is not drawn in between.
        for (size_t i = 0; i < children.size(); ++i)
            if (Transform* t = children[i].Get()) {
                t->SetLocalPosition(oPosition[i]);
                t->SetLocalEulerAngles(oEulerAngles[i]);
                t->SetLocalScale(oScale[i]);
            }
    }
    // A clip does not need a movement; only a movement with a broken curve is left out.
    const bool clipAllowed = guiAnim == GUIAnimShowHide::Direct || moves;
    if (guiAnimType == GUIAnimationType::AnimationClip && clipAllowed) {
        const std::string& clip = isShowing ? showAnimClip : hideAnimClip;
        // Held by handle because the screen can be destroyed while the clip plays.
        Handle<Animator> player(go->GetComponentInChildren<Animator>(true));
        if (player && !clip.empty() && player->HasState(clip)) {
            player->Play(clip);
            // The clip's length: until it stops playing (a looped clip is cut after one round).
            while (player && player->IsPlaying(clip) && player->normalizedTime() < 1.0f) co_await NextFrame{};
        }
    }
    // The run is complete, so the next one starts from its first key.
    animFactor_.reset();

    if (isShowing) {
        showingGUI = 0;
        onEndShowing.Invoke();
        status = GUIStatus::Showed;
        co_return;
    }
    hiddingGUI = 0;
    onEndHidding.Invoke();
    ForceEndElementAnimations();
    // With selfHide set the screen's Hide has already run and started this. Otherwise it is called
    // now for its cleanup, and its call back into the handler finds Hiding and does nothing.
    if (GUIBase* screen = gui.Get(); screen && !screen->selfHide) screen->Hide(parameter);
    if (GameObject* obj = guiObject.Get()) obj->SetActive(false);
    status = GUIStatus::Hidden;
    // Destruction waits in a routine of its own, which leaves time for another Show to keep the
    // screen.
    if (hideAction == GUIHideAction::Destroy) StartCoroutine(DestroyLater());
}

Routine GUIHandlerBase::DestroyLater() {
    co_await Seconds{0.2f};
    // Shown again meanwhile: the screen is in use and stays.
    if (status != GUIStatus::Hidden) co_return;
    DoDestroy();
}

// The handles are emptied at once, so a Show right after this makes a new screen and does not
// touch the one being destroyed.
void GUIHandlerBase::DoDestroy() {
    StopRoutines();
    animFactor_.reset();
    if (GameObject* go = guiObject.Get()) Destroy(go);
    guiObject.Reset();
    gui.Reset();
    guiCanvas.Reset();
    status = GUIStatus::Invalid;
}

// For a screen object destroyed from elsewhere: drops the routines and state tied to it. While the
// object lives this does nothing.
void GUIHandlerBase::ForgetLostScreen() {
    if (guiObject || status == GUIStatus::Invalid) return;
    StopRoutines();
    animFactor_.reset();
    gui.Reset();
    guiCanvas.Reset();
    status = GUIStatus::Invalid;
}

void GUIHandlerBase::PlayElementAnimations() {
    if (GameObject* go = guiObject.Get())
        for (GUIAnimation* a : go->GetComponentsInChildren<GUIAnimation>(true))
            if (a->autoPlay) a->PlayGUIAnimation();
}

// Covers animations without autoPlay as well, since other code may have started them; those not
// running ignore the call.
void GUIHandlerBase::ForceEndElementAnimations() {
    if (GameObject* go = guiObject.Get())
        for (GUIAnimation* a : go->GetComponentsInChildren<GUIAnimation>(true)) a->ForceEndAnim();
}

}  // namespace wf
