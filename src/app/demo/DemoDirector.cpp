/*
 * Hangs a box from a fixed anchor by a chain of hinged links, switches one link off and can end
 * the run once the box has landed. RegisterTypes must run before BuildScene can get a DemoDirector
 * from the template. BuildScene only instantiates that template; Start then builds the chain,
 * wires the button and slider and starts the Play routine. The button and the routine's timer
 * share BreakChain, and Play learns of the landing through the reporter found on the box.
 */
#include "app/demo/DemoDirector.h"

#include "app/demo/DemoLandingReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "framework/audio/AudioController.h"

namespace wf {

void DemoDirector::RegisterTypes() {
    TypeRegistry::Global()
        .Register<DemoDirector>("DemoDirector")
        .Field("AnchorTemplate", &DemoDirector::AnchorTemplate)
        .Field("LinkTemplate", &DemoDirector::LinkTemplate)
        .Field("BoxTemplate", &DemoDirector::BoxTemplate)
        .Field("FloorTemplate", &DemoDirector::FloorTemplate)
        .Field("AnchorPosition", &DemoDirector::AnchorPosition)
        .Field("FloorPosition", &DemoDirector::FloorPosition)
        .Field("Links", &DemoDirector::Links)
        .Field("LinkLength", &DemoDirector::LinkLength)
        .Field("BreakLink", &DemoDirector::BreakLink)
        .Field("BreakAfter", &DemoDirector::BreakAfter)
        .Field("QuitAfterLanding", &DemoDirector::QuitAfterLanding)
        .Field("BreakButton", &DemoDirector::BreakButton)
        .Field("MusicVolume", &DemoDirector::MusicVolume)
        .Field("Music", &DemoDirector::Music);
    TypeRegistry::Global()
        .Register<DemoLandingReporter>("DemoLandingReporter")
        .Field("GroundTag", &DemoLandingReporter::GroundTag);
}

// The quit flag may be set after the instantiation because Play reads it only once its first wait
// is over.
DemoDirector* DemoDirector::BuildScene(bool quitAfterLanding) {
    GameObject* root = TemplateLibrary::Current().Instantiate("Prefabs/Demo/Demo");
    auto* director = root ? root->GetComponent<DemoDirector>() : nullptr;
    if (!director) {
        Log::Error("Demo: \"Prefabs/Demo/Demo\" gave no DemoDirector; the demo does not run");
        return nullptr;
    }
    director->QuitAfterLanding = quitAfterLanding;
    return director;
}

void DemoDirector::Start() {
    // When a template fails to instantiate, nothing is wired and no routine starts; the pieces
    // already made stay in the scene.
    if (!Build()) return;
    if (Button* button = BreakButton.Get()) button->onClick.AddListener([this] { BreakChain(); });
    if (auto* audio = AudioController::Instance()) {
        audio->PlayBgMusic(Music);
        if (Slider* slider = MusicVolume.Get())
            slider->onValueChanged.AddListener([audio](float v) { audio->ChangeVolumeBg(v); });
    }
    StartCoroutine(Play());
}

void DemoDirector::BreakChain() {
    // Once the link is inactive a second call does nothing, so a button press before the timer
    // makes the timer's own call harmless. The link is also null when BreakLink lies outside 0 to
    // Links - 1.
    if (!breakLink_ || !breakLink_->Alive() || !breakLink_->activeSelf()) return;
    Log::Info(Str("Demo: link ", BreakLink, " breaks"));
    breakLink_->SetActive(false);
    if (auto* audio = AudioController::Instance()) audio->PlaySFX("Cut");
}

bool DemoDirector::Build() {
    GameObject* floor = FloorTemplate.Instantiate(nullptr, Vec3{FloorPosition});
    GameObject* anchor = AnchorTemplate.Instantiate(nullptr, Vec3{AnchorPosition});
    if (!floor || !anchor) return false;
    // Each link hangs from the one above by its top end; the box hangs from the last link.
    Rigidbody2D* above = anchor->GetComponent<Rigidbody2D>();
    float top = AnchorPosition.y;
    for (int i = 0; i < Links; ++i) {
        // The half puts the link's centre midway along its length: with the anchor at y 5 and
        // links 0.5 long, link 0 sits at 4.75 and link 5 at 2.25.
        Vec2 at{AnchorPosition.x, top - LinkLength * (i + 0.5f)};
        GameObject* link = LinkTemplate.Instantiate(nullptr, Vec3{at});
        if (!link) return false;
        link->SetName(Str("Link_", i));
        auto* hinge = link->GetComponent<HingeJoint2D>();
        if (hinge) hinge->connectedBody = above;
        // The next pass, or the box after the loop, hinges to this body.
        above = link->GetComponent<Rigidbody2D>();
        if (i == BreakLink) breakLink_ = link;
    }
    // With six links of 0.5 the chain ends at y 2, so the box is placed at 1.5.
    GameObject* box =
        BoxTemplate.Instantiate(nullptr, Vec3{AnchorPosition.x, top - LinkLength * Links - 0.5f, 0});
    if (!box) return false;
    if (auto* hinge = box->GetComponent<HingeJoint2D>()) hinge->connectedBody = above;
    reporter_ = box->GetComponent<DemoLandingReporter>();
    return true;
}

Routine DemoDirector::Play() {
    co_await Seconds{BreakAfter};
    BreakChain();
    if (!QuitAfterLanding) co_return;
    // A box without a reporter counts as landed at once, otherwise this wait would never end.
    co_await Until{[this] { return !reporter_ || reporter_->landed; }};
    co_await Seconds{1.0f};
    if (Engine* engine = Engine::Current()) engine->Quit();
}

}  // namespace wf
