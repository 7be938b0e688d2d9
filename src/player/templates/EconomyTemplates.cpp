#include "player/templates/EconomyTemplates.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/scene/TemplateRegistry.h"
#include "player/GoldShower.h"
#include "player/Item_Img_Gold.h"
#include "player/Item_Img_Token.h"
#include "player/Panel_GetRewards.h"
#include "player/Panel_GetRewards_Box.h"
#include "player/Panel_GetRewards_Lit.h"
#include "player/StaminaShower.h"
#include "player/StarShower.h"
#include "ui/LocalizationMgr.h"
#include "ui/templates/UIWidgets.h"

namespace ui {

namespace {

eng::Node* Pill(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* root = Rect(parent, std::move(name), place)->GetNode();
    Image(root, "img_Bg", Stretch({40, 0}, {0, 0}), {.sprite = "White_Rounded", .color = {0.2f, 0.13f, 0.25f, 0.55f}});
    return root;
}

eng::Text* Number(eng::Node* pill) {
    return Text(pill, "txt_Num", Place{.pos = {20, 0}, .size = {-150, 0}, .anchorMin = {0, 0}, .anchorMax = {1, 1}}, "0",
                {.size = 50, .color = colors::kWhite, .bold = true, .outline = 3});
}

eng::Button* Plus(eng::Node* pill, std::string name) {
    return Button(pill, std::move(name), Place{.pos = {-40, 0}, .size = {76, 76}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}},
                  {.sprite = "BtnRound_Green", .label = "+", .labelSize = 56});
}

eng::Node* Icon(eng::Node* pill, std::string name, const char* sprite) {
    return Image(pill, std::move(name), Place{.pos = {50, 0}, .size = {110, 110}, .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}},
                 {.sprite = sprite, .fallback = colors::kYellow, .atlas = "Item"})
        ->GetNode();
}

}  // namespace

GoldShower* GoldCounter(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* pill = Pill(parent, std::move(name), place);
    auto* c = pill->AddComponent<GoldShower>();
    c->trans_Gold = eng::Handle<eng::Node>(Icon(pill, "trans_Gold", "Item_Img_Gold"));
    c->txt_GoldNum = eng::Handle<eng::Text>(Number(pill));
    c->btn_GoldShop = eng::Handle<eng::Button>(Plus(pill, "btn_GoldShop"));
    return c;
}

StarShower* StarCounter(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* pill = Pill(parent, std::move(name), place);
    auto* c = pill->AddComponent<StarShower>();
    c->StarImg = eng::Handle<eng::Image>(Icon(pill, "StarImg", "Item_Img_Star")->GetComponent<eng::Image>());
    c->txt_StarNum = eng::Handle<eng::Text>(Number(pill));
    return c;
}

StaminaShower* StaminaCounter(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* pill = Pill(parent, std::move(name), place);
    auto* c = pill->AddComponent<StaminaShower>();
    eng::Node* heart = Icon(pill, "bg_Heart", "Item_Img_Stamina");
    c->bg_Heart = eng::Handle<eng::Node>(heart);
    eng::Node* infinite = Image(pill, "infiniteImg", Place{.pos = {20, 0}, .size = {90, 90}}, {.sprite = "Item_Img_Stamina_Infinite", .atlas = "Item"})->GetNode();
    infinite->SetActive(false);
    c->infiniteImg = eng::Handle<eng::Node>(infinite);
    c->txt_Stamina = eng::Handle<eng::Text>(Text(heart, "txt_Stamina", Stretch(), "5", {.size = 44, .color = colors::kWhite, .bold = true, .outline = 3}));
    c->txt_RecoverTime = eng::Handle<eng::Text>(Number(pill));
    c->txt_RecoverTime->SetFontSize(40);
    c->btn_Buy = eng::Handle<eng::Button>(Plus(pill, "btn_Buy"));
    return c;
}

}  // namespace ui

