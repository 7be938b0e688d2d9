#pragma once
#include <cstdint>
#include <string>

#include "engine/canvas/Selectable.h"
#include "engine/canvas/TextShaper.h"
#include "engine/canvas/UIEvent.h"

namespace eng {

class Text;
class Node;

// A one-line (or multi-line) text entry: focused by a press, typed into through the frame's text input,
// Backspace / Left / Right / Enter (ends a one-line edit) / Escape (cancels), and the clipboard by Copy /
// Cut / Paste (whole text). onEndEdit is raised when the edit ends, including by pressing elsewhere.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
    ENG_COMPONENT(InputField)
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
    enum class LineType { SingleLine, MultiLineNewline };

    InputField();

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    int characterLimit = 0;  // characters (code points); 0 = no limit
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 3;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    Text* GetTextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* GetPlaceholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    int GetCaretPosition() const { return caret_; }
    void SetCaretPosition(int pos);

    void Copy() const;
    void Cut();
    void Paste();
    // The field being edited, if any.
    static InputField* Focused();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(PointerEventData& e) override;
    void OnDeselect(PointerEventData& e) override;

    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.textComponent_, s.placeholder_, s.caretNode_);
    }

private:
    void Insert(const std::string& utf8);
    void Backspace();
    void Apply(std::string text, bool notify);
    void UpdateLabel();
    void UpdateCaret();
    std::string Filter(const std::string& utf8) const;

    std::string text_;
    std::string original_;
    int caret_ = 0;  // in code points
    bool focused_ = false;
    float blinkStart_ = 0;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    Handle<Node> caretNode_;
    // The caret's measured place, kept while the text, caret, style and fonts stay: a field being edited asks
    // every frame, and measuring is the costly part.
    struct CaretMeasure {
        std::string shown;
        int caret = -1;
        TextStyle style;
        std::uint64_t fonts = 0;
        TextMetrics metrics;
        float prefix = 0;
    };
    CaretMeasure caretMeasure_;
};

}  // namespace eng
