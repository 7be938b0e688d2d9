/*
 * Builds the node trees of the reward, stamina, star, check-in and month-card windows in code,
 * together with the balance counters, the portrait and the flying icons. A window builder makes a
 * root under the given parent, adds the window's component, lays out the parts with the shared
 * helpers and returns the root. Some windows get handles to their parts straight away; in others
 * the node names and the hierarchy are what identifies the parts, so renaming a node is a change
 * of behaviour. The registration function at the end ties the builders to resource paths and has
 * to run before one of those paths is asked for.
 */
#include "player/templates/EconomyTemplates.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/scene/TemplateRegistry.h"
#include "player/AvatarLoader.h"
#include "player/DailyCheckInGetBtnCtr.h"
#include "player/DailyCheckinLoader.h"
#include "player/DailyCheckinLoader_MulSprite.h"
#include "player/GetRewardsLoader.h"
#include "player/GoldShower.h"
#include "player/Item_Img_Gold.h"
#include "player/Item_Img_Token.h"
#include "player/Mul_ItemLoader.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_DailyReward.h"
#include "player/Panel_GetRewards.h"
#include "player/Panel_GetRewards_Box.h"
#include "player/Panel_GetRewards_Lit.h"
#include "player/Panel_MonthCardUnlock.h"
#include "player/Panel_StaminBuy.h"
#include "player/Panel_StaminLose.h"
#include "player/Panel_StarNotEnough.h"
#include "player/Part_MonthCard.h"
#include "player/StaminaShower.h"
#include "player/StarShower.h"
#include "player/VipUnlockItemLoader.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/LocalizationMgr.h"
#include "ui/templates/UIWidgets.h"

namespace ui {

namespace {

// Base of the three counters. The root draws nothing itself and is where the caller adds its
// component. The dark backing starts 40 units in from the left edge, so the icon placed at that
// edge overhangs it.
eng::Node* Pill(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* root = Rect(parent, std::move(name), place)->GetNode();
    Image(root, "img_Bg", Stretch({40, 0}, {0, 0}), {.sprite = "White_Rounded", .color = {0.2f, 0.13f, 0.25f, 0.55f}});
    return root;
}

// Between the icon and the "+" button; long amounts and timers shrink rather than run under either.
eng::Text* Number(eng::Node* pill, int size = 50) {
    // With centred pivots the icon covers -5 to 105 from the left edge and the plus button covers
    // 78 to 2 from the right edge. The insets of 106 and 80 therefore leave the text just clear of
    // both; moving or resizing either one means changing the insets too.
    return Text(pill, "txt_Num", Stretch({106, 6}, {-80, -6}), "0",
                {.size = size, .color = colors::kWhite, .bold = true, .outline = 3, .fitMin = 26});
}

// Anchored to the middle of the right edge, so it keeps its place whatever the width of the pill.
eng::Button* Plus(eng::Node* pill, std::string name) {
    return Button(pill, std::move(name),
                  Place{.pos = {-40, 0}, .size = {76, 76}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}},
                  {.sprite = "BtnRound_Green", .label = "+", .labelSize = 40});
}

// Anchored to the middle of the left edge. It returns the node rather than the image because the
// gold and stamina counters store the node, while the star counter takes the Image component from
// it.
eng::Node* Icon(eng::Node* pill, std::string name, const char* sprite) {
    return Image(pill, std::move(name),
                 Place{.pos = {50, 0}, .size = {110, 110}, .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}},
                 {.sprite = sprite, .fallback = colors::kYellow, .atlas = "Item"})
        ->GetNode();
}

}  // namespace

// Builds the pill first and puts the component on its root, then fills the component's handles
// from the helpers, so the counter is fully wired when it is returned.
GoldShower* GoldCounter(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* pill = Pill(parent, std::move(name), place);
    auto* c = pill->AddComponent<GoldShower>();
    c->trans_Gold = eng::Handle<eng::Node>(Icon(pill, "trans_Gold", "Item_Img_Gold"));
    c->txt_GoldNum = eng::Handle<eng::Text>(Number(pill));
    c->btn_GoldShop = eng::Handle<eng::Button>(Plus(pill, "btn_GoldShop"));
    return c;
}

// Has no plus button, and bgBtn is not set here. StarImg is both the icon on show and what the
// flying stars are copied from, so its size and sprite matter to the flight as well.
StarShower* StarCounter(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* pill = Pill(parent, std::move(name), place);
    auto* c = pill->AddComponent<StarShower>();
    c->StarImg = eng::Handle<eng::Image>(Icon(pill, "StarImg", "Item_Img_Star")->GetComponent<eng::Image>());
    c->txt_StarNum = eng::Handle<eng::Text>(Number(pill));
    return c;
}

// The heart carries the count as its child, so the two move and hide together. That leaves the
// pill's usual number slot free for the recover time.
StaminaShower* StaminaCounter(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* pill = Pill(parent, std::move(name), place);
    auto* c = pill->AddComponent<StaminaShower>();
    eng::Node* heart = Icon(pill, "bg_Heart", "Item_Img_Stamina");
    c->bg_Heart = eng::Handle<eng::Node>(heart);
    // On the heart's place, clear of the timer beside it.
    eng::Node* infinite = Image(pill, "infiniteImg",
                                Place{.pos = {50, 0}, .size = {90, 90}, .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}},
                                {.sprite = "Item_Img_Stamina_Infinite", .atlas = "Item"})
                              ->GetNode();
    // Starts hidden because it shares its centre, 50 units from the left edge, with the heart;
    // showing both would stack them.
    infinite->SetActive(false);
    c->infiniteImg = eng::Handle<eng::Node>(infinite);
    c->txt_Stamina = eng::Handle<eng::Text>(
        Text(heart, "txt_Stamina", Stretch(), "5", {.size = 44, .color = colors::kWhite, .bold = true, .outline = 3}));
    // The node is still called txt_Num, as in the other counters; just the handle is named for the
    // time. It starts at size 40 instead of the default 50 and can shrink to 26.
    c->txt_RecoverTime = eng::Handle<eng::Text>(Number(pill, 40));
    c->btn_Buy = eng::Handle<eng::Button>(Plus(pill, "btn_Buy"));
    return c;
}

// Layers a background, the avatar picture and a frame, sized as fractions of place.size: a place
// of 200 x 200 gives a background of 172, a picture of 160 and a frame of 200. The sizes come from
// the place and not from the laid-out rect, so the place has to carry a real size and not just
// stretch anchors.
AvatarLoader* Portrait(eng::Node* parent, std::string name, const Place& place, bool custom) {
    eng::RectTransform* rect = Rect(parent, std::move(name), place);
    eng::Node* node = rect->GetNode();
    const eng::Vec2 size = place.size;
    Image(node, "img_BG", At({0, 0}, size * 0.86f),
          {.sprite = "avatar_bg_blue_sky", .fallback = colors::kBlue, .atlas = "Avatar"});
    eng::Node* face = Panel(node, "img_AvatarSlot", At({0, 0}, size * 0.8f));
    eng::Image* img = Image(face, "img_Avatar", At({0, 0}, size * 0.8f),
                            {.sprite = "avatar_cat", .fallback = colors::kYellow, .atlas = "Avatar"});
    auto* fit = img->GetNode()->AddComponent<GImage_SizeAdaptive>();
    fit->scale = 1;
    // The frame covers the whole portrait, so its fallback colour is fully clear; a solid one
    // would hide the picture if the sprite could not be found.
    Image(node, "imgFrame", At({0, 0}, size), {.sprite = "frame_basic", .fallback = {0, 0, 0, 0}, .atlas = "Avatar"});
    auto* loader = node->AddComponent<AvatarLoader>();
    loader->isCustom = custom;
    return loader;
}

}  // namespace ui

