/*
 * Runs the house video from a single clock, elapsed_, which Update advances and Animate turns into
 * positions, bar and countdown. Create fixes the length, then builds the objects; the caller
 * attaches its callbacks to the returned view. At the full length the reward is reported and a
 * short end card follows. The close button, Escape and the end card's timeout all leave through
 * Close, while OnDestroy covers a view taken down from outside; closed_ makes sure that onClosed
 * is not called twice.
 */
#include "services/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioController.h"
#include "services/ads/HouseAdArt.h"

namespace wf {
namespace {
constexpr const char* kJingle = "Dance_Cat";
// The frame is 40 px wider and the fill starts 20 px in, which leaves 20 px at either end.
constexpr float kBarWidth = 760;
}  // namespace

HouseAdView* HouseAdView::Create(float seconds) {
    GameObject* root = HouseAdArt::Canvas("[HouseAdvert]", kSortingOrder);
    auto* view = root->AddComponent<HouseAdView>();
    // Set before Build, whose closing Animate already reads it. A request for 3 s plays 5 and one
    // for 30 s plays 15; the lower bound also keeps the bar's division away from zero.
    view->length_ = std::clamp(seconds, 5.0f, 15.0f);
    view->Build();
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(kJingle, 0.8f, true);
    return view;
}

void HouseAdView::Build() {
    Transform* root = &transform();
    // The whole screen takes the touches: nothing underneath reacts while the video plays.
    auto* back = HouseAdArt::Fill("Backdrop", root);
    HouseAdArt::Picture(back, "", Color{0.12f, 0.08f, 0.16f, 1})->raycastTarget = true;
    auto* scenery = HouseAdArt::Rect("Scenery", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    HouseAdArt::Picture(scenery, "Sprites/Backgrounds/Park.svg");

    HouseAdArt::Label(HouseAdArt::Rect("Tagline", root, {0.5f, 1}, {0, -300}, {900, 120}), "A new puzzle every day",
                      64, HouseAdArt::kBrown);

    card_ = HouseAdArt::Rect("Card", root, {0.5f, 0.5f}, {0, -40}, {900, 900});
    auto* panel = HouseAdArt::Picture(card_.Get(), "Sprites/UI/panel.svg");
    panel->type = ImageType::Sliced;
    panel->border = {64, 64, 64, 72};
    auto* ribbon = HouseAdArt::Rect("Ribbon", &card_->transform(), {0.5f, 1}, {0, 10}, {760, 170});
    HouseAdArt::Picture(ribbon, "Sprites/UI/ribbon.svg");
    HouseAdArt::Label(HouseAdArt::Rect("Title", &ribbon->transform(), {0.5f, 0.5f}, {0, 12}, {700, 120}),
                      "Whiskerfall", 84, Color::White());
    cat_ = HouseAdArt::Rect("Cat", &card_->transform(), {0.5f, 0.5f}, {0, 40}, {420, 420});
    HouseAdArt::Picture(cat_.Get(), "Sprites/Pieces/cat_dancer.svg");
    coin_ = HouseAdArt::Rect("Coin", &card_->transform(), {0.5f, 0.5f}, {250, 180}, {130, 130});
    HouseAdArt::Picture(coin_.Get(), "Sprites/UI/icon_coin.svg");
    caption_ = HouseAdArt::Label(HouseAdArt::Rect("Caption", &card_->transform(), {0.5f, 0}, {0, 150}, {820, 140}),
                                 "Cut the ropes, land every cat!", 52, HouseAdArt::kBrown);

    auto* bar = HouseAdArt::Rect("Progress", root, {0.5f, 0}, {0, 260}, {kBarWidth + 40, 70});
    HouseAdArt::Picture(bar, "Sprites/UI/progress_bg.svg");
    auto* fill = HouseAdArt::Rect("Fill", &bar->transform(), {0, 0.5f}, {20, 0}, {kBarWidth, 46});
    // With the pivot on the left edge, the offset of 20 places that edge and not the centre.
    fill->SetPivot({0, 0.5f});
    progress_ = HouseAdArt::Picture(fill, "Sprites/UI/progress_fill.svg");
    progress_->type = ImageType::Filled;
    progress_->fillMethod = FillMethod::Horizontal;
    progress_->fillAmount = 0;

    auto* badge = HouseAdArt::Rect("Countdown", root, {0, 1}, {130, -130}, {150, 150});
    HouseAdArt::Picture(badge, "Sprites/UI/Ads/ad_badge.svg");
    countdown_ = HouseAdArt::Label(HouseAdArt::Rect("Seconds", &badge->transform(), {0.5f, 0.5f}, {0, -6}, {150, 110}),
                                   "", 64, Color::White());
    auto* tag = HouseAdArt::Rect("AdTag", root, {0.5f, 1}, {0, -110}, {220, 70});
    HouseAdArt::Label(tag, "Advert", 40, HouseAdArt::kBrown);

    auto* close = HouseAdArt::Rect("CloseButton", root, {1, 1}, {-130, -130}, {130, 130});
    auto* closeImage = HouseAdArt::Picture(close, "Sprites/UI/round_red.svg");
    // Picture turns touches off, so the button's image needs them back to be pressed.
    closeImage->raycastTarget = true;
    auto* cross = HouseAdArt::Rect("Cross", &close->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70});
    HouseAdArt::Picture(cross, "Sprites/UI/icon_close.svg");
    close_ = close->gameObject().AddComponent<Button>();
    close_->targetGraphic = closeImage;
    close_->onClick.AddListener([this] { Close(); });
    // Gives the first frame its countdown text and the cat its pose before any Update.
    Animate();
}

float HouseAdView::Remaining() const { return std::max(0.0f, length_ - elapsed_); }

void HouseAdView::Animate() {
    const float t = elapsed_;
    if (auto* cat = cat_.Get()) {
        // A little dance: a hop every half second and a sway.
        const float hop = std::abs(std::sin(t * 6.2832f)) * 60.0f;
        cat->SetAnchoredPosition({std::sin(t * 3.1416f) * 40.0f, 40.0f + hop});
        cat->transform().SetLocalRotationZ(std::sin(t * 3.1416f) * 8.0f);
    }
    if (auto* coin = coin_.Get()) {
        const float spin = std::abs(std::cos(t * 4.0f));
        // The floor of 0.15 keeps the edge-on coin visible as a thin strip.
        coin->transform().SetLocalScale({std::max(0.15f, spin), 1, 1});
    }
    if (auto* p = progress_.Get()) p->fillAmount = std::min(1.0f, elapsed_ / length_);
    // Rounded up: with 7.2 s left it shows 8, and 1 stays up through the last second. After the
    // end it is blank, not 0.
    if (auto* c = countdown_.Get()) c->text = completed_ ? "" : std::to_string(static_cast<int>(std::ceil(Remaining())));
}

void HouseAdView::Update() {
    if (closed_) return;
    // Looked at before the clock moves, so Escape in the very frame that would finish the video
    // earns nothing.
    if (Input* input = Input::Current(); input && input->BackPressed()) return Close();
    const float dt = Time::unscaledDeltaTime();
    if (!completed_) {
        // Capped at the length, so the bar ends exactly full. The clock then stays there, and cat
        // and coin hold their pose during the end card.
        elapsed_ = std::min(length_, elapsed_ + dt);
        if (elapsed_ >= length_) {
            // Set before the callback, so a handler that asks completed() gets true.
            completed_ = true;
            if (auto* c = caption_.Get()) c->text = "Reward earned!";
            if (onCompleted) onCompleted();
        }
    } else {
        sinceEnd_ += dt;
        if (sinceEnd_ >= kEndCardSeconds) return Close();
    }
    Animate();
}

void HouseAdView::Close() {
    if (closed_) return;
    // Set first, so a repeated press or the OnDestroy that follows Destroy does not report the
    // closing again.
    closed_ = true;
    if (AudioController* audio = AudioController::Instance()) audio->StopSFX();
    // Moved to a local because the call comes after Destroy and must not depend on the view's
    // members.
    auto closed = std::move(onClosed);
    onClosed = nullptr;
    onCompleted = nullptr;
    Destroy(&gameObject());
    if (closed) closed();
}

void HouseAdView::OnDestroy() {
    // A scene load took the view down: the network still owes its "hidden".
    if (!closed_) {
        // Set before the call, so a Close from within the handler returns at once. A provider that
        // is itself going away has emptied onClosed, and nothing is called.
        closed_ = true;
        if (onClosed) onClosed();
    }
}

}  // namespace wf