namespace {

using ui::At;
using ui::Place;
using ui::Stretch;

eng::Node* BuildGetRewards(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_GetRewards::kName);
    auto* w = root->AddComponent<Panel_GetRewards>();
    eng::Node* safe = ui::Panel(root, "safeArea");
    safe->AddComponent<eng::CanvasGroup>();
    w->safeArea = eng::Handle<eng::Node>(safe);
    eng::Node* card = ui::Card(safe, "trans_Card", At({0, 0}, {900, 760}));
    w->title = eng::Handle<eng::Text>(ui::Ribbon(card, "Rewards"));
    eng::Node* list = ui::Panel(card, "parent_GetRewardsLoader", At({0, 60}, {820, 260}));
    auto* row = list->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(30);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    w->parent_GetRewardsLoader = eng::Handle<eng::Node>(list);
    eng::Node* cell = ui::Image(card, "template_GetRewardsLoader", At({0, 60}, {220, 240}), {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})->GetNode();
    auto* loader = cell->AddComponent<GetRewardsLoader>();
    eng::Node* cover = ui::Image(cell, "img_Cover", At({0, 30}, {150, 150}), {.preserveAspect = true})->GetNode();
    auto* fit = cover->AddComponent<GImage_SizeAdaptive>();
    fit->image = eng::Handle<eng::Image>(cover->GetComponent<eng::Image>());
    loader->img_Cover = eng::Handle<GImage_SizeAdaptive>(fit);
    loader->txt_Num = eng::Handle<eng::Text>(ui::Text(cell, "txt_Num", At({0, -82}, {210, 64}), "", {.size = 46, .bold = true}));
    loader->isNeedX = true;
    cell->SetActive(false);
    w->template_GetRewardsLoader = eng::Handle<GetRewardsLoader>(loader);
    eng::Node* note = ui::Text(card, "txt_Skin2Gold", At({0, -130}, {800, 60}), LocalizationMgr::GetString("Owned skins were turned into coins"), {.size = 34})->GetNode();
    note->SetActive(false);
    w->txt_Skin2Gold = eng::Handle<eng::Node>(note);
    auto* ok = ui::Button(card, "btn_OK", At({0, -270}, {380, 150}), {.label = "OK"});
    w->btn_OK = eng::Handle<eng::Button>(ok);
    w->txt_OK = eng::Handle<eng::Text>(ok->GetNode()->GetComponentInChildren<eng::Text>(true));
    w->btn_Close = eng::Handle<eng::Button>(ui::Button(card, "btn_Close", Place{.pos = {-20, -20}, .size = {100, 100}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
                                                       {.sprite = "Btn_Close", .fallback = ui::colors::kRed}));
    return root;
}

eng::Node* BuildGetRewardsBox(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_GetRewards_Box::kName);
    auto* w = root->AddComponent<Panel_GetRewards_Box>();
    eng::Button* mask = ui::Button(root, "clickMaskBtn", Stretch(), {.sprite = "", .fallback = {0, 0, 0, 0.01f}});
    w->clickMaskBtn = eng::Handle<eng::Button>(mask);
    w->txt_Title = eng::Handle<eng::Text>(ui::Text(root, "txt_Title", At({0, 520}, {900, 140}), "", {.size = 96, .color = ui::colors::kYellow, .bold = true, .outline = 5}));
    eng::Node* box = ui::Rect(root, "trans_box", At({0, -40}, {420, 360}))->GetNode();
    w->trans_box = eng::Handle<eng::Node>(box);
    ui::Image(box, "img_Glow", At({0, 40}, {700, 700}), {.sprite = "Glow", .color = {1, 0.9f, 0.5f, 0.8f}});
    eng::Node* closed = ui::Rect(box, "img_BoxClosed", Stretch())->GetNode();
    ui::Image(closed, "img_Body", At({0, -50}, {380, 240}), {.sprite = "White_Rounded", .color = {0.80f, 0.45f, 0.20f, 1}});
    ui::Image(closed, "img_Lid", At({0, 95}, {420, 110}), {.sprite = "White_Rounded", .color = {0.92f, 0.58f, 0.25f, 1}});
    ui::Image(closed, "img_Lock", At({0, 30}, {90, 110}), {.sprite = "White_Rounded", .color = ui::colors::kYellow});
    eng::Node* open = ui::Rect(box, "img_BoxOpen", Stretch())->GetNode();
    ui::Image(open, "img_Body", At({0, -50}, {380, 240}), {.sprite = "White_Rounded", .color = {0.80f, 0.45f, 0.20f, 1}});
    ui::Image(open, "img_Inside", At({0, 60}, {340, 50}), {.sprite = "White_Rounded", .color = {0.45f, 0.22f, 0.10f, 1}});
    ui::Image(open, "img_Lid", At({-40, 170}, {420, 90}), {.sprite = "White_Rounded", .color = {0.92f, 0.58f, 0.25f, 1}})->GetNode()->SetLocalRotationZ(12);
    open->SetActive(false);
    w->img_BoxClosed = eng::Handle<eng::Node>(closed);
    w->img_BoxOpen = eng::Handle<eng::Node>(open);
    w->trans_Open = eng::Handle<eng::Node>(ui::Rect(root, "trans_Open", At({0, 0}, {10, 10}))->GetNode());
    w->trans_Close = eng::Handle<eng::Node>(ui::Rect(root, "trans_Close", At({0, -900}, {10, 10}))->GetNode());
    eng::Node* items = ui::Rect(root, "parent_GetRewards_BoxItem", At({0, 300}, {10, 10}))->GetNode();
    w->parent_GetRewards_BoxItem = eng::Handle<eng::Node>(items);
    eng::Node* cell = ui::Rect(items, "template_GetRewards_BoxItem", At({0, 0}, {200, 200}))->GetNode();
    auto* item = cell->AddComponent<GetRewards_BoxItem>();
    ui::Image(cell, "img_Halo", At({0, 0}, {260, 260}), {.sprite = "Glow", .color = {1, 1, 0.8f, 0.9f}});
    eng::Node* pic = ui::Image(cell, "rewardImg", At({0, 0}, {170, 170}), {.preserveAspect = true})->GetNode();
    auto* fit = pic->AddComponent<GImage_SizeAdaptive>();
    fit->image = eng::Handle<eng::Image>(pic->GetComponent<eng::Image>());
    item->rewardImg = eng::Handle<GImage_SizeAdaptive>(fit);
    eng::Node* tag = ui::Image(cell, "rewardCountImg", At({60, -70}, {110, 64}), {.sprite = "White_Rounded", .color = ui::colors::kPink})->GetNode();
    item->rewardCountImg = eng::Handle<eng::Node>(tag);
    item->rewardCountTxt = eng::Handle<eng::Text>(ui::Text(tag, "rewardCountTxt", Stretch(), "", {.size = 42, .color = ui::colors::kWhite, .bold = true}));
    cell->SetActive(false);
    w->template_GetRewards_BoxItem = eng::Handle<GetRewards_BoxItem>(item);
    eng::Text* tip = ui::Text(root, "txt_TipContinue", At({0, -520}, {900, 80}), LocalizationMgr::GetString("Tap to continue"), {.size = 46, .color = ui::colors::kWhite});
    w->txt_TipContinue = eng::Handle<eng::Text>(tip);
    return root;
}