namespace {

using ui::At;
using ui::Place;
using ui::Stretch;

// Lays out the reward list window: ribbon, title line, a row for the rewards, a pattern cell for
// them, a note and the two buttons. The handles the window works with are filled in along the way.
eng::Node* BuildGetRewards(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_GetRewards::kName);
    auto* w = root->AddComponent<Panel_GetRewards>();
    eng::Node* safe = ui::Panel(root, "safeArea");
    // A CanvasGroup on the node that holds the card lets the whole content fade as one.
    safe->AddComponent<eng::CanvasGroup>();
    w->safeArea = eng::Handle<eng::Node>(safe);
    eng::Node* card = ui::Card(safe, "trans_Card", At({0, 0}, {900, 760}));
    ui::Ribbon(card, "Rewards");
    // The caller's title is a line under the ribbon, hidden when none is given.
    w->title = eng::Handle<eng::Text>(
        ui::Text(card, "title", At({0, 235}, {800, 70}), "", {.size = 48, .color = ui::colors::kInk, .bold = true}));
    eng::Node* list = ui::Panel(card, "parent_GetRewardsLoader", At({0, 60}, {820, 260}));
    auto* row = list->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(30);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    w->parent_GetRewardsLoader = eng::Handle<eng::Node>(list);
    // The pattern cell is a child of the card and not of the row, so it takes no slot in the
    // layout.
    eng::Node* cell = ui::Image(card, "template_GetRewardsLoader", At({0, 60}, {220, 240}),
                                {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
                          ->GetNode();
    auto* loader = cell->AddComponent<GetRewardsLoader>();
    eng::Node* cover = ui::Image(cell, "img_Cover", At({0, 30}, {150, 150}), {.preserveAspect = true})->GetNode();
    auto* fit = cover->AddComponent<GImage_SizeAdaptive>();
    // The fitting component is pointed at the Image on its own node. The loader then keeps the
    // fitting component, not the image, so that a new picture can be fitted when it is set.
    fit->image = eng::Handle<eng::Image>(cover->GetComponent<eng::Image>());
    loader->img_Cover = eng::Handle<GImage_SizeAdaptive>(fit);
    loader->txt_Num =
        eng::Handle<eng::Text>(ui::Text(cell, "txt_Num", At({0, -82}, {210, 64}), "", {.size = 46, .bold = true}));
    loader->isNeedX = true;
    // Hidden because it is a pattern without a picture or number of its own. The handle stored
    // next still reaches it while it is inactive.
    cell->SetActive(false);
    w->template_GetRewardsLoader = eng::Handle<GetRewardsLoader>(loader);
    eng::Node* note = ui::Text(card, "txt_Skin2Gold", At({0, -130}, {800, 60}),
                               LocalizationMgr::GetString("Owned skins were turned into coins"), {.size = 34})
                          ->GetNode();
    // Starts hidden, since it applies just when an owned skin was turned into coins.
    note->SetActive(false);
    w->txt_Skin2Gold = eng::Handle<eng::Node>(note);
    auto* ok = ui::Button(card, "btn_OK", At({0, -270}, {380, 150}), {.label = "OK"});
    w->btn_OK = eng::Handle<eng::Button>(ok);
    // The label is made inside ui::Button, which returns the button, so the text has to be looked
    // up among the button's children.
    w->txt_OK = eng::Handle<eng::Text>(ok->GetNode()->GetComponentInChildren<eng::Text>(true));
    // Anchored to the card's top right corner with its centre 20 units in from both edges. At 100
    // units wide it reaches 70 units into the card and sticks out by 30.
    w->btn_Close = eng::Handle<eng::Button>(ui::Button(
        card, "btn_Close", Place{.pos = {-20, -20}, .size = {100, 100}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
        {.sprite = "Btn_Close", .fallback = ui::colors::kRed}));
    return root;
}

// One palette for the closed and the open chest, so that both pictures read as the same box.
constexpr eng::Color kChestWood{0.80f, 0.45f, 0.20f, 1};
constexpr eng::Color kChestLid{0.92f, 0.58f, 0.25f, 1};
constexpr eng::Color kChestDark{0.45f, 0.22f, 0.10f, 1};
constexpr eng::Color kChestBand{1.0f, 0.78f, 0.22f, 1};

// Wood with a darker base, framed by gold bands.
void ChestBody(eng::Node* box) {
    eng::Node* body =
        ui::Image(box, "img_Body", At({0, -50}, {380, 240}), {.sprite = "White_Rounded", .color = kChestWood})
            ->GetNode();
    // The body is 240 high, from -120 to 120 around its centre. A base 50 high centred at -95
    // covers -120 to -70, flush with the bottom edge.
    ui::Image(body, "img_Base", At({0, -95}, {380, 50}), {.sprite = "White_Rounded", .color = kChestDark});
    ui::Image(body, "img_BandLeft", At({-120, 0}, {44, 240}), {.sprite = "White_Rounded", .color = kChestBand});
    ui::Image(body, "img_BandRight", At({120, 0}, {44, 240}), {.sprite = "White_Rounded", .color = kChestBand});
}

// The lid is 420 wide against 380 for the body, so it overhangs by 20 on both sides. Its bands are
// children of the lid and take its height, which lets the caller tilt the lid or make it thinner
// without touching them.
eng::Node* ChestLid(eng::Node* box, eng::Vec2 pos, float height) {
    eng::Node* lid =
        ui::Image(box, "img_Lid", At(pos, {420, height}), {.sprite = "White_Rounded", .color = kChestLid})->GetNode();
    ui::Image(lid, "img_BandLeft", At({-130, 0}, {44, height}), {.sprite = "White_Rounded", .color = kChestBand});
    ui::Image(lid, "img_BandRight", At({130, 0}, {44, height}), {.sprite = "White_Rounded", .color = kChestBand});
    return lid;
}

// The chest is built twice, closed and open, as two siblings under one box node. Opening it is a
// matter of switching which one is active, while moving or scaling the box carries both along with
// the glow.
eng::Node* BuildGetRewardsBox(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_GetRewards_Box::kName);
    auto* w = root->AddComponent<Panel_GetRewards_Box>();
    eng::Button* mask = ui::Button(root, "clickMaskBtn", Stretch(), {.sprite = ""});
    // The whole screen is the button, and the dim behind the box.
    mask->GetNode()->GetComponent<eng::Image>()->SetColor({0.10f, 0.05f, 0.16f, 0.82f});
    w->clickMaskBtn = eng::Handle<eng::Button>(mask);
    w->txt_Title =
        eng::Handle<eng::Text>(ui::Text(root, "txt_Title", At({0, 520}, {900, 140}), "",
                                        {.size = 96, .color = ui::colors::kYellow, .bold = true, .outline = 5}));
    eng::Node* box = ui::Rect(root, "trans_box", At({0, -40}, {420, 360}))->GetNode();
    w->trans_box = eng::Handle<eng::Node>(box);
    // Belongs to the box and not to either chest picture, so it stays when they are switched. At
    // 700 units it reaches well past the 420 x 360 box.
    ui::Image(box, "img_Glow", At({0, 40}, {700, 700}), {.sprite = "Glow", .color = {1, 0.9f, 0.5f, 0.8f}});
    eng::Node* closed = ui::Rect(box, "img_BoxClosed", Stretch())->GetNode();
    ChestBody(closed);
    // Centred at 95 and 110 high, the lid covers 40 to 150. The body's top is at 70, so the two
    // overlap by 30 and no gap shows between them.
    eng::Node* lid = ChestLid(closed, {0, 95}, 110);
    // Hangs from the lid: 50 below the lid's centre is 45 in the box, so the lock covers -10 to
    // 100 and lies across the seam at 40. The open chest is built without it.
    ui::Image(lid, "img_Lock", At({0, -50}, {90, 110}), {.sprite = "White_Rounded", .color = ui::colors::kYellow});
    ui::Image(lid, "img_Keyhole", At({0, -58}, {24, 44}), {.sprite = "White_Rounded", .color = kChestDark});
    eng::Node* open = ui::Rect(box, "img_BoxOpen", Stretch())->GetNode();
    // Made before the body so that the body can cover its lower part. The inside runs from 36 to
    // 96 and the body's top edge is at 70, which leaves a dark strip of 26 units showing as the
    // opening.
    ui::Image(open, "img_Inside", At({0, 66}, {350, 60}), {.sprite = "White_Rounded", .color = kChestDark});
    ChestBody(open);
    // Thinner than the closed lid, shifted left and up, and turned by 12 degrees, so it looks
    // thrown back above the opening.
    ChestLid(open, {-40, 175}, 90)->SetLocalRotationZ(12);
    // The closed chest is the starting state, so the open one is switched off once it is complete.
    open->SetActive(false);
    w->img_BoxClosed = eng::Handle<eng::Node>(closed);
    w->img_BoxOpen = eng::Handle<eng::Node>(open);
    // This and trans_Close are empty markers. They draw nothing and just give the window two
    // positions, the centre of the root and 900 units below it.
    w->trans_Open = eng::Handle<eng::Node>(ui::Rect(root, "trans_Open", At({0, 0}, {10, 10}))->GetNode());
    w->trans_Close = eng::Handle<eng::Node>(ui::Rect(root, "trans_Close", At({0, -900}, {10, 10}))->GetNode());
    eng::Node* items = ui::Rect(root, "parent_GetRewards_BoxItem", At({0, 300}, {10, 10}))->GetNode();
    w->parent_GetRewards_BoxItem = eng::Handle<eng::Node>(items);
    // This pattern does sit under the parent of the items. That parent has no layout group, so the
    // pattern pushes nothing aside.
    eng::Node* cell = ui::Rect(items, "template_GetRewards_BoxItem", At({0, 0}, {200, 200}))->GetNode();
    auto* item = cell->AddComponent<GetRewards_BoxItem>();
    ui::Image(cell, "img_Halo", At({0, 0}, {260, 260}), {.sprite = "Glow", .color = {1, 1, 0.8f, 0.9f}});
    eng::Node* pic = ui::Image(cell, "rewardImg", At({0, 0}, {170, 170}), {.preserveAspect = true})->GetNode();
    auto* fit = pic->AddComponent<GImage_SizeAdaptive>();
    fit->image = eng::Handle<eng::Image>(pic->GetComponent<eng::Image>());
    item->rewardImg = eng::Handle<GImage_SizeAdaptive>(fit);
    // The count badge spans 5 to 115 across and -102 to -38 down, so it lies over the lower right
    // corner of the picture, which ends at 85 and -85. The number is its child, so hiding the
    // badge hides both.
    eng::Node* tag = ui::Image(cell, "rewardCountImg", At({60, -70}, {110, 64}),
                               {.sprite = "White_Rounded", .color = ui::colors::kPink})
                         ->GetNode();
    item->rewardCountImg = eng::Handle<eng::Node>(tag);
    item->rewardCountTxt = eng::Handle<eng::Text>(
        ui::Text(tag, "rewardCountTxt", Stretch(), "", {.size = 42, .color = ui::colors::kWhite, .bold = true}));
    // Hidden as a pattern, after its picture, badge and text have been wired.
    cell->SetActive(false);
    w->template_GetRewards_BoxItem = eng::Handle<GetRewards_BoxItem>(item);
    eng::Text* tip = ui::Text(root, "txt_TipContinue", At({0, -520}, {900, 80}),
                              LocalizationMgr::GetString("Tap to continue"), {.size = 46, .color = ui::colors::kWhite});
    w->txt_TipContinue = eng::Handle<eng::Text>(tip);
    return root;
}

// One reward strip of the small popup: a panel that centres its children in a row. It is returned
// hidden, so a strip without rewards does not show an empty panel.
eng::Node* LitGroup(eng::Node* parent, const char* name, eng::Vec2 pos) {
    eng::Node* g =
        ui::Image(parent, name, At(pos, {420, 150}), {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
            ->GetNode();
    auto* row = g->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    g->SetActive(false);
    return g;
}

// Builds the small reward popup with six strips to choose from: left, centre and right above the
// origin point, and the same three below it.
eng::Node* BuildGetRewardsLit(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_GetRewards_Lit::kName);
    auto* w = root->AddComponent<Panel_GetRewards_Lit>();
    eng::Button* mask = ui::Button(root, "btn_Mask", Stretch(), {.sprite = ""});
    // With an alpha of 0.01 the full-screen button is practically invisible, so the screen behind
    // this popup is not dimmed by it.
    mask->GetNode()->GetComponent<eng::Image>()->SetColor({0, 0, 0, 0.01f});
    w->btn_Mask = eng::Handle<eng::Button>(mask);
    // The six strips hang from this one small node. Moving it places the popup, and its
    // CanvasGroup fades whichever strip is on show.
    eng::Node* origin = ui::Rect(root, "origionTrans", At({0, 0}, {10, 10}))->GetNode();
    origin->AddComponent<eng::CanvasGroup>();
    w->origionTrans = eng::Handle<eng::Node>(origin);
    w->group_Left = eng::Handle<eng::Node>(LitGroup(origin, "group_Left", {-230, 90}));
    w->group_Center = eng::Handle<eng::Node>(LitGroup(origin, "group_Center", {0, 100}));
    w->group_Right = eng::Handle<eng::Node>(LitGroup(origin, "group_Right", {230, 90}));
    // The FlipVer strips mirror the first three around the origin: 90 becomes -90 and 100 becomes
    // -100, while the horizontal offsets stay the same.
    w->group_Left_FlipVer = eng::Handle<eng::Node>(LitGroup(origin, "group_Left_FlipVer", {-230, -90}));
    w->group_Center_FlipVer = eng::Handle<eng::Node>(LitGroup(origin, "group_Center_FlipVer", {0, -100}));
    w->group_Right_FlipVer = eng::Handle<eng::Node>(LitGroup(origin, "group_Right_FlipVer", {230, -90}));
    eng::Node* pre = ui::Rect(root, "group_Pre", At({0, 0}, {10, 10}))->GetNode();
    // The pattern cell below is hidden through this parent and stays active itself, so a copy
    // placed under a shown strip needs no switching on. The patterns in the two larger reward
    // windows are inactive themselves.
    pre->SetActive(false);
    w->group_Pre = eng::Handle<eng::Node>(pre);
    eng::Node* cell = ui::Rect(pre, "loader", At({0, 0}, {120, 130}))->GetNode();
    auto* lit = cell->AddComponent<GetRewards_Lit_Loader>();
    eng::Node* pic = ui::Image(cell, "img", At({0, 15}, {90, 90}), {.preserveAspect = true})->GetNode();
    auto* fit = pic->AddComponent<GImage_SizeAdaptive>();
    fit->image = eng::Handle<eng::Image>(pic->GetComponent<eng::Image>());
    lit->img = eng::Handle<GImage_SizeAdaptive>(fit);
    lit->txt_Num =
        eng::Handle<eng::Text>(ui::Text(cell, "txt_Num", At({0, -48}, {120, 40}), "", {.size = 32, .bold = true}));
    w->loader = eng::Handle<GetRewards_Lit_Loader>(lit);
    return root;
}

// A card that pops on show, with the title ribbon and a close cross in its corner.
struct PopupCard {
    // The outer panel with the CanvasGroup. Scaling, moving or fading it takes the card, ribbon
    // and close cross along.
    eng::Node* animation;
    // Stretched to fill the animation panel; the window's own parts are added here.
    eng::Node* card;
    // The ribbon's text, for windows that keep a handle to their title.
    eng::Text* title;
};

// Shared frame of the two stamina windows and the star window. With fixedTitle the title is passed
// on as written; without it the title is first looked up with GetString. The flag is also handed
// to the ribbon.
PopupCard Popup(eng::Node* root, eng::Vec2 size, const std::string& title, const char* closeName,
                bool fixedTitle = true) {
    eng::Node* animation = ui::Panel(root, "tra_animation", At({0, 40}, size));
    animation->AddComponent<eng::CanvasGroup>();
    eng::Node* card = ui::Card(animation, "trans_Card", Stretch());
    eng::Text* ribbon =
        ui::Ribbon(card, fixedTitle ? title : LocalizationMgr::GetString(title), "Panel_Ribbon", fixedTitle);
    // The button is not returned, so a caller finds it under the card by closeName. The name
    // differs between windows, which is why it is a parameter.
    ui::Button(card, closeName, Place{.pos = {-20, -20}, .size = {100, 100}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
               {.sprite = "Btn_Close", .fallback = ui::colors::kRed});
    return {animation, card, ribbon};
}

// A big picture of the item in a soft glow.
void Hero(eng::Node* card, eng::Vec2 pos, const char* sprite) {
    // The glow is 460 wide behind a picture of 260, so 100 units of it show on all four sides. Its
    // fallback is fully clear, while the picture falls back to pink, so a missing item sprite
    // stays noticeable and a missing glow does not.
    ui::Image(card, "img_Glow", At(pos, {460, 460}),
              {.sprite = "Glow", .color = {1, 0.85f, 0.45f, 0.75f}, .fallback = {0, 0, 0, 0}});
    ui::Image(card, "img_Item", At(pos, {260, 260}),
              {.sprite = sprite, .fallback = ui::colors::kPink, .preserveAspect = true, .atlas = "Item"});
}

// The key is turned into text once, while the tree is being built. Pass the key itself, not text
// that has already been looked up.
eng::Text* Label(eng::Node* parent, const char* name, eng::Vec2 pos, eng::Vec2 size, const std::string& key,
                 int fontSize, eng::Color color = ui::colors::kInk) {
    return ui::Text(parent, name, At(pos, size), LocalizationMgr::GetString(key), {.size = fontSize, .color = color});
}

// Button label; an "img_Icon" child sits left of it when given.
eng::Text* ButtonLabel(eng::Button* button, const std::string& text, const char* icon) {
    eng::Node* node = button->GetNode();
    if (icon) ui::Image(node, "img_Icon", At({-120, 8}, {96, 96}), {.sprite = icon, .fallback = ui::colors::kWhite});
    // With an icon the text box is centred at 50 and 260 wide, covering -80 to 180, beside the
    // icon's -168 to -72. Without one it is centred and 400 wide. Wrapping is off, so a long
    // translation stays on one line and shrinks from 60, down to 36 at the least.
    return ui::Text(node, "Text", At({icon ? 50.0f : 0.0f, 8}, {icon ? 260.0f : 400.0f, 110}), text,
                    {.size = 60, .color = ui::colors::kWhite, .bold = true, .outline = 3, .wrap = false, .fitMin = 36});
}

// Builds the window that offers another heart, with a countdown and two ways to get it: a video
// button and a gold button.
eng::Node* BuildStaminBuy(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_StaminBuy::kName);
    auto* w = root->AddComponent<Panel_StaminBuy>();
    PopupCard pop = Popup(root, {880, 1000}, "More hearts", "btn_Close");
    w->tra_animation = eng::Handle<eng::Node>(pop.animation);
    // The name has to be the same as the closeName given to Popup above.
    w->btn_Close = eng::Handle<eng::Button>(pop.card->FindChild("btn_Close")->GetComponent<eng::Button>());
    Hero(pop.card, {0, 200}, "Item_Img_Stamina");
    ui::Text(pop.card, "txt_Plus", At({130, 110}, {200, 110}), "+1",
             {.size = 84, .color = ui::colors::kPink, .bold = true, .outline = 5, .outlineColor = ui::colors::kWhite});
    Label(pop.card, "txt_NextTitle", {0, -20}, {760, 60}, "Next heart in", 42);
    // Left empty, since the remaining time is not known while the tree is being built.
    w->txt_TimeRemain = eng::Handle<eng::Text>(ui::Text(pop.card, "txt_TimeRemain", At({0, -100}, {600, 100}), "",
                                                        {.size = 78, .color = ui::colors::kPink, .bold = true}));
    auto* video = ui::Button(pop.card, "btn_Adbuy", At({0, -330}, {520, 170}),
                             {.sprite = "Btn_Green", .fallback = ui::colors::kGreen});
    ButtonLabel(video, LocalizationMgr::GetString("Free"), "Icon_Video");
    w->btn_Adbuy = eng::Handle<eng::Button>(video);
    // Takes exactly the same place and size as the video button, so the two are alternatives and
    // should not be active together.
    auto* gold = ui::Button(pop.card, "btn_Goldbuy", At({0, -330}, {520, 170}),
                            {.sprite = "Btn_Yellow", .fallback = ui::colors::kYellow});
    // The empty string leaves room for the price next to the coin icon. The label is not kept in a
    // handle; it stays reachable as the button's child named "Text".
    ButtonLabel(gold, "", "Icon_Gold");
    // The video offer is the one on show at first.
    gold->GetNode()->SetActive(false);
    w->btn_Goldbuy = eng::Handle<eng::Button>(gold);
    return root;
}

// Builds the question asked before quitting costs a heart. The answers are quit on the left and
// cancel on the right, with the cross in the corner as a further button.
eng::Node* BuildStaminLose(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_StaminLose::kName);
    auto* w = root->AddComponent<Panel_StaminLose>();
    PopupCard pop = Popup(root, {880, 900}, "Are you sure?", "closeBtn");
    w->tra_animation = eng::Handle<eng::Node>(pop.animation);
    // Copied from tra_animation, so it has to come after that assignment. Both handles then point
    // to the popup's outer panel.
    w->_showAnimation = w->tra_animation;
    w->title = eng::Handle<eng::Text>(pop.title);
    w->closeBtn = eng::Handle<eng::Button>(pop.card->FindChild("closeBtn")->GetComponent<eng::Button>());
    Hero(pop.card, {0, 170}, "Item_Img_Stamina");
    ui::Text(pop.card, "txt_Minus", At({130, 80}, {200, 110}), "-1",
             {.size = 84, .color = ui::colors::kRed, .bold = true, .outline = 5, .outlineColor = ui::colors::kWhite});
    Label(pop.card, "txt_Tip", {0, -60}, {760, 120}, "It costs 1 heart", 46);
    auto* exit = ui::Button(pop.card, "btn_Exit", At({-200, -280}, {340, 160}),
                            {.sprite = "Btn_Red", .fallback = ui::colors::kRed});
    // The quit label is kept in a handle, so its wording can be changed later. The cancel label
    // below is not kept and stays as built.
    w->txt_ExitBtn = eng::Handle<eng::Text>(ButtonLabel(exit, LocalizationMgr::GetString("Quit"), nullptr));
    w->btn_Exit = eng::Handle<eng::Button>(exit);
    auto* stay = ui::Button(pop.card, "btn_Close2", At({200, -280}, {340, 160}),
                            {.sprite = "Btn_Blue", .fallback = ui::colors::kBlue});
    ButtonLabel(stay, LocalizationMgr::GetString("Cancel"), nullptr);
    w->btn_Close2 = eng::Handle<eng::Button>(stay);
    return root;
}

eng::Node* BuildStarNotEnough(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_StarNotEnough::kName);
    auto* w = root->AddComponent<Panel_StarNotEnough>();
    // The last argument turns fixedTitle off, so this title goes through GetString. The two
    // stamina windows leave it on and pass their titles as written.
    PopupCard pop = Popup(root, {880, 900}, "Not enough stars", "closeBtn", false);
    w->tra_animation = eng::Handle<eng::Node>(pop.animation);
    w->_showAnimation = w->tra_animation;
    w->titleTxt = eng::Handle<eng::Text>(pop.title);
    w->closeBtn = eng::Handle<eng::Button>(pop.card->FindChild("closeBtn")->GetComponent<eng::Button>());
    Hero(pop.card, {0, 170}, "Item_Img_Star");
    // Room for two lines: the tip is one line only in the shorter languages.
    Label(pop.card, "txt_Tip", {0, -60}, {760, 120}, "Merge fruits to earn stars", 46);
    auto* play = ui::Button(pop.card, "continueBtn", At({0, -280}, {480, 160}),
                            {.sprite = "Btn_Green", .fallback = ui::colors::kGreen});
    ButtonLabel(play, LocalizationMgr::GetString("Play"), "Icon_Play");
    // The label and icon are children of this button, so the one handle is enough to show, hide or
    // move the whole of it.
    w->continueBtn = eng::Handle<eng::Button>(play);
    return root;
}

// Makes one icon with the flight component given as Member. The picture keeps its proportions
// within 90 x 90, so sprites of other shapes are not distorted. The node is returned active.
template <class Member>
eng::Node* BuildFlyingIcon(eng::Node* parent, const char* name, const char* sprite) {
    eng::Node* icon =
        ui::Image(parent, name, At({0, 0}, {90, 90}),
                  {.sprite = sprite, .fallback = ui::colors::kYellow, .preserveAspect = true, .atlas = "Item"})
            ->GetNode();
    icon->AddComponent<Member>();
    return icon;
}

// A full-screen button behind a popup card that closes it; the window's own mask does the dimming.
void ClearMask(eng::Node* root, const char* name) {
    // The callers make this button before their card, so the card lies over it: a tap on the card
    // does not reach the mask, and a tap beside it does. The alpha of 0.01 keeps it from adding to
    // the dimming.
    ui::Button(root, name, Stretch(), {.sprite = ""})
        ->GetNode()
        ->GetComponent<eng::Image>()
        ->SetColor({0, 0, 0, 0.01f});
}

// A picture that fits its frame.
GImage_SizeAdaptive* FittedImage(eng::Node* parent, const char* name, const Place& place, const char* sprite,
                                 const char* atlas) {
    // The picture fits its own frame, a holder of the place's size.
    eng::Node* frame = ui::Rect(parent, std::string(name) + "_Frame", place)->GetNode();
    // The caller's name goes to the picture, while the frame gets it with "_Frame" added:
    // "img_Item" sits inside "img_Item_Frame". A lookup by the plain name therefore gives the
    // image, and moving or laying out the whole means handling its parent.
    eng::Node* n = ui::Image(frame, name, At({0, 0}, place.size),
                             {.sprite = sprite, .fallback = {0, 0, 0, 0}, .preserveAspect = true, .atlas = atlas})
                       ->GetNode();
    auto* fit = n->AddComponent<GImage_SizeAdaptive>();
    fit->image = eng::Handle<eng::Image>(n->GetComponent<eng::Image>());
    return fit;
}

// A day cell's looks: waiting (cream), today's (glowing yellow) and claimed (greyed, with a check mark).
eng::Node* DayCell(eng::Node* parent, std::string name, const Place& place) {
    // The whole cell is a button, with the three looks stacked inside it as separate backgrounds.
    // None of them is switched off here, and they cover one another, so the state shown depends on
    // which ones are active.
    auto* button =
        ui::Button(parent, std::move(name), place, {.sprite = "Panel_Inner", .fallback = ui::colors::kCream});
    eng::Node* cell = button->GetNode();
    ui::Image(cell, "bg_WaitCheck", Stretch(), {.sprite = "White_Rounded", .color = ui::colors::kCream});
    // Reaches 8 units past the cell on all sides, so today's cell looks larger than its
    // neighbours. The pale panel inside is inset by 14, which leaves a yellow border 14 wide, 6 of
    // it within the cell.
    eng::Node* today = ui::Image(cell, "bg_Checking", Stretch({-8, -8}, {8, 8}),
                                 {.sprite = "White_Rounded", .color = ui::colors::kYellow})
                           ->GetNode();
    ui::Image(today, "img_Glow", Stretch({14, 14}, {-14, -14}),
              {.sprite = "White_Rounded", .color = {1, 0.95f, 0.75f, 1}});
    ui::Image(cell, "bg_Checked", Stretch(), {.sprite = "White_Rounded", .color = {0.80f, 0.78f, 0.76f, 1}});
    return cell;
}

void DayMark(eng::Node* cell) {
    // Called after the cell's picture and text have been made, so that the mark lies over them. It
    // is built active, like the backgrounds.
    eng::Node* mark = ui::Image(cell, "img_Checked", At({0, -10}, {110, 110}),
                                {.sprite = "Circle", .color = ui::colors::kGreen, .fallback = ui::colors::kGreen})
                          ->GetNode();
    ui::Text(mark, "txt_Mark", Stretch(), "\u2713", {.size = 84, .color = ui::colors::kWhite, .bold = true});
}

eng::Text* DayTitle(eng::Node* cell, float width) {
    // Hangs from the cell's top edge: 54 high and centred 34 below the edge, it covers 7 to 61
    // units down. The width leaves 10 units free on both sides, so a cell of 215 gets a title of
    // 195.
    return ui::Text(cell, "txt_Title",
                    Place{.pos = {0, -34}, .size = {width - 20, 54}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}},
                    "", {.size = 36, .color = ui::colors::kInk, .bold = true, .wrap = false});
}

