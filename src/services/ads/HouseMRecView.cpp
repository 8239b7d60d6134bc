/*
 * Lays out a fixed card once and afterwards moves just its cat. Create hands the view to the
 * caller, who destroys its game object to take the card down, as the view has no ending of its
 * own. Time is unscaled, so the cat keeps swaying while the game is paused.
 */
#include "services/ads/HouseMRecView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/HouseAdArt.h"

namespace wf {

HouseMRecView* HouseMRecView::Create() {
    GameObject* root = HouseAdArt::Canvas("[HouseMRec]", kSortingOrder);
    auto* view = root->AddComponent<HouseMRecView>();
    view->Build();
    return view;
}

void HouseMRecView::Build() {
    // Bottom centre, clear of the 64 px edge.
    auto* card = HouseAdArt::Rect("Card", &transform(), {0.5f, 0}, {0, 80 + 375}, {900, 750});
    HouseAdArt::Picture(card, "Sprites/UI/Ads/mrec_card.svg")->raycastTarget = true;
    Transform* c = &card->transform();
    HouseAdArt::Label(HouseAdArt::Rect("Tag", c, {0, 1}, {90, -44}, {140, 50}), "Ad", 34, Color::White());
    auto* ribbon = HouseAdArt::Rect("Ribbon", c, {0.5f, 1}, {40, -150}, {600, 150});
    HouseAdArt::Picture(ribbon, "Sprites/UI/ribbon.svg");
    HouseAdArt::Label(HouseAdArt::Rect("Title", &ribbon->transform(), {0.5f, 0.5f}, {0, 10}, {560, 110}), "Whiskerfall",
                      72, Color::White());
    cat_ = HouseAdArt::Rect("Cat", c, {0, 0}, {190, 250}, {300, 300});
    HouseAdArt::Picture(cat_.Get(), "Sprites/Pieces/cat_plain.svg");
    // Its box spans 340 to 860 px across the card and starts where the cat's, 40 to 340, ends.
    HouseAdArt::Label(HouseAdArt::Rect("Line", c, {0.5f, 0}, {150, 330}, {520, 150}), "Every cat\nlands safe!", 52,
                      HouseAdArt::kBrown);
    auto* play = HouseAdArt::Rect("Play", c, {0.5f, 0}, {150, 140}, {440, 130});
    HouseAdArt::Picture(play, "Sprites/UI/button_green.svg");
    HouseAdArt::Label(HouseAdArt::Rect("PlayText", &play->transform(), {0.5f, 0.5f}, {0, 6}, {420, 100}), "Play free",
                      56, Color::White());
}

void HouseMRecView::Update() {
    time_ += Time::unscaledDeltaTime();
    // Swings 6 to either side, one full sway in about 3.1 s.
    if (auto* cat = cat_.Get()) cat->transform().SetLocalRotationZ(std::sin(time_ * 2.0f) * 6.0f);
}

}  // namespace wf
