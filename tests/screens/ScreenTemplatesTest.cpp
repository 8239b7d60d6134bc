#include <filesystem>

#include "ScreensFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "framework/screen/GUIBase.h"

namespace wf {
namespace {

namespace fs = std::filesystem;
using ScreenTemplates = test::ScreensTest;

TEST_F(ScreenTemplates, EveryScreenTemplateBuildsWithItsScreenAndPictures) {
    int screens = 0;
    for (auto& e : fs::directory_iterator(fs::path(WF_ASSETS_DIR) / "Prefabs" / "Screens")) {
        const std::string path = "Prefabs/Screens/" + e.path().stem().string();
        SCOPED_TRACE(path);
        errors.clear();
        GameObject* g = TemplateLibrary::Current().Instantiate(path);
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(errors.empty()) << errors.front();
        if (g->GetComponent<GUIBase>()) ++screens;
        for (auto* image : g->GetComponentsInChildren<Image>(true)) {
            if (image->sprite.empty()) continue;
            EXPECT_TRUE(Resources::Exists(image->sprite)) << image->sprite;
        }
    }
    EXPECT_EQ(screens, 23);
}

TEST_F(ScreenTemplates, AMissingOrBrokenTemplateIsLoggedAndTheGameGoesOn) {
    GUIHandlerBase* missing = AddScreen(GUIName::GUI_PausePopupHandler, "PausePopupHandler", "NoSuchScreen");
    EXPECT_FALSE(manager->ShowGUI(GUIName::GUI_PausePopupHandler));
    EXPECT_TRUE(Logged("NoSuchScreen")) << "the error names the template";
    EXPECT_FALSE(missing->IsShowed());
    engine->RunFrames(3);
    // The other screens still work.
    AddScreen(GUIName::GUI_WarningHardScreenHandler, "WarningHardScreenHandler", "WarningHardScreen");
    EXPECT_TRUE(manager->ShowGUI(GUIName::GUI_WarningHardScreenHandler));
}

}  // namespace
}  // namespace wf
