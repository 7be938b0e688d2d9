#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextAnchor.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

// A small builder for code-built UI templates: each call makes one named node under a parent with a
// rectangle and its widget, so a template reads as the tree it builds:
//
//   eng::Node* root = ui::WindowRoot(parent, "Panel_Notice");
//   eng::Node* card = ui::Card(root, "trans_Msg", ui::At({0, 0}, {860, 600}));
//   ui::Text(card, "txt_Detial", ui::At({0, 40}, {720, 300}), "", {.size = 48});
//   ui::Button(card, "btn_Yes", ui::At({0, -200}, {360, 150}), {.label = "OK"});
//
// Sprites come from the generated atlases by name ("Atlas/Common": "Panel", "Btn_Green" ...); without the
// atlas (tests, a build without art) the same calls draw plain coloured shapes of the same size.
namespace ui {

// The game's palette.
namespace colors {
inline constexpr eng::Color kWhite{1, 1, 1, 1};
inline constexpr eng::Color kCard{1.0f, 0.985f, 0.95f, 1};
inline constexpr eng::Color kCream{1.0f, 0.95f, 0.84f, 1};
inline constexpr eng::Color kInk{0.36f, 0.24f, 0.20f, 1};  // warm dark brown for texts on cards
inline constexpr eng::Color kShadow{0.22f, 0.12f, 0.18f, 0.35f};
inline constexpr eng::Color kDim{0, 0, 0, 0.6f};
inline constexpr eng::Color kGreen{0.36f, 0.80f, 0.30f, 1};
inline constexpr eng::Color kYellow{1.0f, 0.80f, 0.20f, 1};
inline constexpr eng::Color kBlue{0.28f, 0.62f, 0.98f, 1};
inline constexpr eng::Color kRed{0.96f, 0.36f, 0.36f, 1};
inline constexpr eng::Color kPink{1.0f, 0.47f, 0.62f, 1};
inline constexpr eng::Color kGrey{0.62f, 0.62f, 0.66f, 1};
inline constexpr eng::Color kToast{0.16f, 0.12f, 0.20f, 0.86f};
}  // namespace colors

// Where a rectangle sits in its parent: anchors, pivot, anchored position and size delta.
struct Place {
    eng::Vec2 pos{0, 0};
    eng::Vec2 size{100, 100};
    eng::Vec2 anchorMin{0.5f, 0.5f};
    eng::Vec2 anchorMax{0.5f, 0.5f};
    eng::Vec2 pivot{0.5f, 0.5f};
};
// Centred on the parent's centre, offset by pos.
inline Place At(eng::Vec2 pos, eng::Vec2 size) { return Place{.pos = pos, .size = size}; }
// Covers the parent, inset by the offsets (lower-left, upper-right, as RectTransform offsets).
inline Place Stretch(eng::Vec2 offsetMin = {0, 0}, eng::Vec2 offsetMax = {0, 0}) {
    return Place{
        .pos = (offsetMin + offsetMax) * 0.5f, .size = offsetMax - offsetMin, .anchorMin = {0, 0}, .anchorMax = {1, 1}};
}

struct ImageStyle {
    std::string sprite{};                  // name in the atlas; empty: a plain rectangle
    eng::Color color = colors::kWhite;     // tint of the sprite, or the plain colour
    eng::Color fallback = colors::kWhite;  // the plain colour when the sprite is missing
    bool raycastTarget = false;
    bool preserveAspect = false;
    std::string atlas = "Common";
};

struct TextStyle {
    int size = 44;
    eng::Color color = colors::kInk;
    eng::TextAnchor align = eng::TextAnchor::MiddleCenter;
    bool bold = false;
    int outline = 0;
    eng::Color outlineColor{0, 0, 0, 0.6f};
    bool wrap = true;
    // Above 0: one line that shrinks down to this size rather than leave its box (size is the largest).
    int fitMin = 0;
};

struct ButtonStyle {
    std::string sprite = "Btn_Green";  // with "<sprite>_Pressed" as its pressed look when the atlas has it
    eng::Color fallback = colors::kGreen;
    std::string label{};  // text of a "Text" child; empty: none
    int labelSize = 52;
    std::string icon{};  // an "img_Icon" child from the atlas; empty: none
    eng::Vec2 iconSize{96, 96};
};

// The sprite of an atlas ("Atlas/<atlas>"), or null.
std::shared_ptr<eng::Sprite> FindSprite(std::string_view atlas, std::string_view name);

// A bare rectangle (a group of parts).
eng::RectTransform* Rect(eng::Node* parent, std::string name, const Place& place);
eng::Node* Panel(eng::Node* parent, std::string name, const Place& place = Stretch());
// A window's root: covers its parent, has its own canvas (override sorting) and raycaster.
eng::Node* WindowRoot(eng::Node* parent, std::string name);
eng::Image* Image(eng::Node* parent, std::string name, const Place& place, const ImageStyle& style = {});
eng::Text* Text(eng::Node* parent, std::string name, const Place& place, std::string text, const TextStyle& style = {});
// A rounded card with a drop shadow (the node returned holds the card's content).
eng::Node* Card(eng::Node* parent, std::string name, const Place& place);
// A title ribbon across the top edge of a card, with a "txt_Title" text.
eng::Text* Ribbon(eng::Node* card, std::string title, std::string sprite = "Panel_Ribbon", bool localized = true);
// A button of class B (eng::Button or a subclass) with its image, optional label and icon.
eng::Button* Button(eng::Node* parent, std::string name, const Place& place, const ButtonStyle& style = {});
template <class B>
B* ButtonOf(eng::Node* parent, std::string name, const Place& place, const ButtonStyle& style = {});

// The parts a button needs beside its component (image with the pressed look, label, icon).
eng::Image* DressButton(eng::Node* node, eng::Selectable* button, const ButtonStyle& style);

template <class B>
B* ButtonOf(eng::Node* parent, std::string name, const Place& place, const ButtonStyle& style) {
    eng::RectTransform* rect = Rect(parent, std::move(name), place);
    eng::Node* node = rect->GetNode();
    auto* button = node->AddComponent<B>();
    DressButton(node, button, style);
    return button;
}

}  // namespace ui
