/*
 * Turns style and place records into nodes with rectangles, images, texts and buttons. The calls
 * stack: Rect makes the node, Panel returns that node, Image and Text add a graphic to it, and
 * cards, ribbons and buttons are put together from those. Sprites are looked up while building, so
 * whether a part gets art or a plain colour is settled then. Parts are added back to front,
 * because a later sibling draws over an earlier one.
 */
#include "ui/templates/UIBuilder.h"

#include <algorithm>
#include <string_view>

#include "ui/LocalizationText.h"

#include "app/ResourceManager.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"

namespace ui {

namespace {

// With stretched anchors the size is a difference from the parent's size: Stretch({24, 16}, {-24,
// -8}) arrives as size (-48, -24) and position (0, 4), a rectangle 48 narrower and 24 lower than
// its parent.
void ApplyPlace(eng::RectTransform* rect, const Place& p) {
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetSizeDelta(p.size);
    rect->SetAnchoredPosition(p.pos);
}

// An empty name asks for a plain rectangle and keeps the tint; a name that is not found takes the
// fallback instead, since the tint is often white and meant to multiply a sprite's own colours.
void SetSprite(eng::Image* image, const std::string& atlas, const std::string& name, eng::Color tint,
               eng::Color fallback) {
    std::shared_ptr<eng::Sprite> sprite = name.empty() ? nullptr : FindSprite(atlas, name);
    if (sprite) {
        image->SetSprite(sprite);
        // One border above zero is enough for slicing, which keeps the corners unstretched when
        // the rectangle is larger than the sprite.
        bool sliced = sprite->border[0] > 0 || sprite->border[1] > 0 || sprite->border[2] > 0 || sprite->border[3] > 0;
        image->SetType(sliced ? eng::Image::Type::Sliced : eng::Image::Type::Simple);
        image->SetColor(tint);
    } else {
        image->SetColor(name.empty() ? tint : fallback);
    }
}

}  // namespace

// Null stands for a missing atlas as well as a missing sprite, so callers need one check only. The
// atlas is requested from the resource manager on each call.
std::shared_ptr<eng::Sprite> FindSprite(std::string_view atlas, std::string_view name) {
    auto sheet = ResourceManager::BuiltInResources().Load<eng::SpriteAtlas>(std::string("Atlas/") + std::string(atlas));
    return sheet ? sheet->GetSprite(name) : nullptr;
}

eng::RectTransform* Rect(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* node = eng::Node::Create(std::move(name), parent);
    auto* rect = node->AddComponent<eng::RectTransform>();
    ApplyPlace(rect, place);
    return rect;
}

eng::Node* Panel(eng::Node* parent, std::string name, const Place& place) {
    return Rect(parent, std::move(name), place)->GetNode();
}

eng::Node* WindowRoot(eng::Node* parent, std::string name) {
    eng::Node* root = Panel(parent, std::move(name), Stretch());
    auto* canvas = root->AddComponent<eng::Canvas>();
    // Lets the window sort by its own order rather than by its place under the parent canvas.
    canvas->overrideSorting = true;
    root->AddComponent<eng::GraphicRaycaster>();
    return root;
}

eng::Image* Image(eng::Node* parent, std::string name, const Place& place, const ImageStyle& style) {
    eng::Node* node = Panel(parent, std::move(name), place);
    auto* image = node->AddComponent<eng::Image>();
    image->raycastTarget = style.raycastTarget;
    image->preserveAspect = style.preserveAspect;
    SetSprite(image, style.atlas, style.sprite, style.color, style.fallback);
    return image;
}

eng::Text* Text(eng::Node* parent, std::string name, const Place& place, std::string text, const TextStyle& style) {
    eng::Node* node = Panel(parent, std::move(name), place);
    auto* t = node->AddComponent<eng::Text>();
    // A label lies over its button's image; as a raycast target it would take the touch in the
    // image's place.
    t->raycastTarget = false;
    t->SetFontSize(style.size);
    t->SetColor(style.color);
    t->SetAlignment(style.align);
    t->SetFontStyle(style.bold ? eng::Text::FontStyle::Bold : eng::Text::FontStyle::Normal);
    // fitMin overrules wrap: a text allowed to wrap would break into more lines instead of
    // shrinking.
    const bool oneLine = !style.wrap || style.fitMin > 0;
    t->SetHorizontalOverflow(oneLine ? eng::Text::HorizontalWrapMode::Overflow : eng::Text::HorizontalWrapMode::Wrap);
    if (style.fitMin > 0) {
        // Keeps the smallest size from exceeding the largest: fitMin 26 with size 20 gives the
        // range 20 to 20.
        t->SetResizeTextMinSize(std::min(style.fitMin, style.size));
        t->SetResizeTextMaxSize(style.size);
        t->SetResizeTextForBestFit(true);
    }
    t->SetVerticalOverflow(eng::Text::VerticalWrapMode::Overflow);
    if (style.outline > 0) {
        t->SetOutlineWidth(style.outline);
        t->SetOutlineColor(style.outlineColor);
    }
    t->SetText(std::move(text));
    return t;
}

eng::Node* Card(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* card = Panel(parent, std::move(name), place);
    // The one lookup decides the whole look: a sprite with its shadow included, or three plain
    // layers that imitate it. In both, img_Card is the only layer that takes touches, so they do
    // not reach what lies behind the card.
    if (FindSprite("Common", "Panel")) {
        // The card sprite carries its own drop shadow in its margin (36 of its 110 px border).
        Image(card, "img_Card", Stretch({-36, -48}, {36, 28}), {.sprite = "Panel", .raycastTarget = true});
    } else {
        // Reaches 6 past the card at the sides and 18 below it, and must come first so that the
        // card covers the rest.
        Image(card, "img_Shadow", Stretch({-6, -18}, {6, -6}), {.color = colors::kShadow});
        Image(card, "img_Card", Stretch(), {.color = colors::kCard, .raycastTarget = true});
        Image(card, "img_Inner", Stretch({18, 18}, {-18, -18}), {.color = colors::kCream});
    }
    return card;
}

// Titles and button labels are localization keys: they show the current language's text. A label with fewer
// than two letters ("+", "<", "i", "X2") is a sign every language reads alike and stays as it is.
static bool IsSign(std::string_view label) {
    // Counts bytes, not characters. A non-ASCII letter takes at least two bytes in UTF-8, so a
    // single one already makes a word, while "X2" counts 1 and "OK" counts 2.
    return std::count_if(label.begin(), label.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
           }) < 2;
}