// Builds the cell of a day with a single reward. The day goes into the node name, such as
// "DailyCheckinLoader3", and is not stored in the loader here.
PanelDailCheckIn::DailyCheckinLoader* OnePictureDay(eng::Node* parent, int day, eng::Vec2 pos) {
    eng::Node* cell = DayCell(parent, "DailyCheckinLoader" + std::to_string(day), At(pos, {215, 270}));
    auto* loader = cell->AddComponent<PanelDailCheckIn::DailyCheckinLoader>();
    // titles is a list, and this cell gives it one entry. The 215 has to match the cell width
    // above, since the title is sized from it.
    loader->titles.emplace_back(DayTitle(cell, 215));
    loader->img_Item = eng::Handle<GImage_SizeAdaptive>(
        FittedImage(cell, "img_Item", At({0, -8}, {120, 120}), "Item_Img_Gold", "Item"));
    loader->txt_Item =
        eng::Handle<eng::Text>(ui::Text(cell, "txt_Item", At({0, -100}, {200, 56}), "",
                                        {.size = 40, .color = ui::colors::kInk, .bold = true, .wrap = false}));
    DayMark(cell);
    return loader;
}

// Builds the wide cell of a day with several rewards: the same backgrounds, title and check mark,
// but with a centred row of icons in place of the one picture. Its node name follows the same
// pattern as the single cells.
PanelDailCheckIn::DailyCheckinLoader_MulSprite* ManyPictureDay(eng::Node* parent, int day, eng::Vec2 pos) {
    eng::Node* cell = DayCell(parent, "DailyCheckinLoader" + std::to_string(day), At(pos, {450, 270}));
    auto* loader = cell->AddComponent<PanelDailCheckIn::DailyCheckinLoader_MulSprite>();
    loader->titles.emplace_back(DayTitle(cell, 450));
    eng::Node* group = ui::Rect(cell, "trans_Group", At({0, -25}, {430, 190}))->GetNode();
    auto* row = group->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    loader->trans_Group = eng::Handle<eng::Node>(group);
    // The pattern icon is a child of the row itself and is left active, so it takes up a slot in
    // the layout as long as it is shown.
    eng::Node* icon = ui::Rect(group, "template_Mul_ItemLoader", At({0, 0}, {130, 180}))->GetNode();
    auto* mul = icon->AddComponent<Mul_ItemLoader>();
    mul->img_Item = eng::Handle<GImage_SizeAdaptive>(
        FittedImage(icon, "img_Item", At({0, 20}, {120, 120}), "Item_Img_Gold", "Item"));
    mul->txt_Num =
        eng::Handle<eng::Text>(ui::Text(icon, "txt_Num", At({0, -65}, {130, 50}), "",
                                        {.size = 36, .color = ui::colors::kInk, .bold = true, .wrap = false}));
    loader->template_Mul_ItemLoader = eng::Handle<Mul_ItemLoader>(mul);
    DayMark(cell);
    return loader;
}

