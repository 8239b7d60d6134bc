#pragma once
// A one-line text entry. A tap selects it and typing (text events from the platform, through the
// event system) goes in at the caret; Return or a tap elsewhere ends the edit with onEndEdit,
// Escape ends it after putting back the text it started with. contentType filters what may be
// typed; Password and Pin show stars.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace wf {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Pin, Password };

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler,
                   public IUiPaintHook {
  public:
    static void Register();

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;  // shown while the field is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    float caretBlinkRate = 0.85f;
    float caretWidth = 3;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); tells onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    // Caret position in code points.
    int caretPosition() const { return caret_; }
    // Takes or gives up the typing focus as a tap would.
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(UiKey key) override;
    void PaintAfterGraphics(UiPainter& painter, float alpha) override;

  private:
    bool Accepts(uint32_t codePoint, int at) const;
    void Assign(std::string value, bool notify);
    void RefreshDisplay();
    size_t ByteOffset(int codePoint) const;
    int Length() const;

    std::string text_;
    std::string original_;
    bool focused_ = false;
    int caret_ = 0;
    float blink_ = 0;
};

}  // namespace wf
