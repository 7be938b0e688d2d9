/*
 * Builds three popups, the new skin tip, the skin list and the reward video tip, and registers
 * their builders by resource path. Each builder makes a window root, puts the window's component
 * on it, and then adds a frame holding a card with a ribbon, content and buttons. Creation order
 * sets the layering, so see-through background buttons come before the frame and selection rims
 * before the tiles they surround. The skin list also builds one hidden cell that serves as the
 * template for its entries.
 */
#include "home/templates/SkinTipTemplates.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "home/Panel_NewSkinTip.h"
#include "home/Panel_NoADTip.h"
#include "home/Panel_SkinMultipleChoose.h"
#include "home/SkinLoader_ShopButton.h"
#include "play/BubbleAnimation.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/LocalizationText.h"
#include "ui/TK_BtnScale.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

using namespace ui;

// Lets localized text shrink no further than 24 unless the caller gives another floor.
eng::Text* Localized(eng::Text* text, int minSize = 24) { return ui::LocalizedLabel(text, minSize); }

constexpr eng::Color kShine{1.0f, 0.86f, 0.40f, 0.6f};
// Used at partial alpha, so a locked skin stays recognisable under the shade.
constexpr eng::Color kLockShade{0.20f, 0.16f, 0.30f, 0.55f};

// Puts the cross flush into the card's top right corner: the centre is 60 in from both edges and
// the button is 120 wide. For a card of 860 by 980 that is (370, 430). The name is a parameter
// because one popup spells it differently.
void CloseCross(eng::Node* card, eng::Vec2 cardSize, const char* name = "btn_Close") {
    ScaleButton(card, name, At({cardSize.x / 2 - 60, cardSize.y / 2 - 60}, {120, 120}),
                {.sprite = "Btn_Close", .fallback = colors::kRed});
}

// A full-screen see-through button under the card: a tap beside the card closes the popup.
void BackgroundButton(eng::Node* root, const char* name) {
    // The alpha of 0.01 keeps the button practically invisible while its image still covers the
    // screen. The image is used without a check, so Button must have put one on the node.
    Button(root, name, Stretch(), {.sprite = ""})->GetNode()->GetComponent<eng::Image>()->SetColor({0, 0, 0, 0.01f});
}

// The new pack's picture floating on a glow, Equip to wear it, OK to close.
eng::Node* BuildNewSkinTip(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_NewSkinTip::kName);
    root->AddComponent<Panel_NewSkinTip>();
    // Has to come before the frame: created after it, the button would lie over the card and take
    // the taps meant for Equip and OK.
    BackgroundButton(root, "btn_CloseBg");
    eng::Node* frame = Panel(root, "Panel", At({0, 60}, {860, 980}));
    frame->AddComponent<eng::CanvasGroup>();
    const eng::Vec2 size{860, 980};
    eng::Node* card = Card(frame, "trans_Card", At({0, 0}, size));
    Ribbon(card, "New skin!");
    CloseCross(card, size);
    // The glow and the picture are both children of this panel, so the bubble animation on it
    // moves them as one.
    eng::Node* show = Panel(card, "trans_Show", At({0, 110}, {460, 460}));
    show->AddComponent<BubbleAnimation>()->scale = 12;
    // At 560 the glow is larger than the 420 picture and shows 70 beyond it on each side. Without
    // its sprite it is fully transparent, not a coloured square.
    Image(show, "img_Glow", At({0, 0}, {560, 560}), {.sprite = "Glow", .color = kShine, .fallback = {0, 0, 0, 0}});
    eng::Image* picture = Image(show, "img_NewSkin", At({0, 0}, {420, 420}), {.atlas = "Skin_Plumora_All"});
    auto* fit = picture->GetNode()->AddComponent<GImage_SizeAdaptive>();
    fit->scale = 1;
    Localized(Text(card, "txt_Tip", At({0, -190}, {740, 100}), "A new look for your pieces!",
                   {.size = 42, .color = colors::kInk}));
    // Equip and OK are 340 wide with centres at -190 and 190, which leaves 40 between them.
    ButtonOf<TK_BtnScale>(card, "btn_Equip", At({-190, -350}, {340, 150}),
                          {.sprite = "Btn_Green", .fallback = colors::kGreen, .label = "Equip"});
    ButtonOf<TK_BtnScale>(card, "btn_Ok", At({190, -350}, {340, 150}),
                          {.sprite = "Btn_Blue", .fallback = colors::kBlue, .label = "OK"});
    return root;
}