// Builds the seven-day check-in window. The window component gets no handles here; the button
// arranger and the day loaders do get theirs.
eng::Node* BuildDailyCheckIn(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_DailyCheckIn::kName);
    root->AddComponent<Panel_DailyCheckIn>();
    ClearMask(root, "btn_BaskMask");
    eng::Node* safe = ui::Panel(root, "safeArea", At({0, 20}, {1000, 1180}));
    safe->AddComponent<eng::CanvasGroup>();
    eng::Node* card = ui::Card(safe, "trans_Card", Stretch());
    ui::Ribbon(card, "Check-in");
    ui::Button(card, "btn_Back", Place{.pos = {-20, -20}, .size = {100, 100}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
               {.sprite = "Btn_Close", .fallback = ui::colors::kRed});
    eng::Node* days = ui::Rect(card, "dailyCheckinLoaderGroup", At({0, 130}, {960, 620}))->GetNode();
    // Days 1 to 4 fill the upper row at -345, -115, 115 and 345. The cells are 215 wide on a step
    // of 230, which leaves gaps of 15.
    for (int i = 0; i < 4; ++i) OnePictureDay(days, i + 1, {-345.0f + 230 * i, 150});
    // Days 5 and 6 start the lower row under days 1 and 2, hence the i + 5 in the number with the
    // same horizontal formula.
    for (int i = 0; i < 2; ++i) OnePictureDay(days, i + 5, {-345.0f + 230 * i, -150});
    // The wide cell takes the place of two: centred at 230 and 450 wide it covers 5 to 455, below
    // days 3 and 4, which cover 7.5 to 452.5.
    ManyPictureDay(days, 7, {230, -150});

    eng::Node* buttons = ui::Rect(card, "dailyCheckInGetBtnCtr", At({0, -350}, {960, 200}))->GetNode();
    // Sits on the same node that holds the buttons, so the markers and the buttons share one
    // parent and their positions can be compared directly.
    auto* arranger = buttons->AddComponent<PanelDailCheckIn::DailyCheckInGetBtnCtr>();
    // Makes an empty node that marks a position along the button row and returns a handle to it.
    auto marker = [&](const char* name, float x) {
        return eng::Handle<eng::Node>(ui::Rect(buttons, name, At({x, 0}, {10, 10}))->GetNode());
    };
    // The outer two markers match the starting places of the two buttons, -220 and 220. The centre
    // marker gives a place for a button shown alone. The spelling in the string is the same as in
    // the field; change both or neither.
    arranger->tran_Btn_GetParetn = marker("tran_Btn_GetParetn", -220);
    arranger->tran_Btn_GetDouble = marker("tran_Btn_GetDouble", 220);
    arranger->tran_Btn_Center = marker("tran_Btn_Center", 0);
    auto* get = ui::Button(buttons, "btn_Get", At({-220, 0}, {400, 160}),
                           {.sprite = "Btn_Yellow", .fallback = ui::colors::kYellow});
    ButtonLabel(get, LocalizationMgr::GetString("Claim"), nullptr);
    // The handle is to the button's Image, not to the Button, which is another component on the
    // same node.
    arranger->btn_Get = eng::Handle<eng::Image>(get->GetNode()->GetComponent<eng::Image>());
    auto* twice = ui::Button(buttons, "btn_GetDouble", At({220, 0}, {400, 160}),
                             {.sprite = "Btn_Green", .fallback = ui::colors::kGreen});
    // ButtonLabel names its text node "Text", so it is renamed to make it distinct from the second
    // label below.
    ButtonLabel(twice, "X5", "Icon_Video")->GetNode()->SetName("txt_X5");
    // Has the same place and size as the label above, so just one of the two should be active.
    // That is why it is hidden right after it is made.
    eng::Text* x4 = ui::Text(twice->GetNode(), "txt_X4", At({50, 8}, {260, 110}), "X5",
                             {.size = 60, .color = ui::colors::kWhite, .bold = true, .outline = 3});
    x4->GetNode()->SetActive(false);
    arranger->btn_GetDouble = eng::Handle<eng::Image>(twice->GetNode()->GetComponent<eng::Image>());
    // Centred and 520 wide, this plate covers -260 to 260 and overlaps both buttons, which cover
    // -420 to -20 and 20 to 420. It is meant to replace them, so it starts hidden.
    eng::Node* claimed = ui::Image(buttons, "obj_AlreadyGet", At({0, 0}, {520, 130}),
                                   {.sprite = "White_Rounded", .color = {0.80f, 0.78f, 0.76f, 1}})
                             ->GetNode();
    ui::Text(claimed, "txt_AlreadyGet", Stretch(), LocalizationMgr::GetString("Claimed today"),
             {.size = 50, .color = ui::colors::kWhite, .bold = true, .outline = 3});
    claimed->SetActive(false);
    arranger->obj_AlreadyGet = eng::Handle<eng::Node>(claimed);
    // Empty at first and made last on the card, so its text lies over the day cells and buttons.
    ui::Text(card, "txt_GoldGet", At({0, 0}, {400, 100}), "",
             {.size = 70, .color = ui::colors::kYellow, .bold = true, .outline = 5});
    return root;
}

