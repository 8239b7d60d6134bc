#pragma once
// The demo scene: a box hanging by a chain of hinged links from a fixed anchor above a floor.
// After BreakAfter seconds one link gives way, the box falls and lands.

#include "engine/core/Component.h"
#include <string>

#include "engine/core/Math.h"
#include "engine/core/TemplateLibrary.h"

namespace wf {

class DemoLandingReporter;
class Button;
class Slider;

class DemoDirector : public Component {
  public:
    TemplateRef AnchorTemplate;
    TemplateRef LinkTemplate;
    TemplateRef BoxTemplate;
    TemplateRef FloorTemplate;
    Vec2 AnchorPosition{0, 5};
    Vec2 FloorPosition{0, -5};
    int Links = 6;
    float LinkLength = 0.5f;
    int BreakLink = 3;  // counted from the anchor, from 0
    float BreakAfter = 2.0f;
    // Ends the run a second after the landing (headless runs with no frame limit).
    bool QuitAfterLanding = false;
    // The button that breaks the chain at once, and the slider that sets the music volume.
    Handle<Button> BreakButton;
    Handle<Slider> MusicVolume;
    std::string Music = "Main_Menu";

    // Registers the demo's component types with the template registry.
    static void RegisterTypes();
    // Builds the demo into the active scene; nullptr (with error lines) when a template fails.
    static DemoDirector* BuildScene(bool quitAfterLanding);
    // The name of the scene BuildScene fills.
    static constexpr const char* kSceneName = "Demo";

    void Start() override;

    // Breaks the chain now (the button, or the timer when nobody pressed it).
    void BreakChain();

  private:
    bool Build();
    Routine Play();

    GameObject* breakLink_ = nullptr;
    Handle<DemoLandingReporter> reporter_;
};

}  // namespace wf
