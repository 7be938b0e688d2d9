/*
 * Builds the node trees of two windows, one that offers more moves and one that shows how a level
 * ended, and registers their builders under the windows' resource paths. Each builder adds the
 * window component to the root first and then puts the card into tra_animation, which carries a
 * CanvasGroup so that the content can fade as one. The two are wired differently: the first stores
 * handles as it goes, the second makes one Find call at the end. Child names and nesting should be
 * changed with the window classes in mind.
 */
#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/Panel_AddMove.h"
#include "level/Panel_Lose_Level.h"
#include "level/templates/LevelTemplates.h"
#include "ui/LocalizationMgr.h"
#include "ui/TK_BtnScale.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

using ui::At;

// One target icon: a disc with the target's picture, its count and a met mark (as the level windows draw it).
void TargetIcon(eng::Node* parent, const ui::Place& place) {
    eng::Node* icon = ui::Image(parent, "targetItem", place,
                                {.sprite = "Circle", .color = {1, 1, 1, 0.85f}, .fallback = {1, 1, 1, 0.85f}})
                          ->GetNode();
    // The picture takes 80 percent of the disc, so a 150 unit icon holds a 120 unit picture.
    eng::Image* look = ui::Image(icon, "img_Target", At({0, 6}, {place.size.x * 0.8f, place.size.y * 0.8f}));
    look->preserveAspect = true;
    look->raycastTarget = false;
    // The name and the count start empty, to be filled when a target is known.
    ui::Text(icon, "txt_TargetName", At({0, 8}, {place.size.x, 50}), "",
             {.size = 30, .color = ui::colors::kInk, .bold = true});
    ui::Text(icon, "targetNum", At({44, -48}, {90, 56}), "",
             {.size = 46, .color = ui::colors::kPink, .bold = true, .outline = 3});
    // The mark has the same centre as the count and is made after it, so once shown it covers the
    // number.
    eng::Node* done = ui::Image(icon, "completeImg", At({44, -48}, {56, 56}),
                                {.sprite = "Circle", .color = ui::colors::kGreen, .fallback = ui::colors::kGreen})
                          ->GetNode();
    ui::Text(done, "txt_Done", ui::Stretch(), "OK", {.size = 26, .color = ui::colors::kWhite, .bold = true});
    done->SetActive(false);
}

// A gold amount: the coin and its number side by side.
eng::Text* GoldLine(eng::Node* parent, const std::string& name, eng::Vec2 pos, const std::string& text, int size) {
    // The holder gets the suffix so that the plain name is left for the text: rewardGoldTxt sits
    // inside rewardGoldTxt_Line.
    eng::Node* line = ui::Rect(parent, name + "_Line", At(pos, {420, 110}))->GetNode();
    ui::Image(line, "img_Gold", At({-90, 0}, {96, 96}),
              {.sprite = "Icon_Gold", .fallback = ui::colors::kYellow, .preserveAspect = true});
    // Left alignment keeps the first digit beside the coin however long the number grows.
    return ui::Text(line, name, At({60, 0}, {240, 110}), text,
                    {.size = size, .color = ui::colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true});
}

