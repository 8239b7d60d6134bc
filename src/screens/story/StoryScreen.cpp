/*
 * Opening the screen stores the action to run on continue and starts a coroutine that looks up the
 * chapter for the player's current level and sub-level. The coroutine fills in caption and
 * picture, starts the tweens and later brings back the continue button. Pressing that button runs
 * the stored action and hides the screen.
 */
#include "screens/story/StoryScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/driver/StoryScreenData.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "screens/ScreenCommon.h"

namespace wf {

// Missing keys are accepted and leave their member unchanged; a value that isn't an object is an
// error.
bool FieldCodec<StoryCaption>::Read(const nlohmann::json& j, StoryCaption& out, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected { \"Id\", \"Text\" }");
        return false;
    }
    bool ok = true;
    for (auto [name, member] : {std::pair{"Id", &out.Id}, std::pair{"Text", &out.Text}}) {
        auto it = j.find(name);
        if (it == j.end()) continue;
        FieldPlace at(ctx, name);
        // Read stands before ok, so a bad Id doesn't stop Text from being read and checked too.
        ok = FieldCodec<std::string>::Read(*it, *member, ctx) && ok;
    }
    return ok;
}

void StoryScreen::RegisterType() {
    TypeRegistry::Global()
        .Register<StoryScreen>("StoryScreen")
        .Field("btnContinue", &StoryScreen::btnContinue)
        .Field("photoStory", &StoryScreen::photoStory)
        .Field("textCaption", &StoryScreen::textCaption)
        .Field("captions", &StoryScreen::captions);
}

const std::string& StoryScreen::CaptionOf(const std::string& id) const {
    // Static, so the reference returned for an unknown id stays valid after the call. With
    // duplicate ids the first caption wins.
    static const std::string none;
    for (const StoryCaption& c : captions)
        if (c.Id == id) return c.Text;
    return none;
}

void StoryScreen::Awake() {
    if (wired_) return;
    wired_ = true;
    OnClick(btnContinue, this, &StoryScreen::OnClickContinue);
}

bool StoryScreen::Show(const GUIParameter& parameter) {
    if (auto* data = FirstParameter<StoryScreenData>(parameter)) ContinueAction = data->ContinueAction;
    const bool shown = GUIBase::Show(parameter);
    Log::Error(Str("Show Story Sub:", UserDataService::Instance()->SubLevel()));
    // A Reveal left from an earlier opening would show the button too soon: reopened after 1 s,
    // its timer would fire 1.5 s into the new opening.
    if (reveal_) StopCoroutine(reveal_);
    reveal_ = StartCoroutine(Reveal());
    return shown;
}

Routine StoryScreen::Reveal() {
    if (Button* b = btnContinue.Get()) b->gameObject().SetActive(false);
    UserDataService& users = *UserDataService::Instance();
    const StoryChapter* chapter =
        GameConfigManager::Instance()->StoryConfig.Find(users.CurrentLevel(), users.SubLevel());
    if (Text* caption = textCaption.Get()) caption->text = chapter ? CaptionOf(chapter->Id) : std::string();
    if (Image* photo = photoStory.Get()) {
        // With no chapter the picture is hidden and the caption emptied, but the button still
        // arrives, so the player isn't stuck.
        photo->gameObject().SetActive(chapter != nullptr);
        if (chapter) {
            photo->sprite = chapter->ImgStory;
            Transform& t = photo->gameObject().transform();
            // Tweens still running from an earlier reveal would fight the new ones; SetTarget
            // below is what lets this call find them.
            Tweens::Kill(&t);
            t.SetLocalScale({0, 0, 0});
            t.SetLocalRotationZ(0);
            DOScale(t, 1.0f, RevealSeconds)->SetEase(Ease::InOutElastic)->SetTarget(&t);
            DORotateZ(t, 360.0f, RevealSeconds)->SetEase(Ease::InOutElastic)->SetTarget(&t);
        }
    }
    co_await Seconds{ContinueAfter};
    if (Button* b = btnContinue.Get()) b->gameObject().SetActive(true);
}

void StoryScreen::OnClickContinue() {
    PlayPressSound();
    // Runs a copy, so the action may replace ContinueAction without destroying the function being
    // executed.
    if (auto action = ContinueAction) action();
    Hide();
}

}  // namespace wf
