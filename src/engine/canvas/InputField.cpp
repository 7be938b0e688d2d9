/*
 * Holds an editable UTF-8 string and turns pointer, selection and per-frame keyboard input into
 * changes to it. Text from typing, pasting or a setter goes through Filter and the character
 * limit, then Apply stores it, refreshes the label and, if asked, notifies listeners. Activation
 * and deactivation keep one focused field in gFocused, switch platform text input on and off, and
 * save the starting text for Escape. The caret is counted in code points, so it is converted to a
 * byte offset before the string is touched. UpdateCaret lazily builds a caret node under the text
 * component and then positions and blinks it.
 */
#include "engine/canvas/InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/canvas/Clipboard.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/FontSet.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextShaper.h"
#include "engine/input/Input.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace eng {
namespace {

// Shared by all fields: ActivateInputField sets it after ending the previous field's edit, and
// DeactivateInputField clears it only if it still refers to the field being closed.
Handle<InputField> gFocused;

// UTF-8 bytes after the first of a character have the bit form 10xxxxxx; counting and cutting rely
// on skipping them.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int CodepointCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Finds the byte where the character with the given index starts. For "aéb", index 2 gives byte 3,
// because é takes two bytes. An index at or past the end gives the string size, so a caret at the
// end inserts there.
std::size_t ByteOffset(const std::string& s, int codepoints) {
    std::size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            if (n == codepoints) return i;
            ++n;
        }
        ++i;
    }
    return s.size();
}

// Splits UTF-8 into whole characters.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t j = i + 1;
        while (j < s.size() && IsContinuation(static_cast<unsigned char>(s[j]))) ++j;
        // Each piece holds at least one byte, which is why Filter may read ch[0] without a check.
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

InputField::InputField() { WantUpdate(); }

InputField* InputField::Focused() { return gFocused.Get(); }

void InputField::SetTextComponent(Text* t) {
    textComponent_ = Handle<Text>(t);
    // What the player types is shown as typed, tags included.
    if (t) t->SetRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = Handle<Graphic>(g);
    UpdateLabel();
}

std::string InputField::Filter(const std::string& utf8) const {
    std::string out;
    bool hasDot = text_.find('.') != std::string::npos;
    for (const std::string& ch : Characters(utf8)) {
        unsigned char c = static_cast<unsigned char>(ch[0]);
        // Control characters are decided before the content type is looked at: tabs and carriage
        // returns are dropped, and a newline survives only in MultiLineNewline fields.
        if (ch.size() == 1 && c < 0x20) {
            if (c == '\n' && lineType == LineType::MultiLineNewline) out += ch;
            continue;
        }
        bool ascii = ch.size() == 1;
        switch (contentType) {
            case ContentType::IntegerNumber:
                // The continue inside this switch moves on to the next character of the loop, so a
                // rejected character is skipped and the rest of the input is still considered.
                if (!ascii || !(std::isdigit(c) || (c == '-' && text_.empty() && out.empty()))) continue;
                break;
            case ContentType::DecimalNumber:
                if (!ascii) continue;
                if (c == '.') {
                    if (hasDot) continue;
                    hasDot = true;
                } else if (!(std::isdigit(c) || (c == '-' && text_.empty() && out.empty()))) {
                    continue;
                }
                break;
            case ContentType::Alphanumeric:
                if (!ascii || !std::isalnum(c)) continue;
                break;
            default:
                break;
        }
        out += ch;
    }
    return out;
}

