/*
 * Drives buttons, toggles, sliders and input fields through fed input and direct calls, then
 * checks their values, their visuals and the listeners they notify. Most cases place a widget at
 * the canvas centre, feed pointer, key or text input, run a frame and compare. Calls such as
 * SetInteractable and SetValue are expected to take effect at once, so their results are read with
 * no frame between. Listeners append to vectors, which lets a case check order and count as well
 * as the final state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Clipboard.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/canvas/ToggleGroup.h"

namespace uitest {
namespace {

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, ButtonListenersRunInAddOrderAndCanBeReplaced) {
    auto* img = Box("btn", root, {0, 0}, {200, 100});
    auto* b = img->GetNode()->AddComponent<Button>();
    std::vector<int> calls;
    b->onClick.AddListener([&] { calls.push_back(1); });
    b->onClick.AddListener([&] { calls.push_back(2); });
    b->Click();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // The earlier listeners must be gone: the tap adds a single 3 after the 1 and 2 recorded by
    // Click().
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { calls.push_back(3); });
    Tap({540, 960});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // Both routes are blocked while not interactable, the direct Click() and the fed tap, so the
    // count stays at 3.
    b->SetInteractable(false);
    b->Click();
    Tap({540, 960});
    EXPECT_EQ(calls.size(), 3u);
    // A clone carries no listeners of the original.
    b->SetInteractable(true);
    Node* copy = Node::Instantiate(img->GetNode(), root);
    auto* cb = copy->GetComponent<Button>();
    EXPECT_EQ(cb->onClick.ListenerCount(), 0u);
    // The clone's target graphic must be its own image; a pointer still aimed at the source would
    // tint the wrong button.
    EXPECT_EQ(cb->GetTargetGraphic(), copy->GetComponent<Image>());
}

TEST_F(WidgetTest, ButtonTintFollowsItsState) {
    auto* img = Box("btn", root, {0, 0}, {200, 100});
    auto* b = img->GetNode()->AddComponent<Button>();
    EXPECT_EQ(img->GetTint(), b->colors.normalColor);
    // Fed by hand rather than with Tap(), which would release in the same frame and leave no
    // pressed tint to read.
    Input::FeedPointerDown(0, {540, 960});
    Frame();
    EXPECT_EQ(img->GetTint(), b->colors.pressedColor);
    Input::FeedPointerUp(0, {540, 960});
    Frame();
    EXPECT_EQ(img->GetTint(), b->colors.highlightedColor);  // the mouse stays over it
    b->SetInteractable(false);
    EXPECT_EQ(img->GetTint(), b->colors.disabledColor);
    // The owner's colour is untouched; the tint multiplies into what is drawn.
    EXPECT_EQ(img->GetColor(), Color::White());
    DrawList list;
    canvases().BuildDrawList(list);
    // White has alpha 1, so the product of colour and tint leaves exactly the tint's alpha in the
    // vertex.
    EXPECT_FLOAT_EQ(list.commands[0].vertices[0].color.a, b->colors.disabledColor.a);
}

// The state's sprite shows through press and release, and one set on the image from outside gives way to it
// again at the next frame.
TEST_F(WidgetTest, ButtonSpriteSwapFollowsItsStateEveryFrame) {
    auto* img = Box("btn", root, {0, 0}, {200, 100});
    auto* b = img->GetNode()->AddComponent<Button>();
    b->transition = Selectable::Transition::SpriteSwap;
    // The sprites are blank, but each make_shared gives a distinct pointer, and the comparisons
    // below are by pointer.
    b->spriteState.pressedSprite = std::make_shared<Sprite>();
    b->spriteState.highlightedSprite = std::make_shared<Sprite>();
    b->spriteState.disabledSprite = std::make_shared<Sprite>();
    Frame();
    EXPECT_EQ(img->GetOverrideSprite(), nullptr);
    Input::FeedPointerDown(0, {540, 960});
    Frame();
    EXPECT_EQ(img->GetOverrideSprite(), b->spriteState.pressedSprite);
    Input::FeedPointerUp(0, {540, 960});
    Frame();
    EXPECT_EQ(img->GetOverrideSprite(), b->spriteState.highlightedSprite);
    img->SetOverrideSprite(std::make_shared<Sprite>());
    // Replaced while the button stays highlighted: the next frame must pick up the new pointer
    // even though the state itself has not changed.
    b->spriteState.highlightedSprite = std::make_shared<Sprite>();
    Frame();
    EXPECT_EQ(img->GetOverrideSprite(), b->spriteState.highlightedSprite);
    img->SetOverrideSprite(nullptr);
    b->SetInteractable(false);
    EXPECT_EQ(img->GetOverrideSprite(), b->spriteState.disabledSprite);
    // A state with no sprite clears the override instead of keeping the previous one.
    b->spriteState.disabledSprite = nullptr;
    Frame();
    EXPECT_EQ(img->GetOverrideSprite(), nullptr);
}

TEST_F(WidgetTest, TogglesInAGroupAreExclusive) {
    Node* groupNode = Rect("group", root, {0, 0}, {600, 100})->GetNode();
    auto* group = groupNode->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The boxes are centred at x = -200, 0 and 200 and are 100 wide, so the middle one spans
        // screen x 490 to 590 and a tap at 540 reaches it alone.
        auto* img = Box(std::string("t").append(std::to_string(i)), groupNode, {-200.0f + 200 * i, 0}, {100, 100});
        auto* mark = Box("mark", img->GetNode(), {0, 0}, {50, 50});
        auto* t = img->GetNode()->AddComponent<Toggle>();
        t->SetGraphic(mark);
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time a listener
        // runs; "1+" means toggle 1 went on, "1-" that it went off.
        t->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(toggles[0]->GetGraphic()->GetTint().a, 1);
    EXPECT_EQ(toggles[1]->GetGraphic()->GetTint().a, 0);
    Tap({540, 960});  // the middle one
    EXPECT_FALSE(toggles[0]->GetIsOn());
    EXPECT_TRUE(toggles[1]->GetIsOn());
    // The toggle being switched off reports before the one that replaces it.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    // Without allowSwitchOff the last one on stays on.
    Tap({540, 960});
    EXPECT_TRUE(toggles[1]->GetIsOn());
    group->allowSwitchOff = true;
    Tap({540, 960});
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
    // Four entries: the three above plus "1-" from the permitted switch-off. The refused tap and
    // SetIsOnWithoutNotify add none.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(WidgetTest, SliderFollowsPressAndDragAndMovesItsFill) {
    auto* track = Box("track", root, {0, 0}, {400, 40});
    auto* slider = track->GetNode()->AddComponent<Slider>();
    auto* fillArea = Rect("fillArea", track->GetNode(), {0, 0}, {0, 0});
    // The fill area takes the track's width of 400, so a value of 0.25 makes the fill 100 wide.
    fillArea->StretchToParent();
    auto* fill = Box("fill", fillArea->GetNode(), {0, 0}, {0, 0});
    fill->GetRectTransform()->SetSizeDelta({0, 0});
    slider->SetFillRect(fill->GetRectTransform());
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->GetWidth(), 100);
    // Out of range on purpose: the value is clamped to the maximum of 1, and the listener receives
    // the clamped number.
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1);

    // Pressing at a quarter of the track, dragging to three quarters.
    Input::FeedPointerDown(0, {540 - 100, 960});
    Frame();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    Input::FeedPointerMove(0, {540 + 100, 970});
    Frame();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
    // Far beyond the track's right end, with move and release in one frame: the drag still applies
    // and clamps to 1.
    Input::FeedPointerMove(0, {2000, 970});
    Input::FeedPointerUp(0, {2000, 970});
    Frame();
    EXPECT_FLOAT_EQ(slider->GetValue(), 1);
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1, 0.25f, 0.75f, 1}));

    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // 0.44 of the range 0 to 10 is 4.4, which whole numbers round to 4.
    slider->SetNormalizedValue(0.44f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 4);
    slider->SetValueWithoutNotify(2);
    // The last notified value is still 4; a notification for the silent change would have left 2
    // here.
    EXPECT_EQ(values.back(), 4);
}

TEST_F(WidgetTest, WidgetsBuiltIntoAnInactivePrototypeCloneIntoWorkingCopies) {
    // Built the way templates are: under the scene's inactive prototype root, nothing awake yet.
    Node* proto = Node::Create("btn_ok", &scene().PrototypeRoot());
    auto* img = proto->AddComponent<Image>();
    // Adding an Image is expected to bring a RectTransform along. Asserted because the next line
    // dereferences it.
    ASSERT_NE(img->GetRectTransform(), nullptr);
    img->GetRectTransform()->SetSizeDelta({300, 120});
    auto* label = Rect("txt_label", proto, {0, 0}, {300, 120})->GetNode()->AddComponent<Text>();
    label->SetText("OK");
    proto->AddComponent<Button>();
    // The prototype has an image and a button, yet must not be hit while it sits under the
    // inactive root.
    EXPECT_TRUE(canvases().Raycast({540, 960}).empty());

    Node* left = Node::Instantiate(proto, root);
    Node* right = Node::Instantiate(proto, root);
    // At 300 wide, the clones span screen x 190 to 490 and 590 to 890. They do not overlap, so the
    // tap at 740 can count for the right one only.
    left->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 0});
    right->GetComponent<RectTransform>()->SetAnchoredPosition({200, 0});
    EXPECT_EQ(left->GetName(), "btn_ok(Clone)");
    int l = 0, r = 0;
    left->GetComponent<Button>()->onClick.AddListener([&] { ++l; });
    right->GetComponent<Button>()->onClick.AddListener([&] { ++r; });
    Tap({540 + 200, 960});
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(right->FindChild("txt_label")->GetComponent<Text>()->GetText(), "OK");
    // The press tint went to the clone's own image.
    EXPECT_EQ(right->GetComponent<Button>()->GetTargetGraphic(), right->GetComponent<Image>());
}

// Sets up a field at the centre with a label for its text and a placeholder, and records the text
// passed to each onEndEdit call. The field covers screen y 910 to 1010.
class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        auto* bg = Box("field", root, {0, 0}, {600, 100});
        field = bg->GetNode()->AddComponent<InputField>();
        label = Rect("label", bg->GetNode(), {0, 0}, {580, 80})->GetNode()->AddComponent<Text>();
        field->SetTextComponent(label);
        placeholder = Rect("hint", bg->GetNode(), {0, 0}, {580, 80})->GetNode()->AddComponent<Text>();
        placeholder->SetText("Name");
        field->SetPlaceholder(placeholder);
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        // A second target at screen y 1360 to 1560, clear of the field, for presses that should
        // take the focus away.
        Box("elsewhere", root, {0, 500}, {200, 200});
    }
    InputField* field;
    Text* label;
    Text* placeholder;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingWithALimitBackspaceAndEnter) {
    field->characterLimit = 5;
    Tap({540, 960});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(InputField::Focused(), field);
    Input::FeedText("héllo wörld");
    Frame();
    // The limit counts characters, not bytes: "héllo" is five characters but six bytes in UTF-8.
    EXPECT_EQ(field->GetText(), "héllo");
    EXPECT_EQ(label->GetText(), "héllo");
    EXPECT_FALSE(placeholder->IsEnabled());
    Input::FeedKeyDown(Key::Backspace);
    Frame();
    Input::FeedKeyUp(Key::Backspace);
    Input::FeedKeyDown(Key::Left);
    Frame();
    Input::FeedText("<");
    Frame();
    // Backspace leaves "héll", Left puts the caret between the two l's, and "<" goes in there,
    // reaching the limit of five again.
    EXPECT_EQ(field->GetText(), "hél<l");
    EXPECT_EQ(label->GetText(), "hél<l");  // typed text shows as typed
    // With rich text on, a typed "<" could be read as the start of a tag.
    EXPECT_FALSE(label->GetRichText());
    Input::FeedKeyDown(Key::Enter);
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"hél<l"}));
    // Typing after the end goes nowhere.
    Input::FeedText("x");
    Frame();
    EXPECT_EQ(field->GetText(), "hél<l");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditAndEscapeRestores) {
    field->SetText("abc");
    Tap({540, 960});
    Input::FeedText("d");
    Frame();
    // Losing focus to a press keeps the typed text, unlike Escape below.
    Tap({540, 960 + 500});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abcd"}));

    Tap({540, 960});
    Input::FeedText("zz");
    Frame();
    Input::FeedKeyDown(Key::Escape);
    Frame();
    // Escape goes back to the text held when this edit began, "abcd", not to the "abc" set at the
    // start.
    EXPECT_EQ(field->GetText(), "abcd");
    EXPECT_EQ(ended.back(), "abcd");
}

// The caret is measured again only when what it stands after changes; each change here must still move it.
TEST_F(InputFieldTest, TheCaretFollowsTypingCaretMovesAndTheFontSize) {
    Tap({540, 960});
    ASSERT_TRUE(field->IsFocused());
    auto caretX = [this] {
        Node* caret = label->GetNode()->FindChild("Caret");
        // A missing caret reads as far left. If it never appears, both readings match and give 0,
        // which no step expects.
        return caret ? caret->GetComponent<RectTransform>()->GetAnchoredPosition().x : -1e9f;
    };
    struct Step {
        const char* change;
        int moves;  // -1 left, 1 right
        std::function<void()> apply;
    };
    // The steps build on each other, so their order matters. With | as the caret: "ab|", "a|b",
    // "aW|b", the same in a larger font, then "aWb|".
    const std::vector<Step> steps = {
        {"ab typed", 1, [] { Input::FeedText("ab"); }},
        {"the caret moved left", -1, [] { Input::FeedKeyDown(Key::Left); }},
        {"W typed at the caret", 1,
         [] {
             Input::FeedKeyUp(Key::Left);
             Input::FeedText("W");
         }},
        {"a larger font", 1, [this] { label->SetFontSize(label->GetFontSize() * 2); }},
        {"the caret moved right", 1, [] { Input::FeedKeyDown(Key::Right); }},
    };
    // Runs before the first reading so that the baseline is taken with the focused field already
    // updated.
    Frame();
    float before = caretX();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        Frame();
        const float now = caretX();
        // Reduces the movement to its sign, so the check does not depend on the font's exact glyph
        // widths.
        EXPECT_EQ(now > before ? 1 : now < before ? -1 : 0, step.moves) << before << " -> " << now;
        before = now;
    }
}

TEST_F(InputFieldTest, ClipboardAndContentTypes) {
    field->SetText("copy me");
    // Nothing is selected or focused here, and the whole text is copied.
    field->Copy();
    EXPECT_EQ(Clipboard::GetText(), "copy me");
    field->SetText("");
    EXPECT_TRUE(placeholder->IsEnabled());
    Tap({540, 960});
    Clipboard::SetText("line one\nline two");
    field->Paste();
    // The line break is dropped, not turned into a space, hence "oneline".
    EXPECT_EQ(field->GetText(), "line oneline two");  // one-line field: no line breaks

    field->SetText("");
    field->contentType = InputField::ContentType::IntegerNumber;
    Input::FeedText("-12a3.4");
    Frame();
    // Characters that do not fit an integer are skipped one by one, without ending the input: "a"
    // and "." go, while the digits after them stay.
    EXPECT_EQ(field->GetText(), "-1234");
    field->contentType = InputField::ContentType::Password;
    Frame();
    field->SetText("secret");
    // One asterisk for each of the six characters; the field's own text is not what the label
    // shows.
    EXPECT_EQ(label->GetText(), "******");
    Clipboard::SetText("");
    field->Copy();
    // Copying from a password field must leave the clipboard as it was before the call.
    EXPECT_EQ(Clipboard::GetText(), "");
}

}  // namespace
}  // namespace uitest