// Builds the single gold reward window: cross, picture, amount and claim button. No handles are
// stored here, so the component has the node names and the hierarchy to go by.
eng::Node* BuildDailyReward(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_DailyReward::kName);
    root->AddComponent<Panel_DailyReward>();
    ClearMask(root, "btn_Mask");
    // The content node is spelled "saferect" here, "safeArea" in the reward list and check-in
    // windows and "safearea" in the month-card window. A lookup by name needs the spelling of its
    // own window.
    eng::Node* safe = ui::Panel(root, "saferect", At({0, 40}, {860, 900}));
    safe->AddComponent<eng::CanvasGroup>();
    eng::Node* card = ui::Card(safe, "trans_Card", Stretch());
    ui::Ribbon(card, "Daily reward");
    ui::Button(card, "btn_Close",
               Place{.pos = {-20, -20}, .size = {100, 100}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
               {.sprite = "Btn_Close", .fallback = ui::colors::kRed});
    Hero(card, {0, 120}, "Item_Img_Gold");
    // Starts at "0", not empty, so the layout shows a number even before the amount is set.
    ui::Text(card, "txt_GoldNum", At({0, -120}, {600, 110}), "0",
             {.size = 90, .color = ui::colors::kYellow, .bold = true, .outline = 5});
    ButtonLabel(
        ui::Button(card, "btn_Get", At({0, -320}, {420, 160}), {.sprite = "Btn_Green", .fallback = ui::colors::kGreen}),
        LocalizationMgr::GetString("Claim"), nullptr);
    return root;
}