void InputField::Apply(std::string text, bool notify) {
    // Compared before the move below replaces the old value; setting equal text refreshes the
    // label but raises no event.
    bool changed = text != text_;
    text_ = std::move(text);
    // A shorter text pulls the caret back: caret 5 with new text "abc" becomes 3. Callers that
    // lengthen the text must move the caret before calling Apply or after it, never past the new
    // end.
    caret_ = std::min(caret_, CodepointCount(text_));
    UpdateLabel();
    // Raised last, so listeners see the stored text, caret and label already in agreement.
    if (notify && changed) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) {
    std::string f = Filter(text);
    // Cutting at a ByteOffset result keeps whole characters; resizing to the limit itself would
    // count bytes and could split one.
    if (characterLimit > 0 && CodepointCount(f) > characterLimit) f.resize(ByteOffset(f, characterLimit));
    Apply(std::move(f), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    std::string f = Filter(text);
    if (characterLimit > 0 && CodepointCount(f) > characterLimit) f.resize(ByteOffset(f, characterLimit));
    Apply(std::move(f), false);
}

void InputField::SetCaretPosition(int pos) {
    // Out-of-range positions are accepted and clamped, which lets the arrow keys in Update pass
    // caret_ - 1 at the start or caret_ + 1 at the end.
    caret_ = std::clamp(pos, 0, CodepointCount(text_));
    // Restarting the blink makes the caret visible straight after a move.
    blinkStart_ = Time::unscaledTime();
    UpdateCaret();
}

void InputField::Insert(const std::string& utf8) {
    if (readOnly) return;
    std::string f = Filter(utf8);
    if (characterLimit > 0) {
        // Only the part that fits is inserted. With a limit of 10 and 8 characters present,
        // pasting "abcd" adds "ab"; a full field takes nothing.
        int room = characterLimit - CodepointCount(text_);
        if (room <= 0) return;
        if (CodepointCount(f) > room) f.resize(ByteOffset(f, room));
    }
    if (f.empty()) return;
    std::string t = text_;
    t.insert(ByteOffset(t, caret_), f);
    // Advanced before Apply, which clamps against the new, longer text, so the caret ends just
    // after the inserted characters.
    caret_ += CodepointCount(f);
    blinkStart_ = Time::unscaledTime();
    Apply(std::move(t), true);
}

void InputField::Backspace() {
    if (readOnly || caret_ <= 0) return;
    std::string t = text_;
    // Both offsets come from the unmodified string, so the erased range covers every byte of the
    // character before the caret.
    std::size_t from = ByteOffset(t, caret_ - 1), to = ByteOffset(t, caret_);
    t.erase(from, to - from);
    --caret_;
    blinkStart_ = Time::unscaledTime();
    Apply(std::move(t), true);
}

void InputField::Copy() const {
    // Hidden text stays hidden.
    if (contentType == ContentType::Password) return;
    Clipboard::SetText(text_);
}

void InputField::Cut() {
    if (readOnly || contentType == ContentType::Password) return;
    Copy();
    caret_ = 0;
    Apply("", true);
}

// Goes through Insert, so pasted text meets the same read-only, filter and limit rules as typed
// text.
void InputField::Paste() { Insert(Clipboard::GetText()); }

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    // The other field must close before this one claims focus: its StopTextInput would otherwise
    // come after StartTextInput below and switch input off for the new edit.
    if (InputField* other = gFocused.Get(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    gFocused = Handle<InputField>(this);
    // Snapshot that Escape restores in Update.
    original_ = text_;
    caret_ = CodepointCount(text_);
    blinkStart_ = Time::unscaledTime();
    Clipboard::StartTextInput();
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is changed and the event raised, because either can lead back
    // here through OnDeselect or a listener; the second call then returns at the check above and
    // onEndEdit is not raised twice for one edit.
    focused_ = false;
    if (gFocused.Get() == this) gFocused.Reset();
    Clipboard::StopTextInput();
    UpdateCaret();
    if (auto* es = EventSystem::Current(); es && es->GetSelected() == GetNode()) es->SetSelected(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Read before selecting, since selection activates the field through OnSelect. The press that
    // opens an edit therefore leaves the caret at the end, where ActivateInputField put it.
    bool wasFocused = focused_;
    if (auto* es = EventSystem::Current())
        es->SetSelected(GetNode());
    else
        ActivateInputField();
    Text* t = textComponent_.Get();
    if (!wasFocused || !t || !focused_) return;
    // A press inside a field being edited puts the caret at the nearest character boundary.
    auto* rt = t->GetRectTransform();
    if (!rt) return;
    // One asterisk per code point keeps caret indices the same in the masked and the real text.
    std::string shown = contentType == ContentType::Password ? std::string(CodepointCount(text_), '*') : text_;
    TextStyle st = t->StyleFor(t->ResolvedFontSize(), 0, 0);
    Rect r = rt->GetRect();
    float lineW = TextShaper::Measure(shown, st).width;
    float left = r.x + (r.width - lineW) * HorizontalAlignment(t->GetAlignment());
    float x = rt->ScreenPointToLocalPoint(e.position).x - left;
    int n = CodepointCount(shown), best = 0;
    // Starts with the distance to boundary 0, whose prefix width is zero. With boundaries at 0, 10
    // and 20 and x = 14, the distances are 14, 4 and 6, so the caret goes to 1; a tie keeps the
    // earlier boundary.
    float bestDist = std::fabs(x);
    for (int i = 1; i <= n; ++i) {
        float d = std::fabs(TextShaper::PrefixWidth(shown, i, st) - x);
        if (d < bestDist) bestDist = d, best = i;
    }
    SetCaretPosition(best);
}

void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnSelect(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect(PointerEventData&) { DeactivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    // A field that stops being interactable during an edit ends it here, keeping the text typed so
    // far.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Typed text is applied before the keys, so a Backspace in the same frame removes the
    // character just typed.
    if (const std::string& typed = Input::TextThisFrame(); !typed.empty()) Insert(typed);
    if (Input::GetKeyDown(Key::Backspace)) Backspace();
    if (Input::GetKeyDown(Key::Left)) SetCaretPosition(caret_ - 1);
    if (Input::GetKeyDown(Key::Right)) SetCaretPosition(caret_ + 1);
    if (Input::GetKeyDown(Key::Escape)) {
        // Restores the snapshot, raising onValueChanged only if the text differs; the onEndEdit
        // that follows carries the restored text.
        Apply(original_, true);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(Key::Enter)) {
        if (lineType == LineType::MultiLineNewline) {
            if (!readOnly) Insert("\n");
        } else {
            DeactivateInputField();
            return;
        }
    }
    UpdateCaret();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.Get())
        t->SetText(contentType == ContentType::Password ? std::string(CodepointCount(text_), '*') : text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* t = textComponent_.Get();
    Node* caretNode = caretNode_.Get();
    if (!focused_) {
        // The node is hidden rather than destroyed, and the next edit reuses it.
        if (caretNode) caretNode->SetActive(false);
        return;
    }
    if (!t) return;
    auto* rt = t->GetRectTransform();
    if (!rt) return;
    if (!caretNode) {
        caretNode = Node::Create("Caret", t->GetNode());
        caretNode->AddComponent<RectTransform>();
        auto* img = caretNode->AddComponent<Image>();
        img->raycastTarget = false;
        caretNode_ = Handle<Node>(caretNode);
    }
    caretNode->SetActive(true);
    std::string shown = contentType == ContentType::Password ? std::string(CodepointCount(text_), '*') : text_;
    TextStyle st = t->StyleFor(t->ResolvedFontSize(), 0, 0);
    CaretMeasure& cm = caretMeasure_;
    // Measurements are redone when the caret, font set version, style or displayed string differs
    // from the cached one. Anything new that affects the measured width has to join this test, or
    // the caret would stay at a stale place.
    if (cm.caret != caret_ || cm.fonts != FontSet::Version() || !(cm.style == st) || cm.shown != shown) {
        cm.metrics = TextShaper::Measure(shown, st);
        cm.prefix = TextShaper::PrefixWidth(shown, caret_, st);
        cm.caret = caret_;
        cm.fonts = FontSet::Version();
        cm.style = st;
        cm.shown = std::move(shown);
    }
    const TextMetrics& m = cm.metrics;
    Rect r = rt->GetRect();
    float left = r.x + (r.width - m.width) * HorizontalAlignment(t->GetAlignment());
    float x = left + cm.prefix;
    // Falls back to the font size when measuring gives no line height, so the caret keeps a usable
    // height.
    float lineH = m.lineHeight > 0 ? m.lineHeight : static_cast<float>(t->GetFontSize());
    float top = r.yMax() - (r.height - lineH) * VerticalAlignmentFromTop(t->GetAlignment());
    // Only what moved is set: each set re-places the caret and makes every rectangle work its size out again.
    auto* crt = caretNode->GetComponent<RectTransform>();
    if (crt->GetAnchorMin() != Vec2{0, 0} || crt->GetAnchorMax() != Vec2{0, 0}) crt->SetAnchors({0, 0}, {0, 0});
    if (const Vec2 size{caretWidth, lineH}; crt->GetSizeDelta() != size) crt->SetSizeDelta(size);
    // Anchored at the parent's bottom-left corner, the caret needs offsets from there, hence the
    // subtraction of r.x and r.y. With r.y = -15, top = 15 and lineH = 20, the vertical offset is
    // 15 - 10 + 15 = 20, the middle of the line.
    if (const Vec2 at{x - r.x, top - lineH / 2 - r.y}; crt->GetAnchoredPosition() != at) crt->SetAnchoredPosition(at);
    float period = caretBlinkRate > 0 ? 1 / caretBlinkRate : 0;
    // Visible for the first half of each period: a rate of 0.85 gives about 1.18 seconds, of which
    // 0.59 are lit. A rate of zero or less keeps the caret steadily on.
    bool on = period <= 0 || std::fmod(Time::unscaledTime() - blinkStart_, period) < period / 2;
    if (auto* img = caretNode->GetComponent<Image>()) {
        img->SetColor(caretColor);
        img->SetTint({1, 1, 1, on ? 1.0f : 0.0f});
    }
}

void InputField::OnDisable() {
    // A scene being torn down ends the edit without telling anyone.
    if (GetNode()->GetScene()->TearingDown()) {
        if (focused_) Clipboard::StopTextInput();
        // With the flag cleared, the DeactivateInputField call below returns at once, so neither
        // the selection nor onEndEdit is touched.
        focused_ = false;
        if (gFocused.Get() == this) gFocused.Reset();
    }
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    RemapFields(*this, map);
}

}  // namespace eng