static eng::Text* Localized(eng::Text* t) {
    // The text just set serves as the key, so this has to run after the text is filled in.
    if (!IsSign(t->GetText())) t->GetNode()->AddComponent<LocalizationText>()->SetKeyString(t->GetText());
    return t;
}

eng::Text* Ribbon(eng::Node* card, std::string title, std::string sprite, bool localized) {
    // Centred 10 above the card's top edge: of the 170 height, 95 stand above the edge and 75
    // overlap the card.
    Place place{.pos = {0, 10}, .size = {720, 170}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}};
    eng::Image* ribbon = Image(card, "img_Ribbon", place, {.sprite = std::move(sprite), .fallback = colors::kPink});
    eng::Text* text =
        Text(ribbon->GetNode(), "txt_Title", Stretch({150, 40}, {-150, -20}), std::move(title),
             {.size = 58, .color = colors::kWhite, .bold = true, .outline = 3, .wrap = false, .fitMin = 26});
    return localized ? Localized(text) : text;
}

// Expects a node that already has its rectangle and its button component. The tint passed for the
// image is white, so a style with an empty sprite gives a white button whatever its fallback;
// Panel_Messagebox therefore sets the backdrop's colour itself afterwards.
eng::Image* DressButton(eng::Node* node, eng::Selectable* button, const ButtonStyle& style) {
    auto* image = node->AddComponent<eng::Image>();
    image->raycastTarget = true;
    SetSprite(image, "Common", style.sprite, colors::kWhite, style.fallback);
    button->SetTargetGraphic(image);
    // "Btn_Green" looks for "Btn_Green_Pressed"; when the atlas lacks it, the button keeps the
    // transition it came with.
    if (auto pressed = style.sprite.empty() ? nullptr : FindSprite("Common", style.sprite + "_Pressed")) {
        button->transition = eng::Selectable::Transition::SpriteSwap;
        button->spriteState.pressedSprite = pressed;
    }
    if (!style.icon.empty())
        Image(node, "img_Icon", At({0, 6}, style.iconSize), {.sprite = style.icon, .fallback = colors::kWhite});
    // Words may shrink to half their size but not below 16: size 52 goes down to 26, size 28 stops
    // at 16. Signs keep their size.
    if (!style.label.empty()) {
        // A sign ("+", "X2") sits on small round buttons, whose word margins would leave it no room.
        const bool sign = IsSign(style.label);
        // A word too long for the button in some language shrinks to fit rather than leaving the button.
        Localized(Text(node, "Text", sign ? Stretch({6, 12}, {-6, -6}) : Stretch({24, 16}, {-24, -8}), style.label,
                       {.size = style.labelSize,
                        .color = colors::kWhite,
                        .bold = true,
                        .outline = 3,
                        .wrap = false,
                        .fitMin = sign ? 0 : std::max(16, style.labelSize / 2)}));
    }
    return image;
}

eng::Button* Button(eng::Node* parent, std::string name, const Place& place, const ButtonStyle& style) {
    return ButtonOf<eng::Button>(parent, std::move(name), place, style);
}

}  // namespace ui