// The shop page's month card: name and detail over the reward row and the claim buttons.
eng::Node* MonthCardClaims(eng::Node* parent, eng::Vec2 pos) {
    // Used by both the month-card window and the shop page's part, so the two share the same names
    // and sizes. The claim and the waiting button both fill the 440 x 150 box and start active, so
    // one has to be hidden whenever the other is on show.
    eng::Node* claims = ui::Rect(parent, "trans_Claims", At(pos, {440, 150}))->GetNode();
    auto* get = ui::Button(claims, "btn_CanGet", Stretch(), {.sprite = "Btn_Green", .fallback = ui::colors::kGreen});
    // Both labels start empty and get names of their own instead of "Text", so each can be found
    // by name and filled with its text.
    ButtonLabel(get, "", nullptr)->GetNode()->SetName("txt_TimeRemaining_Get");
    auto* wait = ui::Button(claims, "btn_CanNotGet", Stretch(), {.sprite = "Btn_Grey", .fallback = ui::colors::kGrey});
    ButtonLabel(wait, "", nullptr)->GetNode()->SetName("txt_TimeRemaining_CanNotGet");
    return claims;
}

// Builds the month-card window from top to bottom: crown, description, reward row, claim buttons
// and the daily gold. As in the other two windows with a ClearMask, the window component itself
// gets no handles here.
eng::Node* BuildMonthCardUnlock(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_MonthCardUnlock::kName);
    root->AddComponent<Panel_MonthCardUnlock>();
    ClearMask(root, "btn_Mask");
    eng::Node* safe = ui::Panel(root, "safearea", At({0, 20}, {960, 1240}));
    safe->AddComponent<eng::CanvasGroup>();
    eng::Node* card = ui::Card(safe, "trans_Card", Stretch());
    ui::Ribbon(card, "Month Card");
    ui::Button(card, "btn_Close",
               Place{.pos = {-20, -20}, .size = {100, 100}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
               {.sprite = "Btn_Close", .fallback = ui::colors::kRed});
    ui::Image(card, "img_CrownGlow", At({0, 390}, {320, 320}),
              {.sprite = "Glow", .color = {1, 0.85f, 0.45f, 0.8f}, .fallback = {0, 0, 0, 0}});
    ui::Image(card, "img_Crown", At({0, 390}, {200, 200}),
              {.sprite = "Icon_Crown",
               .color = ui::colors::kYellow,
               .fallback = ui::colors::kYellow,
               .preserveAspect = true});
    // Two lines in every language.
    ui::Text(card, "txt_Detial", At({0, 240}, {860, 130}),
             LocalizationMgr::GetString("Claim gold, gadgets and unlimited stamina every day for 30 days"),
             {.size = 36, .color = ui::colors::kInk});
    eng::Node* items = ui::Image(card, "group_Items", At({0, 50}, {880, 230}),
                                 {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
                           ->GetNode();
    auto* row = items->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(16);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    // The reward cell is built inside the row and left active, so it counts in the layout. The
    // loader's handles are wired here, so the cell is complete before it is filled or copied.
    eng::Node* cell = ui::Rect(items, "vipUnlockItemLoader", At({0, 0}, {190, 210}))->GetNode();
    auto* loader = cell->AddComponent<VipUnlockItemLoader>();
    loader->img_Show = eng::Handle<GImage_SizeAdaptive>(
        FittedImage(cell, "img_Show", At({0, 25}, {140, 140}), "Item_Img_Gold", "Item"));
    loader->txt_Num =
        eng::Handle<eng::Text>(ui::Text(cell, "txt_Num", At({0, -75}, {190, 56}), "",
                                        {.size = 40, .color = ui::colors::kInk, .bold = true, .wrap = false}));
    MonthCardClaims(card, {0, -170});

    // The daily tip: 50 gold, its button grey once taken.
    eng::Node* tip = ui::Rect(card, "trans_Tip", At({0, -420}, {880, 200}))->GetNode();
    // The light is 260 wide behind a button of 170, so it shows as a rim of 45 units. It is a
    // sibling of the button, so it has to be switched on and off separately.
    ui::Image(tip, "img_DailGoldLight", At({-250, 0}, {260, 260}),
              {.sprite = "Glow", .color = {1, 0.9f, 0.45f, 0.9f}, .fallback = {0, 0, 0, 0}});
    auto* gold = ui::Button(tip, "btn_DailyGold", At({-250, 0}, {170, 170}),
                            {.sprite = "Item_Img_Gold", .fallback = ui::colors::kYellow});
    // The style passed to ui::Button names no atlas, so the sprite is set again here, found by
    // name in the "Item" atlas.
    gold->GetNode()->GetComponent<eng::Image>()->SetSprite(ui::FindSprite("Item", "Item_Img_Gold"));
    // The amount is written out as text, so it has to be changed by hand if the daily gold
    // changes. As a child of the button it moves and hides with it.
    ui::Text(gold->GetNode(), "txt_Tip", At({0, -70}, {170, 50}), "+50",
             {.size = 40, .color = ui::colors::kWhite, .bold = true, .outline = 3});
    ui::Text(tip, "txt_TipTitle", At({110, 0}, {480, 120}), LocalizationMgr::GetString("Free Gold"),
             {.size = 54, .color = ui::colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true});
    // An empty node stretched over the whole card and made last; it draws nothing itself.
    ui::Rect(card, "trans_Gold", Stretch());
    return root;
}

}  // namespace

namespace ui {

// Builds the month card as a part to be placed in another page instead of as a window, so it has
// no root, mask or close button and is called directly, not through the registry. Widths are taken
// from place.size with 30 units left free on both sides: a place 900 wide gives texts of 840. The
// place therefore needs a real size.
Part_MonthCard* MonthCardPart(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* card = Card(parent, std::move(name), place);
    auto* part = card->AddComponent<Part_MonthCard>();
    Text(card, "txt_Name", At({0, 150}, {place.size.x - 60, 70}), "",
         {.size = 52, .color = colors::kInk, .bold = true});
    Text(card, "txt_Detial_S", At({0, 85}, {place.size.x - 60, 60}), "", {.size = 30, .color = colors::kGrey});
    eng::Node* group = Rect(card, "spriteShowGroup", At({0, 10}, {place.size.x - 60, 90}))->GetNode();
    auto* row = group->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(24);
    // Without this the row would stretch its children to share out the full width. Turned off, the
    // cell and the plus sign keep the preferred widths set below.
    row->SetChildForceExpandWidth(false);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    eng::Node* cell = Rect(group, "NorSpriteLoader", At({0, 0}, {90, 90}))->GetNode();
    // The frame is 90 wide, but the number under it needs 150. Asking for the larger width keeps
    // the numbers of neighbouring cells apart.
    cell->AddComponent<eng::LayoutElement>()->SetPreferredWidth(150);
    auto* loader = cell->AddComponent<GetRewardsLoader>();
    loader->img_Cover =
        eng::Handle<GImage_SizeAdaptive>(FittedImage(cell, "img_Cover", Stretch(), "Item_Img_Gold", "Item"));
    loader->txt_Num = eng::Handle<eng::Text>(Text(cell, "txt_Num", At({0, -70}, {150, 40}), "",
                                                  {.size = 34, .color = colors::kInk, .bold = true, .wrap = false}));
    // Despite its name this is a text, not an image. Its preferred width of 50 gives it a narrow
    // slot of its own in the row.
    Text(group, "img_Add2", At({0, 0}, {50, 90}), "+", {.size = 56, .color = colors::kInk, .bold = true})
        ->GetNode()
        ->AddComponent<eng::LayoutElement>()
        ->SetPreferredWidth(50);
    // Puts the centre of the claim buttons 100 above the card's bottom edge, whatever the height:
    // a card 500 high gives -150. The buttons are 150 high, so 25 units stay free below them.
    MonthCardClaims(card, {0, -place.size.y / 2 + 100});
    return part;
}

}  // namespace ui

// Connects resource paths to builders. The windows use the path constant of their own class, so a
// changed constant is picked up here, while the icon paths are written out and have to match the
// callers' strings.
void RegisterEconomyTemplates() {
    auto& r = eng::TemplateRegistry::Instance();
    r.Register(Panel_GetRewards::kResPath, &BuildGetRewards);
    r.Register(Panel_GetRewards_Box::kResPath, &BuildGetRewardsBox);
    r.Register(Panel_GetRewards_Lit::kResPath, &BuildGetRewardsLit);
    r.Register(Panel_StaminBuy::kResPath, &BuildStaminBuy);
    r.Register(Panel_StaminLose::kResPath, &BuildStaminLose);
    r.Register(Panel_StarNotEnough::kResPath, &BuildStarNotEnough);
    r.Register(Panel_DailyCheckIn::kResPath, &BuildDailyCheckIn);
    r.Register(Panel_DailyReward::kResPath, &BuildDailyReward);
    r.Register(Panel_MonthCardUnlock::kResPath, &BuildMonthCardUnlock);
    // BuildFlyingIcon takes a name and a sprite besides the parent, so a small lambda supplies
    // them and leaves the one-argument form that the window builders have.
    r.Register("Item/Item_Img_Gold",
               [](eng::Node* p) { return BuildFlyingIcon<Item_Img_Gold>(p, "Item_Img_Gold", "Item_Img_Gold"); });
    // The star and stamina icons use the same component as the gold one. They differ just in node
    // name and sprite, so a change to Item_Img_Gold affects all three.
    r.Register("Item/Item_Img_Star",
               [](eng::Node* p) { return BuildFlyingIcon<Item_Img_Gold>(p, "Item_Img_Star", "Item_Img_Star"); });
    r.Register("Item/Item_Img_Stamina",
               [](eng::Node* p) { return BuildFlyingIcon<Item_Img_Gold>(p, "Item_Img_Stamina", "Item_Img_Stamina"); });
}
