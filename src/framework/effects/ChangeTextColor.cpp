/*
 * Wraps chosen words of a label in colour markup when the component awakes and keeps the result. A
 * later fade puts that kept text back, takes the label's alpha to 0 and starts a timed routine
 * that continues the tutorial, so Awake has to run before the fade.
 */
#include "framework/effects/ChangeTextColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/effects/TutorialContinue.h"

namespace wf {

void ChangeTextColor::RegisterType() {
    TypeRegistry::Global()
        .Register<ChangeTextColor>("ChangeTextColor")
        .Field("text", &ChangeTextColor::text)
        .Field("ListTextChangeColor", &ChangeTextColor::ListTextChangeColor)
        .Field("colorDefault", &ChangeTextColor::colorDefault)
        .Field("colorChange", &ChangeTextColor::colorChange);
}

std::string ChangeTextColor::Colorize(const std::string& source, const std::vector<std::string>& words,
                                      Color colour) {
    // Clamping keeps each channel within two hex digits, so six digits and the terminator fit the
    // buffer. The default colorChange (1, 0.82, 0.25) becomes FFD140.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", channel(colour.r), channel(colour.g), channel(colour.b));
    const std::string open = std::string("<color=#") + hex + ">";
    const std::string close = "</color>";
    std::string out = source;
    for (const std::string& word : words) {
        if (word.empty()) continue;
        // Walk forwards past what was wrapped, so a word inside markup already added is not wrapped twice.
        size_t at = 0;
        // Matching is exact and also hits inside longer words. The closing tag goes in first
        // because inserting the opening one would shift the word's end. For "rope" in "cut the
        // rope", at moves from 8 to 35 (15 + 4 + 8 further), past the closing tag.
        while ((at = out.find(word, at)) != std::string::npos) {
            out.insert(at + word.size(), close);
            out.insert(at, open);
            at += open.size() + word.size() + close.size();
        }
    }
    return out;
}

Text* ChangeTextColor::Label() const {
    if (Text* t = text.Get()) return t;
    return gameObject().GetComponent<Text>();
}

void ChangeTextColor::Awake() {
    Text* t = Label();
    if (!t) return;
    t->color = colorDefault;
    textChangedColor = Colorize(t->text, ListTextChangeColor, colorChange);
    t->text = textChangedColor;
}

void ChangeTextColor::OpacityText() {
    Text* t = Label();
    if (!t) return;
    t->text = textChangedColor;
    // The tween's callbacks hold a handle, not the raw pointer, so they do nothing to a label
    // destroyed during the fade.
    Handle<Text> label(t);
    Tweens::Fade([label] { return label ? label->color : Color::White(); },
                 [label](Color c) {
                     if (label) label->color = c;
                 },
                 0, 0.5f)
        ->SetTarget(t);
    StartCoroutine(ContinueTutorialLater());
}

// Runs on its own clock, not on the tween's end; a fade made longer than this wait would still be
// running when the tutorial continues.
Routine ChangeTextColor::ContinueTutorialLater() {
    co_await Seconds{1.0f};  // the fade, then half a second more
    TutorialContinue::Continue();
}

}  // namespace wf