// One skin: its picture over a soft tile with the chosen ring, a lock shade with a padlock, and a badge.
eng::Node* ShopButtonCell(eng::Node* parent) {
    // The layers go from back to front: the choose control with rim, tile and picture, then the
    // lock shade, then the badge. The shade and the badge are siblings of the choose control, so
    // they can be switched without touching the selection.
    eng::Node* root = Rect(parent, "template_SkinLoader_Shop", At({0, 0}, {240, 240}))->GetNode();
    eng::Node* choose = Rect(root, "gRadioButton", Stretch())->GetNode();
    // The rim is larger than the tile by 10 on each side and lies behind it, so selecting a skin
    // frames the picture without hiding it.
    eng::Node* select = Image(choose, "img_Select", Stretch({-10, -10}, {10, 10}),
                              {.sprite = "White_Rounded", .color = colors::kYellow, .fallback = colors::kYellow})
                            ->GetNode();
    Image(choose, "img_Back", Stretch(),
          {.sprite = "Panel_Inner", .color = colors::kWhite, .fallback = colors::kCream, .raycastTarget = true});
    eng::Image* picture = Image(choose, "img_Show", At({0, 0}, {200, 200}), {.atlas = "Skin_Plumora_All"});
    picture->GetNode()->AddComponent<GImage_SizeAdaptive>()->scale = 1;
    choose->AddComponent<GRadioButton>()->clickTrans = eng::Handle<eng::Node>(select);
    Panel(root, "obj_UnLock", Stretch());
    eng::Node* lock =
        Image(root, "obj_Lock", Stretch(), {.sprite = "White_Rounded", .color = kLockShade, .fallback = kLockShade})
            ->GetNode();
    Image(lock, "img_Lock", At({0, 0}, {96, 96}), {.sprite = "Icon_Lock", .fallback = colors::kWhite});
    // Fills the whole shade, so while the lock is shown a tap anywhere on the cell reaches this
    // button and not the choose control underneath.
    Button(lock, "btn_Unlock", Stretch(), {.sprite = ""})
        ->GetNode()
        ->GetComponent<eng::Image>()
        ->SetColor({0, 0, 0, 0.01f});
    Text(lock, "txt_Need", At({0, -80}, {220, 60}), "", {.size = 34, .color = colors::kWhite, .bold = true});
    // Created after the lock, so it stays bright over the shade. At (100, 100) with a size of 48
    // it reaches 124, just past the cell's edge at 120.
    eng::Node* badge = Image(root, "redPoint", At({100, 100}, {48, 48}),
                             {.sprite = "Circle", .color = colors::kRed, .fallback = colors::kRed})
                           ->GetNode();
    Text(badge, "txt_Count", Stretch(), "!",
         {.size = 32, .color = colors::kWhite, .bold = true, .outline = 2, .wrap = false});
    root->AddComponent<SkinLoader_ShopButton>();
    return root;
}

// A card with a grid of skin buttons and a back button.
eng::Node* BuildSkinMultipleChoose(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_SkinMultipleChoose::kName);
    root->AddComponent<Panel_SkinMultipleChoose>();
    BackgroundButton(root, "btn_GrayBack");
    const eng::Vec2 size{960, 1180};
    eng::Node* frame = Panel(root, "ani_Trans", At({0, 40}, size));
    frame->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(frame, "trans_Card", At({0, 0}, size));
    Ribbon(card, "Skins");
    // Three columns take 3 * 240 + 2 * 40 = 800 of the 860 width, and three rows take the same 800
    // of the 820 height, so nine skins fill the list.
    eng::Node* list = Rect(card, "parent_SkinLoader_Shop", At({0, 40}, {860, 820}))->GetNode();
    auto* grid = list->AddComponent<eng::GridLayoutGroup>();
    grid->SetCellSize({240, 240});
    grid->SetSpacing({40, 40});
    grid->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(eng::TextAnchor::UpperCenter);
    // The radio group sits on the list, the common parent of the cloned cells.
    list->AddComponent<GRadioButtonLoader>();
    // The template waits beside the list, hidden; the pool clones it into the list.
    ShopButtonCell(card)->SetActive(false);
    ButtonOf<TK_BtnScale>(card, "btn_Back", At({0, -480}, {360, 140}),
                          {.sprite = "Btn_Blue", .fallback = colors::kBlue, .label = "Back"});
    return root;
}

// What a rewarded video gives, with Watch and close.
eng::Node* BuildNoADTip(eng::Node* parent) {
    // Unlike the other two popups, this one has no see-through button behind the card and no
    // CanvasGroup on its frame.
    eng::Node* root = WindowRoot(parent, Panel_NoADTip::kName);
    root->AddComponent<Panel_NoADTip>();
    const eng::Vec2 size{820, 720};
    eng::Node* frame = Panel(root, "tra_animation", At({0, 60}, size));
    eng::Node* card = Card(frame, "trans_Card", At({0, 0}, size));
    Ribbon(card, "Free reward");
    // The lower-case name is this window's own; the new skin tip uses the helper's default,
    // btn_Close.
    CloseCross(card, size, "btn_close");
    Image(card, "img_Video", At({0, 90}, {200, 200}), {.sprite = "Icon_Video", .color = colors::kBlue});
    Localized(Text(card, "txt_Tip", At({0, -70}, {700, 110}), "Watch a short video for a reward",
                   {.size = 40, .color = colors::kInk}));
    ButtonOf<TK_BtnScale>(card, "btn_watchAds", At({0, -240}, {440, 150}),
                          {.sprite = "Btn_Green", .fallback = colors::kGreen, .label = "Watch", .icon = "Icon_Video"});
    return root;
}

}  // namespace

void SkinTipTemplates::Register() {
    // The key is the window's kResPath, while its kName goes to the root node; a new popup in this
    // file needs a line here as well as a builder.
    auto& registry = eng::TemplateRegistry::Instance();
    registry.Register(Panel_NewSkinTip::kResPath, &BuildNewSkinTip);
    registry.Register(Panel_SkinMultipleChoose::kResPath, &BuildSkinMultipleChoose);
    registry.Register(Panel_NoADTip::kResPath, &BuildNoADTip);
}
