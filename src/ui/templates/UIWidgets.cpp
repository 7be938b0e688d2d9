/*
 * Assembles small composite widgets from nodes, images and labels, then adds the component that
 * drives them and points its handle fields at the children just built. Looks that should not show
 * at first are switched off during the build, so a widget starts in a definite state. Children
 * draw in the order they are added, which makes the sequence of the Image and Text calls part of
 * the look. Functions here keep no state between calls; what they return is the component, or the
 * label passed in, for further setup by the caller.
 */
#include "ui/templates/UIWidgets.h"

#include "engine/canvas/ScrollRect.h"

#include "ui/GCooldownButton.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/GSwitchButon.h"
#include "ui/GSwitcher.h"
#include "ui/LocalizationText.h"
#include "ui/RedpointNode.h"
#include "ui/TK_BtnScale.h"
#include "ui/ScrollDragTip.h"
#include "ui/Toogle_com.h"
#include "ui/iOSSmallWinAdaptation.h"

namespace ui {

namespace {

// One diameter serves as width and height, so the circle stays round. x counts from the parent's
// centre: SwitchButton passes the same offset with both signs for the two ends.
eng::Node* Knob(eng::Node* parent, std::string name, float x, float diameter) {
    return Image(parent, std::move(name), At({x, 0}, {diameter, diameter}),
                 {.sprite = "Circle", .color = colors::kWhite, .fallback = colors::kWhite})
        ->GetNode();
}

// A rounded pill filling the parent, coloured.
eng::Node* Pill(eng::Node* parent, std::string name, eng::Color color) {
    return Image(parent, std::move(name), Stretch(), {.sprite = "White_Rounded", .color = color, .fallback = color})
        ->GetNode();
}

}  // namespace

TK_BtnScale* ScaleButton(eng::Node* parent, std::string name, const Place& place, const ButtonStyle& style) {
    return ButtonOf<TK_BtnScale>(parent, std::move(name), place, style);
}

GCooldownButton* CooldownButton(eng::Node* parent, std::string name, const Place& place, const ButtonStyle& style) {
    return ButtonOf<GCooldownButton>(parent, std::move(name), place, style);
}

GRadioButton* RadioTab(eng::Node* parent, std::string name, const Place& place, std::string label,
                       GRadioButtonLoader* group) {
    eng::Node* node = Panel(parent, std::move(name), place);
    // The hit area; the looks draw over it.
    auto* hit = node->AddComponent<eng::Image>();
    // Alpha 0 hides the image, while raycastTarget still lets it take touches over the whole tab.
    hit->SetColor(eng::Color{1, 1, 1, 0});
    hit->raycastTarget = true;
    auto* radio = node->AddComponent<GRadioButton>();
    eng::Node* dis = Image(node, "img_Dis", Stretch(), {.sprite = "Btn_Grey", .fallback = colors::kGrey})->GetNode();
    eng::Node* click =
        Image(node, "img_Click", Stretch(), {.sprite = "Btn_Yellow", .fallback = colors::kYellow})->GetNode();
    // A thin white veil at 18 % opacity. It comes after both button looks, so it lightens
    // whichever of them is showing, and before the label, which stays at full strength.
    eng::Node* gray = Image(node, "img_Gray", Stretch(), {.color = eng::Color{1, 1, 1, 0.18f}})->GetNode();
    if (!label.empty())
        Text(node, "Text", Stretch({16, 10}, {-16, -6}), std::move(label),
             {.size = 46, .color = colors::kWhite, .bold = true, .outline = 3, .wrap = false});
    // With these two off, img_Dis alone remains: a new tab is neither selected nor hovered.
    click->SetActive(false);
    gray->SetActive(false);
    radio->disTrans = eng::Handle<eng::Node>(dis);
    radio->clickTrans = eng::Handle<eng::Node>(click);
    radio->grayMask = eng::Handle<eng::Node>(gray);
    // The tab only stores its group here; nothing is added to the group itself. A null group
    // leaves the handle empty.
    radio->gRadioButtonLoader = eng::Handle<GRadioButtonLoader>(group);
    radio->isAni = true;
    return radio;
}

GSwitcher* Switcher(eng::Node* parent, std::string name, const Place& place,
                    std::initializer_list<const char*> children) {
    eng::Node* node = Panel(parent, std::move(name), place);
    // True for the first name only: {"A", "B"} gives an active A and an inactive B. An empty list
    // makes a switcher with no children.
    bool first = true;
    for (const char* child : children) {
        Panel(node, child, Stretch())->SetActive(first);
        first = false;
    }
    // Added after the loop, so the component finds its children in place from the start.
    return node->AddComponent<GSwitcher>();
}

GSwitchButon* SwitchButton(eng::Node* parent, std::string name, const Place& place) {
    eng::RectTransform* rect = Rect(parent, std::move(name), place);
    eng::Node* node = rect->GetNode();
    // Built inactive: the switch wires its button when it awakes, which needs its fields set by then.
    node->SetActive(false);
    auto* button = node->AddComponent<eng::Button>();
    DressButton(node, button, {.sprite = "", .fallback = eng::Color{1, 1, 1, 0}});
    // Cleared once more after dressing, so the button's own image stays invisible whatever colour
    // it was given; the two pills are what the player sees.
    if (auto* img = node->GetComponent<eng::Image>()) img->SetColor(eng::Color{1, 1, 1, 0});
    const float h = place.size.y;
    // Both knob offsets derive from place.size, so it must hold the real size in pixels. For 160
    // by 60 the offset is 80 - 30 = 50 and the diameter 60 - 16 = 44, which leaves 8 px above,
    // below and at the near end.
    const float knobX = place.size.x / 2 - h / 2;
    eng::Node* on = Pill(node, "obj_TurnOn", colors::kGreen);
    Knob(on, "img_Knob", knobX, h - 16);
    eng::Node* off = Pill(node, "obj_TurnOff", colors::kGrey);
    Knob(off, "img_Knob", -knobX, h - 16);
    on->SetActive(false);
    auto* sw = node->AddComponent<GSwitchButon>();
    sw->obj_TurnOn = eng::Handle<eng::Node>(on);
    sw->obj_TurnOff = eng::Handle<eng::Node>(off);
    sw->Button = eng::Handle<eng::Button>(button);
    node->SetActive(true);
    return sw;
}

Toogle_com* ToggleSwitch(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* node = Image(parent, std::move(name), place,
                            {.sprite = "White_Rounded", .color = colors::kCream, .fallback = colors::kCream})
                          ->GetNode();
    // 24 px less in both directions leaves a 12 px rim of the cream track visible around the
    // green.
    eng::Node* choice = Image(node, "choice", At({0, 0}, {place.size.x - 24, place.size.y - 24}),
                              {.sprite = "White_Rounded", .color = colors::kGreen, .fallback = colors::kGreen})
                            ->GetNode();
    // Starts at the left stop, matching the hidden choice. The offset is the component's constant
    // and does not follow place.size, so a track of another width keeps the same knob travel.
    eng::Node* hand = Knob(node, "hand", -Toogle_com::kKnobX, place.size.y - 20);
    choice->SetActive(false);
    auto* toggle = node->AddComponent<Toogle_com>();
    toggle->hand = eng::Handle<eng::Image>(hand->GetComponent<eng::Image>());
    toggle->choice = eng::Handle<eng::Node>(choice);
    return toggle;
}

Vorn::RedpointNode* RedBadge(eng::Node* button, eng::Vec2 buttonSize, std::initializer_list<Vorn::ERedPointItem> keys) {
    // The badge's centre lies 18 px inside the corner on both axes: on a 200 by 100 button it is
    // at (82, 32). Half of 48 is 24, so the badge sticks out 6 px past the edges.
    eng::Node* node = Panel(button, "RedPoint", At({buttonSize.x / 2 - 18, buttonSize.y / 2 - 18}, {48, 48}));
    auto* badge = node->AddComponent<Vorn::RedpointNode>();
    badge->Subscribe = keys;
    eng::Node* dot =
        Image(node, "img_Red", Stretch(), {.sprite = "Circle", .color = colors::kRed, .fallback = colors::kRed})
            ->GetNode();
    // The group is the child dot, not the node that carries the component. Switching it off hides
    // circle and count together and leaves the component's node active.
    badge->RedpointGroup = eng::Handle<eng::Node>(dot);
    badge->CountText =
        eng::Handle<eng::Text>(Text(dot, "txt_Count", Stretch(), "!",
                                    {.size = 32, .color = colors::kWhite, .bold = true, .outline = 2, .wrap = false}));
    return badge;
}

eng::Text* LocalizedLabel(eng::Text* text, int minSize) {
    // The text present at this moment becomes the key, so the label must still hold its key when
    // it gets here.
    text->GetNode()->AddComponent<LocalizationText>()->SetKeyString(text->GetText());
    // The current font size becomes the upper limit, so set the size before calling; minSize
    // should not exceed it.
    text->SetResizeTextMaxSize(text->GetFontSize());
    text->SetResizeTextMinSize(minSize);
    text->SetResizeTextForBestFit(true);
    return text;
}

// The strip is anchored along the window's whole top edge with its pivot on that edge, so its
// width follows the window and its 140 px hang downwards. main_Nor is an empty rectangle that
// draws nothing.
iOSSmallWinAdaptation* NotchCap(eng::Node* windowRoot) {
    eng::Node* node = Panel(windowRoot, "trans_NotchCap", Stretch());
    eng::Node* plain = Panel(node, "main_Nor", Stretch());
    // Tall enough for the largest inset the fitter admits (98 px) at any scale the root canvas uses.
    eng::Node* notched = Image(node, "main_Ios",
                               Place{.pos = {0, 0}, .size = {0, 140}, .anchorMin = {0, 1}, .anchorMax = {1, 1},
                                     .pivot = {0.5f, 1}},
                               {.color = {0, 0, 0, 0.35f}, .fallback = {0, 0, 0, 0.35f}})
                             ->GetNode();
    notched->SetActive(false);
    auto* fit = node->AddComponent<iOSSmallWinAdaptation>();
    fit->main_Nor = eng::Handle<eng::Node>(plain);
    fit->main_Ios = eng::Handle<eng::Node>(notched);
    return fit;
}

ScrollDragTip* ScrollHint(eng::ScrollRect* scroll) {
    eng::Node* view = scroll->GetNode();
    // A child of the view and not of the scrolled content, so the arrow keeps its place, centred
    // 60 px above the bottom edge, while the list moves. The scroll view must not be null.
    eng::Node* tip = Image(view, "obj_Tip",
                           Place{.pos = {0, 60}, .size = {80, 80}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}},
                           {.sprite = "Arrow_Down", .color = {1, 1, 1, 0.85f}, .fallback = {0, 0, 0, 0}})
                         ->GetNode();
    tip->SetActive(false);
    auto* hint = view->AddComponent<ScrollDragTip>();
    hint->scrollRect = eng::Handle<eng::ScrollRect>(scroll);
    hint->obj_Tip = eng::Handle<eng::Node>(tip);
    return hint;
}

}  // namespace ui