eng::Node* BuildPanel_AddMove(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_AddMove::kName);
    // Added before the content because the code below fills its handles and reads its price.
    auto* window = root->AddComponent<Panel_AddMove>();
    // A child of the root and not of tra_animation, so the dimming doesn't move or fade with the
    // card. As a raycast target it also catches presses outside the card.
    ui::Image(root, "img_Dim", ui::Stretch(), {.color = ui::colors::kDim, .raycastTarget = true});
    eng::Node* anim = ui::Panel(root, "tra_animation");
    anim->AddComponent<eng::CanvasGroup>();
    window->_showAnimation = eng::Handle<eng::Node>(anim);
    eng::Node* card = ui::Card(anim, "trans_Card", At({0, 40}, {900, 1160}));
    ui::Ribbon(card, "More moves");
    eng::Node* tip = ui::Rect(card, "tipImg", At({0, 330}, {760, 170}))->GetNode();
    ui::Image(tip, "img_Tip", ui::Stretch(), {.sprite = "Panel_Inner", .fallback = ui::colors::kCream});
    // Fixed text, not taken from a field of the window, so a different number of moves needs a
    // change here as well.
    ui::Text(tip, "txt_Plus", At({0, 0}, {720, 150}), "+10",
             {.size = 96, .color = ui::colors::kPink, .bold = true, .outline = 4});
    window->tipImg = eng::Handle<eng::Node>(tip);
    // The English sentence is itself the argument of the lookup, so rewording it here also changes
    // the key.
    eng::Text* dieTip =
        ui::Text(card, "dieLineModeTipTxt", At({0, 200}, {800, 80}),
                 LocalizationMgr::GetString("Clear the top and keep playing"), {.size = 42, .color = ui::colors::kInk});
    window->dieLineModeTipTxt = eng::Handle<eng::Text>(dieTip);
    eng::Node* targets = ui::Image(card, "targetItemParent", At({0, -20}, {760, 320}),
                                   {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
                             ->GetNode();
    // The disc is the first child of targetItemParent and the one icon this builder makes.
    TargetIcon(targets, At({0, 0}, {150, 150}));
    window->targetItemParent = eng::Handle<eng::Node>(targets);
    // The two offers are 360 wide with centres at -200 and 200, so they span -380 to -20 and 20 to
    // 380, leaving a gap of 40 within the 900 wide card.
    eng::Node* buy = ui::ScaleButton(card, "btn_BuyCoin", At({-200, -330}, {360, 160}),
                                     {.sprite = "Btn_Yellow", .fallback = ui::colors::kYellow})
                         ->GetNode();
    ui::Image(buy, "img_Icon", At({-80, 0}, {90, 90}),
              {.sprite = "Icon_Gold", .fallback = ui::colors::kYellow, .preserveAspect = true});
    // The price is the component's value at the time of building; a later change to the field
    // doesn't alter this text by itself.
    ui::Text(buy, "Text", At({40, 0}, {200, 120}), std::to_string(window->buyConsumeGoldCount),
             {.size = 58, .color = ui::colors::kWhite, .bold = true, .outline = 3});
    eng::Node* video =
        ui::ScaleButton(card, "btn_RewardAd", At({200, -330}, {360, 160}), {.icon = "Icon_Video"})->GetNode();
    // The icon is made by ScaleButton, so it has to be looked up by name. It moves left to make
    // room for the label, whose box runs from -65 to 155. If the lookup fails, the button is still
    // built with the icon where it was.
    if (auto* icon = video->FindChild("img_Icon"))
        if (auto* rect = icon->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({-95, 0});
    ui::Text(video, "Text", At({45, 0}, {220, 120}), LocalizationMgr::GetString("Free"),
             {.size = 56, .color = ui::colors::kWhite, .bold = true, .outline = 3});
    // Both anchors at (1, 1) tie the button to the card's top right corner, so it follows that
    // corner if the card is resized.
    ui::ScaleButton(card, "closeBtn",
                    ui::Place{.pos = {-10, -10}, .size = {120, 120}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
                    {.sprite = "Btn_Close", .fallback = ui::colors::kRed});
    ui::Text(card, "txt_Hint", At({0, -470}, {800, 100}), LocalizationMgr::GetString("Keep playing with more moves"),
             {.size = 36, .color = ui::colors::kGrey});
    return root;
}

// The banner: a ribbon that pops in on the dimmed game, twice for a win.
void Banner(eng::Node* root) {
    // The win and lose banners are both built under this node, and neither is hidden here.
    eng::Node* ahead = ui::Panel(root, "aheadTran");
    eng::Node* win = ui::Panel(ahead, "winTranAhead");
    eng::Node* first = ui::Rect(win, "OstrelGraphicUIWin", At({0, 120}, {900, 260}))->GetNode();
    ui::Image(first, "img_Ribbon", ui::Stretch(), {.sprite = "Panel_Ribbon_Green", .fallback = ui::colors::kGreen});
    ui::Text(first, "txt_Win", At({0, 10}, {820, 200}), LocalizationMgr::GetString("Level complete"),
             {.size = 84, .color = ui::colors::kWhite, .bold = true, .outline = 5});
    // The ribbon and the stars get separate groups, so that one can fade in after the other. The
    // lose ribbon has no group of its own.
    first->AddComponent<eng::CanvasGroup>();
    eng::Node* second = ui::Rect(win, "OstrelGraphicOrvixWin", At({0, -140}, {360, 200}))->GetNode();
    // For i = 0, 1, 2 the stars stand at x = -120, 0 and 120; the middle one is 30 higher and 150
    // wide instead of 110. The cast matters little for the value but keeps the braces free of a
    // narrowing conversion.
    for (int i = 0; i < 3; ++i)
        ui::Image(second, "img_Star" + std::to_string(i),
                  At({static_cast<float>(i - 1) * 120, i == 1 ? 30.0f : 0.0f},
                     {i == 1 ? 150.0f : 110.0f, i == 1 ? 150.0f : 110.0f}),
                  {.sprite = "Icon_Star", .fallback = ui::colors::kYellow, .preserveAspect = true});
    second->AddComponent<eng::CanvasGroup>();
    eng::Node* lose = ui::Panel(ahead, "loseTranAhead");
    eng::Node* ribbon = ui::Rect(lose, "img_LoseRibbon", At({0, 120}, {900, 260}))->GetNode();
    ui::Image(ribbon, "img_Ribbon", ui::Stretch(), {.sprite = "Panel_Ribbon", .fallback = ui::colors::kPink});
    ui::Text(ribbon, "txt_Lose", At({0, 10}, {820, 200}), LocalizationMgr::GetString("Level failed"),
             {.size = 84, .color = ui::colors::kWhite, .bold = true, .outline = 5});
}

eng::Node* BuildPanel_Lose_Level(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_Lose_Level::kName);
    auto* window = root->AddComponent<Panel_Lose_Level>();
    eng::Node* anim = ui::Panel(root, "tra_animation");
    anim->AddComponent<eng::CanvasGroup>();
    // Made before ResultPanel, so the banner is the earlier sibling of the two.
    Banner(anim);

    eng::Node* result = ui::Panel(anim, "ResultPanel");
    eng::Node* card = ui::Card(result, "trans_Card", At({0, 40}, {900, 1200}));
    // What depends on the outcome goes into winTran or loseTran, which share the upper part of the
    // card. The name, score, reward and buttons further down hang on the card itself and so serve
    // both outcomes.
    eng::Node* win = ui::Panel(card, "winTran");
    ui::Ribbon(win, "Level complete", "Panel_Ribbon_Green");
    // Same layout as the banner's stars with larger numbers: x = -170, 0 and 170, and a middle
    // star of 170 at height 430 between two of 130 at 400.
    for (int i = 0; i < 3; ++i)
        ui::Image(win, "img_Star" + std::to_string(i),
                  At({static_cast<float>(i - 1) * 170, i == 1 ? 430.0f : 400.0f},
                     {i == 1 ? 170.0f : 130.0f, i == 1 ? 170.0f : 130.0f}),
                  {.sprite = "Icon_Star", .fallback = ui::colors::kYellow, .preserveAspect = true});
    eng::Node* lose = ui::Panel(card, "loseTran");
    ui::Ribbon(lose, "Level failed");
    ui::Image(
        lose, "img_Heart", At({0, 410}, {150, 150}),
        {.sprite = "Icon_Stamina", .color = {1, 1, 1, 0.6f}, .fallback = ui::colors::kGrey, .preserveAspect = true});
    // Fixed text for the lost heart; it is not read from a stamina value.
    ui::Text(lose, "txt_HeartLost", At({0, 300}, {300, 70}), "-1",
             {.size = 52, .color = ui::colors::kRed, .bold = true});

    ui::Text(card, "txt_Name", At({0, 210}, {760, 80}), "", {.size = 52, .color = ui::colors::kInk, .bold = true});
    eng::Node* scoreBox =
        ui::Image(card, "img_Score", At({0, 70}, {600, 150}), {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
            ->GetNode();
    ui::Text(scoreBox, "txt_ScoreLabel", At({0, 40}, {560, 50}), LocalizationMgr::GetString("Merges"),
             {.size = 34, .color = ui::colors::kGrey});
    // The zero holds the place until a score is written. The label above and this number overlap
    // by 10 units of box height, which the centred text leaves free.
    ui::Text(scoreBox, "txt_score", At({0, -20}, {560, 90}), "0",
             {.size = 72, .color = ui::colors::kPink, .bold = true, .outline = 3});
    ui::Text(card, "txt_Rewards", At({0, -60}, {600, 60}), LocalizationMgr::GetString("Rewards"),
             {.size = 40, .color = ui::colors::kInk});
    // The returned text is not kept, so the number has to be reached later by the name
    // rewardGoldTxt.
    GoldLine(card, "rewardGoldTxt", {0, -140}, "0", 76);
    eng::Node* video = ui::ScaleButton(card, "doubleRewardBtn", At({0, -290}, {460, 150}),
                                       {.sprite = "Btn_Purple", .fallback = ui::colors::kBlue, .icon = "Icon_Video"})
                           ->GetNode();
    // Moved left as in the other window; here the label's box runs from -70 to 170.
    if (auto* icon = video->FindChild("img_Icon"))
        if (auto* rect = icon->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({-110, 0});
    ui::Text(video, "txt_ADMul", At({50, 0}, {240, 120}), "X2",
             {.size = 66, .color = ui::colors::kWhite, .bold = true, .outline = 3});
    // Three buttons 200 wide stand 250 apart, which leaves 50 between neighbours.
    ui::ScaleButton(card, "backHomeBtn", At({-250, -470}, {200, 150}),
                    {.sprite = "BtnRound_Blue", .fallback = ui::colors::kBlue, .icon = "Icon_Home"});
    ui::ScaleButton(card, "retryPlayBtn", At({0, -470}, {200, 150}),
                    {.sprite = "BtnRound_Yellow", .fallback = ui::colors::kYellow, .icon = "Icon_Restart"});
    ui::ScaleButton(card, "nextLevelBtn", At({250, -470}, {200, 150}),
                    {.sprite = "BtnRound_Green", .fallback = ui::colors::kGreen, .icon = "Icon_Play"});
    // Keep this last: the builder assigns no field of the window itself, and a node added after
    // the call would not exist yet when it runs.
    window->Find();
    return root;
}

}  // namespace

// Has to run before either window is created from its path. It hands over the builder functions
// and builds no nodes itself.
void RegisterLevelEndTemplates() {
    auto& r = eng::TemplateRegistry::Instance();
    r.Register(Panel_AddMove::kResPath, &BuildPanel_AddMove);
    r.Register(Panel_Lose_Level::kResPath, &BuildPanel_Lose_Level);
}
