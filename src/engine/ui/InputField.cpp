/*
 * Edits a line of UTF-8 text. The caret counts code points, and ByteOffset turns it into a
 * position in text_. Focus starts in OnSelect and ends in OnDeselect, normally reached through the
 * EventSystem's selection, and typing and keys are ignored without it. Typed text and text set by
 * code both pass Accepts; RefreshDisplay then updates the Text and placeholder before
 * onValueChanged runs.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace wf {

template <>
struct EnumNames<ContentType> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, ContentType> values[] = {
        {"Standard", ContentType::Standard},
        {"IntegerNumber", ContentType::IntegerNumber},
        {"DecimalNumber", ContentType::DecimalNumber},
        {"Alphanumeric", ContentType::Alphanumeric},
        {"Pin", ContentType::Pin},
        {"Password", ContentType::Password}};
};

namespace {

// Splits UTF-8 into code points with their bytes; invalid bytes are dropped.
std::vector<std::pair<uint32_t, std::string>> CodePoints(std::string_view s) {
    std::vector<std::pair<uint32_t, std::string>> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0xC3 shifted by 5 is 6, so two
        // bytes. Stray continuation bytes and other invalid leads give 0 and are skipped.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, 0x1F for two bytes. C3 A9 becomes 3
        // shifted by 6, plus 0x29, which is 0xE9.
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) out.emplace_back(cp, std::string(s.substr(i, n)));
        // A broken sequence advances by one byte only, so in C3 41 the C3 is dropped but the
        // letter A survives.
        i += ok ? n : 1;
    }
    return out;
}

}  // namespace

void InputField::Register() {
    auto b = TypeRegistry::Global().Register<InputField>("InputField");
    RegisterSelectableFields(b)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("text", &InputField::text_);
}

void InputField::Awake() {
    Selectable::Awake();
    // Filters the text loaded into the field without raising onValueChanged.
    Assign(text_, false);
}

int InputField::Length() const {
    return static_cast<int>(Utf8Length(text_));
}

// Skips whole code points by stepping over continuation bytes. If the first character takes two
// bytes, code point 1 starts at byte 2; an index past the end gives the text's size.
size_t InputField::ByteOffset(int codePoint) const {
    size_t i = 0;
    int n = 0;
    while (i < text_.size() && n < codePoint) {
        ++i;
        while (i < text_.size() && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) ++i;
        ++n;
    }
    return i;
}

// Judges a character against the current text_ and the index it would take, so callers must update
// text_ after each accepted one. Assigning 1-2.5.3 to a DecimalNumber field yields 12.53: the
// minus is not first and the second point is a repeat.
bool InputField::Accepts(uint32_t cp, int at) const {
    if (cp < 0x20 || cp == 0x7F) return false;  // line breaks and control codes never go in
    bool digit = cp >= '0' && cp <= '9';
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return digit;
        case ContentType::IntegerNumber:
            return digit || (cp == '-' && at == 0 && text_.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            return digit || (cp == '-' && at == 0 && text_.find('-') == std::string::npos) ||
                   (cp == '.' && text_.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return digit || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    }
    return false;
}

void InputField::Assign(std::string value, bool notify) {
    // Text set by code passes the same filter as typing, so a number field never holds letters.
    std::string old = text_;
    // The text is rebuilt piece by piece because Accepts looks at what is already there. value is
    // a separate copy, so clearing text_ is fine even when Awake passes text_ itself.
    text_.clear();
    int n = 0;
    for (auto& [cp, bytes] : CodePoints(value)) {
        if (characterLimit > 0 && n >= characterLimit) break;
        if (!Accepts(cp, n)) continue;
        text_ += bytes;
        ++n;
    }
    // While focused the caret stays put as far as the new length allows; otherwise it moves to the
    // end.
    caret_ = std::clamp(caret_, 0, Length());
    if (!focused_) caret_ = Length();
    RefreshDisplay();
    // Compared after filtering, so a value whose new characters are all rejected raises no event.
    if (notify && text_ != old) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) {
    Assign(std::move(value), true);
}
void InputField::SetTextWithoutNotify(std::string value) {
    Assign(std::move(value), false);
}

void InputField::RefreshDisplay() {
    if (auto* t = textComponent.Get()) {
        // The mask has one star per code point, which PaintAfterGraphics relies on to place the
        // caret.
        bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
        t->text = masked ? std::string(static_cast<size_t>(Length()), '*') : text_;
        // Typed text is never read as markup.
        t->supportRichText = false;
    }
    if (auto* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // Selecting the object makes the EventSystem call OnSelect; without a running interface it is
    // called directly.
    if (auto* es = EventSystem::Current())
        es->SetSelectedGameObject(&gameObject());
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (auto* es = EventSystem::Current(); es && es->currentSelectedGameObject() == &gameObject())
        es->SetSelectedGameObject(nullptr);
    else
        OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && !focused_) ActivateInputField();
}

void InputField::OnSelect() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    // Kept so that Escape can bring back the text as it was when editing began.
    original_ = text_;
    caret_ = Length();
    blink_ = 0;
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_) return;
    std::string old = text_;
    for (auto& [cp, bytes] : CodePoints(utf8)) {
        // The limit counts code points, not bytes, and input that would exceed it is cut off
        // rather than refused as a whole.
        if (characterLimit > 0 && Length() >= characterLimit) break;
        if (!Accepts(cp, caret_)) continue;
        text_.insert(ByteOffset(caret_), bytes);
        ++caret_;
    }
    blink_ = 0;
    // One event covers the whole input, however many characters it brought.
    if (text_ != old) {
        RefreshDisplay();
        onValueChanged.Invoke(text_);
    }
}

void InputField::OnKey(UiKey key) {
    if (!focused_) return;
    std::string old = text_;
    blink_ = 0;
    switch (key) {
        case UiKey::Backspace:
            if (caret_ > 0) {
                // Removes a whole code point. With a one-byte and then a two-byte character and
                // the caret at 2, this erases bytes 1 and 2.
                size_t from = ByteOffset(caret_ - 1);
                text_.erase(from, ByteOffset(caret_) - from);
                --caret_;
            }
            break;
        case UiKey::Delete:
            // The caret stays where it is, as the following text moves up to it.
            if (caret_ < Length()) {
                size_t from = ByteOffset(caret_);
                text_.erase(from, ByteOffset(caret_ + 1) - from);
            }
            break;
        case UiKey::Left:
            caret_ = std::max(0, caret_ - 1);
            break;
        case UiKey::Right:
            caret_ = std::min(Length(), caret_ + 1);
            break;
        case UiKey::Home:
            caret_ = 0;
            break;
        case UiKey::End:
            caret_ = Length();
            break;
        case UiKey::Return:
            DeactivateInputField();
            return;
        case UiKey::Escape:
            // The old text is restored and announced before focus ends, so onEndEdit receives the
            // restored text.
            text_ = original_;
            RefreshDisplay();
            if (text_ != old) onValueChanged.Invoke(text_);
            DeactivateInputField();
            return;
    }
    if (text_ != old) {
        RefreshDisplay();
        onValueChanged.Invoke(text_);
    }
}

void InputField::Update() {
    // Unscaled time keeps the caret blinking when game time is slowed or paused.
    blink_ += Time::unscaledDeltaTime();
}

void InputField::PaintAfterGraphics(UiPainter& painter, float alpha) {
    Text* t = textComponent.Get();
    if (!focused_ || !t) return;
    // At a rate of 1 the caret shows for half a second and hides for the next half. Edits and keys
    // reset blink_ to 0, so it is visible right after them; a rate of zero or less keeps it
    // steady.
    if (caretBlinkRate > 0 && std::fmod(blink_ * caretBlinkRate * 2, 2.0f) >= 1.0f) return;
    RectTransform* rt = t->rectTransform();
    if (!rt) return;
    UiPlacement p = t->Placement();
    UiRect local = rt->rect();
    // The caret sits after the shown text up to the caret, on the first line.
    std::string shown = t->text;
    // In masked fields each code point is shown as one single-byte star, so the caret index is
    // already the byte count.
    size_t bytes = contentType == ContentType::Password || contentType == ContentType::Pin
                       ? static_cast<size_t>(caret_)
                       : ByteOffset(caret_);
    float full = painter.MeasureText(t->font, t->fontSize, shown);
    float before = painter.MeasureText(t->font, t->fontSize, std::string_view(shown).substr(0, bytes));
    // Alignment values run in rows of three, left to right and top to bottom: 4 gives column 1 and
    // row 1, centred both ways.
    int column = static_cast<int>(t->alignment) % 3, row = static_cast<int>(t->alignment) / 3;
    // With a width of 300 and text 100 wide, centred text starts at 100; if 40 of it precedes the
    // caret, the caret stands at 140 before scaling.
    float x0 = column == 0 ? 0 : column == 1 ? (local.width - full) * 0.5f : local.width - full;
    float lh = t->lineHeight();
    // The line's top edge, measured up from the rectangle's bottom. At height 60 and line height
    // 20 the middle row gives 40, so the caret spans 20 to 40.
    float top = row == 0 ? local.height : row == 1 ? (local.height + lh) * 0.5f : lh;
    Color c = t->color;
    c.a *= alpha;
    painter.DrawRect({p.rect.x + (x0 + before) * p.scale.x, p.rect.y + (top - lh) * p.scale.y,
                      caretWidth * p.scale.x, lh * p.scale.y},
                     c);
}

}  // namespace wf