eng::Node* LitGroup(eng::Node* parent, const char* name, eng::Vec2 pos) {
    eng::Node* g = ui::Image(parent, name, At(pos, {420, 150}), {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})->GetNode();
    auto* row = g->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    g->SetActive(false);
    return g;
}

eng::Node* BuildGetRewardsLit(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_GetRewards_Lit::kName);
    auto* w = root->AddComponent<Panel_GetRewards_Lit>();
    w->btn_Mask = eng::Handle<eng::Button>(ui::Button(root, "btn_Mask", Stretch(), {.sprite = "", .fallback = {0, 0, 0, 0.01f}}));
    eng::Node* origin = ui::Rect(root, "origionTrans", At({0, 0}, {10, 10}))->GetNode();
    origin->AddComponent<eng::CanvasGroup>();
    w->origionTrans = eng::Handle<eng::Node>(origin);
    w->group_Left = eng::Handle<eng::Node>(LitGroup(origin, "group_Left", {-230, 90}));
    w->group_Center = eng::Handle<eng::Node>(LitGroup(origin, "group_Center", {0, 100}));
    w->group_Right = eng::Handle<eng::Node>(LitGroup(origin, "group_Right", {230, 90}));
    w->group_Left_FlipVer = eng::Handle<eng::Node>(LitGroup(origin, "group_Left_FlipVer", {-230, -90}));
    w->group_Center_FlipVer = eng::Handle<eng::Node>(LitGroup(origin, "group_Center_FlipVer", {0, -100}));
    w->group_Right_FlipVer = eng::Handle<eng::Node>(LitGroup(origin, "group_Right_FlipVer", {230, -90}));
    eng::Node* pre = ui::Rect(root, "group_Pre", At({0, 0}, {10, 10}))->GetNode();
    pre->SetActive(false);
    w->group_Pre = eng::Handle<eng::Node>(pre);
    eng::Node* cell = ui::Rect(pre, "loader", At({0, 0}, {120, 130}))->GetNode();
    auto* lit = cell->AddComponent<GetRewards_Lit_Loader>();
    eng::Node* pic = ui::Image(cell, "img", At({0, 15}, {90, 90}), {.preserveAspect = true})->GetNode();
    auto* fit = pic->AddComponent<GImage_SizeAdaptive>();
    fit->image = eng::Handle<eng::Image>(pic->GetComponent<eng::Image>());
    lit->img = eng::Handle<GImage_SizeAdaptive>(fit);
    lit->txt_Num = eng::Handle<eng::Text>(ui::Text(cell, "txt_Num", At({0, -48}, {120, 40}), "", {.size = 32, .bold = true}));
    w->loader = eng::Handle<GetRewards_Lit_Loader>(lit);
    return root;
}

template <class Member>
eng::Node* BuildFlyingIcon(eng::Node* parent, const char* name, const char* sprite) {
    eng::Node* icon = ui::Image(parent, name, At({0, 0}, {90, 90}), {.sprite = sprite, .fallback = ui::colors::kYellow, .preserveAspect = true, .atlas = "Item"})->GetNode();
    icon->AddComponent<Member>();
    return icon;
}

}  // namespace

void RegisterEconomyTemplates() {
    auto& r = eng::TemplateRegistry::Instance();
    r.Register(Panel_GetRewards::kResPath, &BuildGetRewards);
    r.Register(Panel_GetRewards_Box::kResPath, &BuildGetRewardsBox);
    r.Register(Panel_GetRewards_Lit::kResPath, &BuildGetRewardsLit);
    r.Register("Item/Item_Img_Gold", [](eng::Node* p) { return BuildFlyingIcon<Item_Img_Gold>(p, "Item_Img_Gold", "Item_Img_Gold"); });
    r.Register("Item/Item_Img_Star", [](eng::Node* p) { return BuildFlyingIcon<Item_Img_Gold>(p, "Item_Img_Star", "Item_Img_Star"); });
    r.Register("Item/Item_Img_Stamina", [](eng::Node* p) { return BuildFlyingIcon<Item_Img_Gold>(p, "Item_Img_Stamina", "Item_Img_Stamina"); });
}
