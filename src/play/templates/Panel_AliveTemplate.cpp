/*
 * Builds the revive window and registers it under its resource path. BuildTemplate lays out the
 * card from back to front, sends its longer texts through Localized and FitDown so they shrink to
 * fit, and lets the window collect its references once the tree is complete.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/Panel_Alive.h"
#include "ui/LocalizationText.h"
#include "ui/TK_BtnScale.h"
#include "ui/templates/UIBuilder.h"

namespace {

// Declared ahead because Localized calls it before its definition.
eng::Text* FitDown(eng::Text* text, int minSize);

constexpr eng::Color kRingTrack{0.93f, 0.87f, 0.80f, 1};
constexpr eng::Color kRingFill{1.0f, 0.64f, 0.16f, 1};
constexpr eng::Color kGlow{1.0f, 0.86f, 0.40f, 0.55f};
constexpr eng::Color kNumber{1.0f, 0.42f, 0.36f, 1};

// The text shows the current language's text of its key, shrunk down to minSize when a language's text is
// too long for its place.
eng::Text* Localized(eng::Text* text, int minSize) {
    // The label's present text is taken as the key, so this must run before anything else rewrites
    // the text.
    text->GetNode()->AddComponent<LocalizationText>()->SetKeyString(text->GetText());
    FitDown(text, minSize);
    return text;
}

eng::Text* FitDown(eng::Text* text, int minSize) {
    // The current font size becomes the upper limit, so text only ever shrinks: the tip goes from
    // 44 down to 30 at the least. Set the font size before calling this.
    text->SetResizeTextMaxSize(text->GetFontSize());
    text->SetResizeTextMinSize(minSize);
    text->SetResizeTextForBestFit(true);
    return text;
}

}  // namespace

// A dimmed screen (the window's mask) under a card: the title ribbon, what a revive gives, a ring that empties
// around the seconds left, a chunky green video button and a plain "No thanks" link under it.
eng::Node* Panel_Alive::BuildTemplate(eng::Node* parent) {
    using namespace ui;
    eng::Node* root = WindowRoot(parent, kName);
    auto* window = root->AddComponent<Panel_Alive>();

    eng::Node* content = Panel(root, "safearea", At({0, 40}, {900, 1040}));
    content->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(content, "trans_Card", At({0, 0}, {860, 1000}));
    FitDown(Ribbon(card, "Revive"), 36);
    Localized(Text(card, "txt_Tip", At({0, 330}, {740, 120}), "Clear the small fruits and keep playing!",
                   {.size = 44, .color = colors::kInk}),
              30);

    eng::Node* ring = Panel(card, "trans_Ring", At({0, 60}, {400, 400}));
    Image(ring, "img_Glow", At({0, 0}, {540, 540}), {.sprite = "Glow", .color = kGlow, .fallback = {0, 0, 0, 0}});
    Image(ring, "img_RingBack", At({0, 0}, {380, 380}),
          {.sprite = "Ring", .color = kRingTrack, .fallback = kRingTrack});
    eng::Image* fill = Image(ring, "img_TipFill", At({0, 0}, {380, 380}),
                             {.sprite = "Ring", .color = kRingFill, .fallback = kRingFill});
    // A radial fill starting at the top and running clockwise, so the amount filled can show the
    // time left.
    fill->SetType(eng::Image::Type::Filled);
    fill->fillMethod = eng::Image::FillMethod::Radial360;
    fill->fillOrigin = static_cast<int>(eng::Image::Origin360::Top);
    fill->fillClockwise = true;
    // The disc hides the middle of the ring: 302 inside 380 leaves a band 39 wide.
    Image(ring, "img_Disc", At({0, 0}, {302, 302}),
          {.sprite = "Circle", .color = colors::kCard, .fallback = colors::kCard});
    Text(ring, "txt_Countdown", At({0, 4}, {280, 240}), "3",
         {.size = 180, .color = kNumber, .bold = true, .outline = 5, .outlineColor = colors::kWhite, .wrap = false});

    auto* watch = ButtonOf<TK_BtnScale>(card, "watchAdBtn", At({0, -250}, {600, 180}),
                                        {.sprite = "Btn_Green", .fallback = colors::kGreen});
    Image(watch->GetNode(), "img_Icon", At({-178, 8}, {112, 112}),
          {.sprite = "Icon_Video", .fallback = colors::kWhite});
    Localized(Text(watch->GetNode(), "Text", At({52, 8}, {380, 130}), "Continue",
                   {.size = 64, .color = colors::kWhite, .bold = true, .outline = 3, .wrap = false}),
              36);

    eng::Button* decline = Button(card, "noThanksBtn", At({0, -420}, {440, 100}), {.sprite = ""});
    // Fully transparent, but the image stays so that the whole 440 by 100 area takes the press.
    if (auto* hit = decline->GetNode()->GetComponent<eng::Image>()) hit->SetColor({1, 1, 1, 0});
    eng::Text* link = Localized(
        Text(decline->GetNode(), "Text", Stretch(), "No thanks", {.size = 46, .color = colors::kGrey, .wrap = false}),
        30);
    // With the button's image invisible, press feedback has to show on the text.
    decline->SetTargetGraphic(link);

    // Must come last, since references to nodes not yet built could not be found.
    window->FindReferences();
    return root;
}

void Panel_Alive::RegisterTemplate() { eng::TemplateRegistry::RegisterTemplate(kResPath, &BuildTemplate); }
