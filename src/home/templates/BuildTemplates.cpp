/*
 * Builds the node trees of the building windows and parts in code and registers most of the
 * builders under resource paths, so that a tree is made when its path is asked for. A builder
 * creates its root, adds the window's or part's component, then adds children in back-to-front
 * order. Some builders store handles to the children in the component's fields; others give the
 * children names only, so those names are the link to the component's code. The area button and
 * the Build tab are not registered: their caller passes a parent and a place.
 */
#include "home/templates/BuildTemplates.h"

#include "app/ResourceManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/scene/TemplateRegistry.h"
#include "home/AreaButton.h"
#include "home/BuildAreaInfoScrollview.h"
#include "home/BuildAreaTaskScrollview.h"
#include "home/BuildInfoItem.h"
#include "home/BuildPartItem.h"
#include "home/BuildRewardShowItem.h"
#include "home/BuildTaskItem.h"
#include "home/BuildingTorvelItem.h"
#include "home/ChildPanel_Build.h"
#include "home/GuideHandMgr.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_BuildReward.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_UnlockBuildArea.h"
#include "ui/GFollow.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GSetSize.h"
#include "ui/LocalizationText.h"
#include "ui/TK_BtnScale.h"
#include "ui/UIMaxSize.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

using namespace ui;

constexpr eng::Color kBar{0.86f, 0.80f, 0.74f, 1};
// Alpha 0 keeps a picture that is not known at build time from showing as a plain block before its
// sprite is set.
constexpr eng::Color kTransparent{0, 0, 0, 0};

// Wrapping is off, so the text stays on one line; a caller that needs several lines turns it on in
// the returned style, as GuideBuild does.
TextStyle Bold(int size, eng::Color color = colors::kWhite, int outline = 3) {
    return {.size = size, .color = color, .bold = true, .outline = outline, .wrap = false};
}

// The 100 by 100 size at the origin is only a starting value. The component's two handles point at
// its own node, so a part carries everything it draws with.
eng::Node* BuildPartTemplate(eng::Node* parent) {
    eng::RectTransform* rect = Rect(parent, "buildPartItem", At({0, 0}, {100, 100}));
    eng::Node* node = rect->GetNode();
    auto* img = node->AddComponent<eng::Image>();
    // Parts lie over one another in a building, so they take no touches.
    img->raycastTarget = false;
    auto* part = node->AddComponent<BuildPartItem>();
    part->partRender = eng::Handle<eng::Image>(img);
    part->selfRect = eng::Handle<eng::RectTransform>(rect);
    return node;
}

// Back to front: the backdrop, the area with the building art, then the skip button, which stays
// tappable above both.
eng::Node* BuildAreaBG(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_BuildAreaBG::kName);
    auto* w = root->AddComponent<Panel_BuildAreaBG>();
    // The plain backdrop shows until (or unless) a building's art is there.
    auto* backdrop = Panel(root, "img_BG")->AddComponent<eng::RawImage>();
    // The load may give no texture; the check further down then colours the backdrop light blue.
    // With a texture the colour is left alone, so the art is not tinted.
    backdrop->SetTexture(ResourceManager::BuiltInResources().Load<eng::Texture>("Textures/Backdrop"));
    backdrop->raycastTarget = false;
    if (!backdrop->GetTexture()) backdrop->SetColor(eng::Color::FromRgb(0xB9E7FF));
    eng::RectTransform* area = Rect(root, "BuildArearBGTran", Stretch());
    w->BuildArearBGTran = eng::Handle<eng::RectTransform>(area);
    eng::Node* viewNode = Panel(area->GetNode(), "buildingTorvelItem", Stretch());
    auto* view = viewNode->AddComponent<BuildingTorvelItem>();
    // A fixed 1080 by 2337 frame inside a stretched parent: art placed in it keeps its coordinates
    // on every screen shape. BuildTabPage uses the same size for its replay view, so change both
    // together.
    eng::RectTransform* picture = Rect(viewNode, "BuildBGRect", At({0, 0}, {1080, 2337}));
    // Transparent at first; an opaque image without a sprite would hide the backdrop behind it.
    eng::Image* bg = Image(picture->GetNode(), "BuildBGSpritRender", Stretch(), {.color = kTransparent});
    view->BuildBGRect = eng::Handle<eng::RectTransform>(picture);
    view->BuildBGSpritRender = eng::Handle<eng::Image>(bg);
    eng::Image* site = Image(picture->GetNode(), "BuildSite", At({0, -100}, {760, 300}), {.color = colors::kWhite});
    site->raycastTarget = false;
    // Hidden until it is wanted; the handle stored below still reaches the inactive node.
    site->GetNode()->SetActive(false);
    view->siteRender = eng::Handle<eng::Image>(site);
    w->buildingTorvelItem = eng::Handle<BuildingTorvelItem>(view);

    // Both anchors are the bottom right corner, so the position is an offset from it: 170 to the
    // left and 330 up, whatever the screen size.
    auto* skip = ButtonOf<TK_BtnScale>(
        root, "SkipBtn", Place{.pos = {-170, 330}, .size = {260, 120}, .anchorMin = {1, 0}, .anchorMax = {1, 0}},
        {.sprite = "Btn_Blue", .fallback = colors::kBlue});
    eng::Text* hint = Text(skip->GetNode(), "tipSkipTxt", Stretch(), "Skip", Bold(52));
    // The localization key is the English word itself, the same one the text starts with.
    hint->GetNode()->AddComponent<LocalizationText>()->SetKeyString("Skip");
    w->SkipBtn = eng::Handle<eng::Button>(skip);
    w->tipSkipTxt = eng::Handle<eng::Text>(hint);
    return root;
}

// Returns the component rather than the node, because the caller stores it straight in the list's
// cells.
BuildTaskItem* TaskRow(eng::Node* parent, std::string name, eng::Vec2 pos) {
    eng::Node* row = Rect(parent, std::move(name), At(pos, {820, 250}))->GetNode();
    auto* item = row->AddComponent<BuildTaskItem>();
    // The group sits on the row's root, so one alpha value covers the picture, the text and the
    // button together.
    item->canvasGroup = eng::Handle<eng::CanvasGroup>(row->AddComponent<eng::CanvasGroup>());
    Image(row, "img_RowBg", Stretch(), {.sprite = "Panel_Inner", .fallback = colors::kCream});
    eng::Node* picture = Panel(row, "taskImgBox", At({-290, 0}, {200, 200}));
    eng::Image* img = Image(picture, "taskImg", At({0, 0}, {200, 200}), {.fallback = kTransparent});
    // The handle in the item refers to this size component, not to the Image beside it on the same
    // node.
    auto* fit = img->GetNode()->AddComponent<GImage_SizeAdaptive>();
    fit->scale = 1;
    item->taskImg = eng::Handle<GImage_SizeAdaptive>(fit);
    item->taskIntroTxt = eng::Handle<eng::Text>(
        Text(row, "taskIntroTxt", At({-20, 0}, {340, 200}), "", {.size = 44, .color = colors::kInk, .bold = true}));
    auto* build = ButtonOf<TK_BtnScale>(row, "buildBtn", At({270, 0}, {240, 130}),
                                        {.sprite = "Btn_Green", .fallback = colors::kGreen});
    eng::Image* icon = Image(build->GetNode(), "currencyIcon", At({-60, 8}, {76, 76}),
                             {.sprite = "Item_Img_Star", .fallback = colors::kYellow, .atlas = "Item"});
    item->currencyIcon = eng::Handle<eng::Image>(icon);
    item->currencyNumTxt =
        eng::Handle<eng::Text>(Text(build->GetNode(), "currencyNumTxt", At({36, 8}, {120, 90}), "0", Bold(58)));
    item->buildBtn = eng::Handle<eng::Button>(build);
    // The check mark is centred where the build button is, at x 270. It starts hidden, and showing
    // it without hiding the button would draw one over the other.
    eng::Node* check = Image(row, "buyClickImg", At({270, 0}, {120, 120}),
                             {.sprite = "Circle", .color = colors::kGreen, .fallback = colors::kGreen})
                           ->GetNode();
    Text(check, "txt_Check", Stretch(), "\u2713", Bold(84));
    check->SetActive(false);
    item->buyClickImg = eng::Handle<eng::Node>(check);
    return item;
}

// The task card's parts hang from its top, so the card can end under its list when there is no offer below it.
Place FromCardTop(eng::Vec2 pos, eng::Vec2 size) {
    // The card's centre is half its height below its top edge. A y of 420 thus becomes 420 minus
    // half of kCardHeight, measured from the top: at full height this is the same spot as 420
    // above the centre, and when the card gets shorter the part keeps its distance from the top.
    return Place{.pos = {pos.x, pos.y - Panel_BuildArea::kCardHeight / 2},
                 .size = size,
                 .anchorMin = {0.5f, 1},
                 .anchorMax = {0.5f, 1}};
}

// Layers from back to front are the dimmed mask, the animated panel with the card, and the touch
// blocker. The component's handles are filled in as the parts are made, so a new field needs its
// assignment here too.
eng::Node* BuildArea(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_BuildArea::kName);
    auto* w = root->AddComponent<Panel_BuildArea>();
    // Created before the card, so it gets only the taps that land outside the card.
    auto* mask = Button(root, "maskBtn", Stretch(), {.sprite = "", .fallback = colors::kDim});
    if (auto* img = mask->GetNode()->GetComponent<eng::Image>()) img->SetColor({0, 0, 0, 0.45f});
    w->maskBtn = eng::Handle<eng::Button>(mask);

    // The card hangs under this node, apart from the mask, so moving or fading it leaves the
    // dimming in place. Its height is the constant that FromCardTop halves.
    eng::Node* panel =
        Panel(root, "tra_animation", At({0, Panel_BuildArea::kCardY}, {940, Panel_BuildArea::kCardHeight}));
    panel->AddComponent<eng::CanvasGroup>();
    w->tra_animation = eng::Handle<eng::Node>(panel);
    eng::Node* card = Card(panel, "trans_Card", Stretch());
    // The text is empty because the building's name is known only at run time. The node is then
    // renamed to match the field that holds it.
    eng::Text* name = Ribbon(card, "", "Panel_Ribbon_Green", false);
    name->GetNode()->SetName("buildNameTxt");
    w->buildNameTxt = eng::Handle<eng::Text>(name);
    w->closeBtn = eng::Handle<eng::Button>(ButtonOf<TK_BtnScale>(card, "closeBtn", FromCardTop({410, 570}, {130, 140}),
                                                                 {.sprite = "Btn_Close", .fallback = colors::kRed}));

    w->processTitleTxt = eng::Handle<eng::Text>(Text(card, "processTitleTxt", FromCardTop({-60, 420}, {640, 70}), "",
                                                     {.size = 46, .color = colors::kInk, .bold = true}));
    Image(card, "img_ProcessBg", FromCardTop({-60, 335}, {620, 70}),
          {.sprite = "White_Rounded", .color = kBar, .fallback = kBar});
    // The fill is 600 by 52 inside a back of 620 by 70, which leaves a rim of 10 at the sides and
    // 9 above and below. All three parts of the bar share one centre.
    eng::Image* fill = Image(card, "processSlider", FromCardTop({-60, 335}, {600, 52}),
                             {.sprite = "White_Rounded", .color = colors::kGreen, .fallback = colors::kGreen});
    // The fill amount crops the image only in Filled mode; with another type the bar would stay at
    // full length.
    fill->SetType(eng::Image::Type::Filled);
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    w->processSlider = eng::Handle<eng::Image>(fill);
    w->processTxt =
        eng::Handle<eng::Text>(Text(card, "processTxt", FromCardTop({-60, 335}, {300, 60}), "0/0", Bold(44)));
    auto* box =
        ButtonOf<TK_BtnScale>(card, "BoxImage", FromCardTop({330, 360}, {160, 170}),
                              {.sprite = "BtnRound_Yellow", .fallback = colors::kYellow, .icon = "Icon_Trophy"});
    w->BoxImage = eng::Handle<eng::Button>(box);

    eng::Node* listNode = Panel(card, "BuildAreaTaskScrollview", FromCardTop({0, -10}, {840, 580}));
    // The list has two fixed rows, added from top to bottom. Each is 250 high and centred at 150
    // or -150, so they cover 25 to 275 and -275 to -25: a gap of 50 between them and 15 to spare
    // at each end of the 580 high list.
    auto* list = listNode->AddComponent<BuildScrollview::BuildAreaTaskScrollview>();
    list->cells.emplace_back(TaskRow(listNode, "BuildTaskItem_0", {0, 150}));
    list->cells.emplace_back(TaskRow(listNode, "BuildTaskItem_1", {0, -150}));
    w->buildAreaTaskScrollview = eng::Handle<BuildScrollview::BuildAreaTaskScrollview>(list);
    // An empty marker over the first row's build button: the list's y of -10 plus the row's 150
    // gives 140, and 270 is the button's x within the row. Moving the list, the row or the button
    // means moving this as well.
    w->guidHandPos = eng::Handle<eng::Node>(Panel(card, "guidHandPos", FromCardTop({270, 140}, {10, 10})));

    // The offer covers -560 to -360 and the list ends at -300, so 60 lie between them. As the
    // lowest part of the card it can be hidden and the card shortened without moving anything
    // else.
    eng::Node* offer = Panel(card, "oneCompleteTran", FromCardTop({0, -460}, {840, 200}));
    Text(offer, "txt_FinishNow", At({-200, 0}, {400, 120}), "Finish now",
         {.size = 46, .color = colors::kInk, .bold = true})
        ->GetNode()
        ->AddComponent<LocalizationText>()
        ->SetKeyString("Finish now");
    auto* finish = ButtonOf<TK_BtnScale>(offer, "completeAreaBtn", At({200, 0}, {300, 140}),
                                         {.sprite = "Btn_Yellow", .fallback = colors::kYellow});
    Image(finish->GetNode(), "img_Star", At({-80, 8}, {80, 80}),
          {.sprite = "Item_Img_Star", .fallback = colors::kYellow, .atlas = "Item"});
    w->completeAreaStarNumTxt = eng::Handle<eng::Text>(
        Text(finish->GetNode(), "completeAreaStarNumTxt", At({30, 8}, {170, 90}), "0", Bold(58)));
    w->completeAreaBtn = eng::Handle<eng::Button>(finish);
    // Shares the finish button's place at x 200 and starts hidden, like the check mark in a task
    // row.
    eng::Node* done = Image(offer, "completeAreaBuyClickImg", At({200, 0}, {120, 120}),
                            {.sprite = "Circle", .color = colors::kGreen, .fallback = colors::kGreen})
                          ->GetNode();
    Text(done, "txt_Check", Stretch(), "\u2713", Bold(84));
    done->SetActive(false);
    w->completeAreaBuyClickImg = eng::Handle<eng::Node>(done);
    offer->SetActive(false);
    w->oneCompleteTran = eng::Handle<eng::Node>(offer);

    // An almost invisible sheet that takes touches, so nothing beneath it can be pressed while it
    // is active. It has to stay the root's last child to cover the card and the mask, and it
    // starts inactive so the window can be used.
    eng::Node* blocker =
        Image(root, "clickMask", Stretch(), {.color = {0, 0, 0, 0.01f}, .raycastTarget = true})->GetNode();
    blocker->SetActive(false);
    w->clickMask = eng::Handle<eng::Node>(blocker);
    return root;
}

// The unqualified name means this colour in the builders below; colors::kDim, which BuildArea's
// mask names as its fallback, is a separate constant.
constexpr eng::Color kDim{0, 0, 0, 0.55f};
constexpr eng::Color kPlate{0.20f, 0.16f, 0.30f, 0.62f};
constexpr int kGuideTipMaxWidth = 640;  // the gap between home's button columns
// How far below the tip's plate its shadow is built: 290 - 10 gives a y of 280.
constexpr float kTipShadowDrop = 10;
constexpr eng::Color kTipShadow{0, 0, 0, 0.28f};
constexpr eng::Color kLockPlate{0.55f, 0.55f, 0.60f, 1};

// Supplies the default minSize of 24 and passes the text through, so a Text call can be wrapped in
// place.
eng::Text* Localized(eng::Text* text, int minSize = 24) { return ui::LocalizedLabel(text, minSize); }

// A fill bar: its back, the filled image named `fillName` and a text named `textName` over it.
void ProgressBar(eng::Node* parent, eng::Vec2 pos, eng::Vec2 size, const std::string& fillName,
                 const std::string& textName, int textSize) {
    Image(parent, "img_BarBack", At(pos, size), {.sprite = "White_Rounded", .color = kBar, .fallback = kBar});
    // The fill is 16 narrower and 14 lower than its back: a bar of 380 by 56 gets a fill of 364 by
    // 42, with a rim of 8 at the sides and 7 above and below.
    eng::Image* fill = Image(parent, fillName, At(pos, {size.x - 16, size.y - 14}),
                             {.sprite = "White_Rounded", .color = colors::kGreen, .fallback = colors::kGreen});
    fill->SetType(eng::Image::Type::Filled);
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    // Empty at the start, in step with the "0/0" text, so no full bar shows before the real
    // progress is set.
    fill->SetFillAmount(0);
    Text(parent, textName, At(pos, {size.x, size.y}), "0/0", Bold(textSize));
}

// Makes one of two clips for the gift box: a 1.5 second opening that runs once, or a 2 second idle
// that repeats. The opening's last key values are the idle's first ones, so a change to either end
// must be made in both branches.
std::shared_ptr<eng::AnimationClip> GiftClip(const char* name, bool opening) {
    using P = eng::AnimationClip::Property;
    auto clip = std::make_shared<eng::AnimationClip>(name, opening ? 1.5f : 2.0f, !opening);
    if (opening) {
        // The scale overshoots to 1.15, dips to 0.95 and settles at 1, which gives the box a
        // bounce as it appears.
        clip->AddCurve("", P::Scale, {{0, 0.2f}, {0.45f, 1.15f}, {0.7f, 0.95f}, {1.5f, 1}},
                       eng::AnimationClip::Interpolation::Smooth);
        // The shake waits until 0.8 seconds, when most of the bounce is over. Its swings shrink
        // from 8 to 6 degrees and it is level again at 1.3.
        clip->AddCurve("", P::Rotation, {{0, 0}, {0.8f, 0}, {0.9f, -8}, {1.0f, 8}, {1.1f, -6}, {1.2f, 6}, {1.3f, 0}},
                       eng::AnimationClip::Interpolation::Smooth);
        // The lid rests at 95, the height BuildReward gives it, until 1.2 seconds. It then rises
        // to 170 while the next curve tilts it to 18 degrees.
        clip->AddCurve("lid", P::PositionY, {{0, 95}, {1.2f, 95}, {1.5f, 170}},
                       eng::AnimationClip::Interpolation::Smooth);
        clip->AddCurve("lid", P::Rotation, {{0, 0}, {1.2f, 0}, {1.5f, 18}}, eng::AnimationClip::Interpolation::Smooth);
    } else {
        // Continues from the opening's end: scale 1, lid at 170. These curves return to their
        // first value at 2 seconds, so the repeat has no jump.
        clip->AddCurve("", P::Scale, {{0, 1}, {1, 1.04f}, {2, 1}}, eng::AnimationClip::Interpolation::Smooth);
        clip->AddCurve("lid", P::PositionY, {{0, 170}, {1, 180}, {2, 170}}, eng::AnimationClip::Interpolation::Smooth);
        // Two equal keys hold the lid's tilt at 18 degrees for the whole clip.
        clip->AddCurve("lid", P::Rotation, {{0, 18}, {2, 18}}, eng::AnimationClip::Interpolation::Linear);
    }
    return clip;
}

// No handle is assigned here; the node names are all this builder offers for finding the parts.
// Renaming a node therefore means changing whatever looks it up.
eng::Node* BuildReward(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_BuildReward::kName);
    root->AddComponent<Panel_BuildReward>();
    auto* mask = Button(root, "clickMaskBtn", Stretch(), {.sprite = "", .fallback = kDim});
    if (auto* img = mask->GetNode()->GetComponent<eng::Image>()) img->SetColor(kDim);
    eng::Node* panel = Panel(root, "panelTran", Stretch());
    Image(panel, "img_Glow", At({0, 140}, {900, 900}),
          {.sprite = "Glow", .color = {1, 0.92f, 0.6f, 0.9f}, .fallback = kTransparent});
    // The animator goes on this node, so the bands and the lid, as its children, follow the scale
    // and the shake of the whole box.
    eng::Node* box = Panel(panel, "BuildRewardAnim", At({0, 40}, {360, 300}));
    Image(box, "img_Box", At({0, -30}, {320, 220}),
          {.sprite = "White_Rounded", .color = eng::Color::FromRgb(0xFFB531), .fallback = colors::kYellow});
    Image(box, "img_Band", At({0, -30}, {70, 220}),
          {.sprite = "White_Rounded", .color = eng::Color::FromRgb(0xFF5C7A), .fallback = colors::kRed});
    // GiftClip addresses this node by the name "lid", so the name must stay the same in both
    // places, and the node must stay a direct child of the animated box.
    eng::Node* lid =
        Image(box, "lid", At({0, 95}, {360, 90}),
              {.sprite = "White_Rounded", .color = eng::Color::FromRgb(0xFFCE5C), .fallback = colors::kYellow})
            ->GetNode();
    Image(lid, "img_LidBand", At({0, 0}, {70, 90}),
          {.sprite = "White_Rounded", .color = eng::Color::FromRgb(0xFF5C7A), .fallback = colors::kRed});
    auto controller = std::make_shared<eng::AnimatorController>("BuildRewardGift");
    // The state and its clip take their name from the same constant, which the window class also
    // owns, so a state played by that constant is found here.
    controller->AddState(0, Panel_BuildReward::kStartState, GiftClip(Panel_BuildReward::kStartState, true));
    controller->AddState(0, Panel_BuildReward::kEndState, GiftClip(Panel_BuildReward::kEndState, false));
    box->AddComponent<eng::Animator>(controller);
    // A small node without an image that only marks a position; rewardItemTran below is another.
    Panel(panel, "treasureOpenTran", At({0, 150}, {10, 10}));
    // Above the box and its spread entries, clear of the home buttons under the dim.
    Localized(Text(panel, "tipTxt", At({0, 330}, {900, 90}), "Tap to collect", Bold(56)));
    Panel(root, "rewardItemTran", At({0, 160}, {10, 10}));

    eng::Node* item = Panel(root, "showItemGo", At({0, 0}, {220, 220}));
    item->AddComponent<BuildRewardShowItem>();
    Image(item, "img_Back", Stretch(), {.sprite = "Circle", .color = {1, 1, 1, 0.85f}, .fallback = colors::kCream});
    eng::Image* picture = Image(item, "rewardImg", At({0, 0}, {170, 170}), {.fallback = kTransparent});
    picture->GetNode()->AddComponent<GImage_SizeAdaptive>()->scale = 1;
    // The count badge hangs over the item's lower right corner: centred at 70 and 120 wide, it
    // reaches x 130, which is 20 past the item's edge at 110.
    eng::Node* badge = Image(item, "rewardCountImg", At({70, -80}, {120, 64}),
                             {.sprite = "White_Rounded", .color = kPlate, .fallback = kPlate})
                           ->GetNode();
    Text(badge, "rewardCountTxt", Stretch(), "", Bold(44));
    // A child of the root, created last, so it is drawn above the box and the item and does not
    // move with either.
    Text(root, "goldNumTxt", At({0, 0}, {300, 90}), "", Bold(64, colors::kYellow, 4));
    return root;
}

// Has the same layering as BuildArea, a mask behind an animated panel with a card, but the parts
// are linked by name only. The texts left empty and the transparent picture wait for the
// building's data.
eng::Node* UnlockBuildArea(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_UnlockBuildArea::kName);
    root->AddComponent<Panel_UnlockBuildArea>();
    auto* mask = Button(root, "mask", Stretch(), {.sprite = "", .fallback = kDim});
    if (auto* img = mask->GetNode()->GetComponent<eng::Image>()) img->SetColor(kDim);
    eng::Node* panel = Panel(root, "tra_animation", At({0, 0}, {880, 1060}));
    panel->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(panel, "trans_Card", Stretch());
    // This title is fixed, unlike BuildArea's ribbon, which is created empty and filled with a
    // building's name.
    Ribbon(card, "New Area!", "Panel_Ribbon_Green");
    ButtonOf<TK_BtnScale>(card, "closeBtn", At({380, 470}, {130, 140}),
                          {.sprite = "Btn_Close", .fallback = colors::kRed});
    Text(card, "buildIndexTxt", At({0, 350}, {600, 80}), "",
         {.size = 52, .color = colors::kGrey, .bold = true, .wrap = false});
    Image(card, "unlockBuildImg", At({0, 60}, {460, 460}), {.fallback = kTransparent});
    Text(card, "unlockBuildImgNameTxt", At({0, -230}, {700, 90}), "",
         {.size = 64, .color = colors::kInk, .bold = true, .wrap = false});
    auto* unlock = ButtonOf<TK_BtnScale>(card, "unlockAreaBtn", At({0, -390}, {460, 150}),
                                         {.sprite = "Btn_Green", .fallback = colors::kGreen});
    Localized(Text(unlock->GetNode(), "Text", At({0, 6}, {400, 110}), "Unlock", Bold(60)));
    return root;
}

eng::Node* GuideBuild(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_GuideBuild::kName);
    root->AddComponent<Panel_GuideBuild>();
    // A plain image that takes touches, not a button: it keeps taps from the screen behind but
    // does nothing when pressed.
    Image(root, "mask", Stretch(), {.color = kDim, .raycastTarget = true});
    // A soft shadow under the tip's plate keeps to the plate's size and place.
    eng::Node* shadow = Image(root, "img_TipShadow", At({0, 290 - kTipShadowDrop}, {640, 160}),
                              {.sprite = "White_Rounded", .color = kTipShadow, .fallback = kTipShadow})
                            ->GetNode();
    // Within the gap between home's button columns and below the best score, so it hides none of them.
    eng::Node* tip = Image(root, "tipTran", At({0, 290}, {640, 160}),
                           {.sprite = "White_Rounded", .color = kPlate, .fallback = kPlate})
                         ->GetNode();
    // The shadow is created before the tip so that it lies underneath, yet it needs the tip's rect
    // to copy. That is why its size and follow components are added only now, once the tip exists.
    const eng::Handle<eng::RectTransform> tipRect(tip->GetComponent<eng::RectTransform>());
    auto* size = shadow->AddComponent<GSetSize>();
    size->aim = tipRect;
    size->isNotAnyDirection = false;
    // Keeps the size in step after the first layout, since the tip's width changes with its text.
    size->isUpdate = true;
    shadow->AddComponent<GFollow>()->followTrans = tipRect;
    TextStyle tipText = Bold(48);
    // Bold turns wrapping off; a long translation needs it on to stay within the plate's greatest
    // width.
    tipText.wrap = true;
    Localized(Text(tip, "txt_Tip", Stretch({30, 10}, {-30, -10}), "Tap here to start building!", tipText));
    // The plate hugs the tip in the player's language, up to the gap between the button columns; a longer
    // tip wraps inside that width.
    auto* row = tip->AddComponent<eng::HorizontalLayoutGroup>();
    // The same margins as the text's own stretch: 30 at the sides, 10 above and below. At the full
    // width of 640 the text gets 640 - 60 = 580.
    row->SetPadding({30, 30, 10, 10});
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    // Makes the plate as wide as its text asks for. The size cap added next is what stops a long
    // tip from spreading under the buttons at the sides.
    tip->AddComponent<eng::ContentSizeFitter>()->SetHorizontalFit(eng::ContentSizeFitter::FitMode::PreferredSize);
    tip->AddComponent<UIMaxSize>()->max = kGuideTipMaxWidth;
    // Starts hidden at the centre, so it has to be moved to its target before it is shown. It
    // takes no touches, so the picture itself never catches a tap.
    eng::Node* hand =
        Image(root, "hand", At({0, 0}, {170, 170}), {.sprite = "Icon_Hand", .fallback = colors::kWhite})->GetNode();
    hand->GetComponent<eng::Image>()->raycastTarget = false;
    hand->SetActive(false);
    return root;
}

eng::Node* GuideHandTemplate(eng::Node* parent) {
    eng::Node* node =
        Image(parent, "GuideHand", At({0, 0}, {170, 170}), {.sprite = "Icon_Hand", .fallback = colors::kWhite})
            ->GetNode();
    node->AddComponent<GuideHand>();
    return node;
}

// Builds one card of the building list with the parts for all its states at once; the component
// has to choose which of them show. The card measures 480 by 600, the cell size BuildTabPage gives
// its grid.
eng::Node* InfoCell(eng::Node* parent) {
    eng::Node* cell =
        Image(parent, "BuildInfoItem", At({0, 0}, {480, 600}), {.sprite = "Panel_Inner", .fallback = colors::kCream})
            ->GetNode();
    cell->AddComponent<BuildInfoItem>();
    // The unlocked and the locked title bars have the same place and size, so only one should be
    // visible at a time. The index text comes after both and reads on either.
    Image(cell, "titleImgUnlock", At({0, 254}, {420, 76}),
          {.sprite = "White_Rounded", .color = colors::kGreen, .fallback = colors::kGreen});
    Image(cell, "titleImgLock", At({0, 254}, {420, 76}),
          {.sprite = "White_Rounded", .color = kLockPlate, .fallback = kLockPlate});
    Text(cell, "buildIndexTxt", At({0, 256}, {400, 70}), "", Bold(44));
    Image(cell, "buildImg", At({0, 36}, {350, 350}), {.fallback = kTransparent});
    eng::Node* lock =
        Image(cell, "lockImg", At({0, 36}, {150, 150}), {.sprite = "Circle", .color = kPlate, .fallback = kPlate})
            ->GetNode();
    Localized(Text(lock, "txt_Lock", Stretch(), "Locked", Bold(34)));
    Text(cell, "buildingNameTxt", At({0, -166}, {440, 64}), "",
         {.size = 44, .color = colors::kInk, .bold = true, .wrap = false});
    eng::Node* building = Panel(cell, "buildingTran", Stretch());
    ProgressBar(building, {0, -232}, {380, 56}, "progressFill", "processTxt", 36);
    // The finished state has its own name text, in the same spot as buildingNameTxt above, so the
    // two would overlap if both were shown. Its check mark takes the place of the progress bar at
    // y -232.
    eng::Node* built = Panel(cell, "buildedTran", Stretch());
    Text(built, "buildedNameTxt", At({0, -166}, {440, 64}), "",
         {.size = 44, .color = colors::kInk, .bold = true, .wrap = false});
    eng::Node* check = Image(built, "img_Done", At({0, -232}, {64, 64}),
                             {.sprite = "Circle", .color = colors::kGreen, .fallback = colors::kGreen})
                           ->GetNode();
    Text(check, "txt_Check", Stretch(), "\u2713", Bold(44));
    // Lies over the picture's upper right corner: the button spans x 115 to 225 and y 91 to 201,
    // while the picture ends at x 175 and y 211.
    auto* view = ButtonOf<TK_BtnScale>(
        cell, "buildViewBtn", At({170, 146}, {110, 110}),
        {.sprite = "BtnRound_Blue", .fallback = colors::kBlue, .icon = "Icon_Play", .iconSize = {64, 64}});
    (void)view;
    return cell;
}

}  // namespace

// Lays its children out from place.size, so the place must carry a real width and height; a width
// of 200 or less leaves no room for the texts and the bar.
eng::Node* BuildTemplates::AreaButtonPart(eng::Node* parent, const ui::Place& place) {
    auto* b =
        ButtonOf<TK_BtnScale>(parent, "areaButton", place, {.sprite = "White_Rounded", .fallback = colors::kCard});
    eng::Node* node = b->GetNode();
    if (auto* img = node->GetComponent<eng::Image>()) img->SetColor({1, 1, 1, 0.92f});
    node->AddComponent<AreaButton>();
    const float w = place.size.x, h = place.size.y;
    // The icon ends 135 from the button's left edge and the texts start 150 from it, so a gap of
    // 15 remains at any width. For a width of 600 the icon is centred at -220 and the texts run
    // from -150 to 250.
    Image(node, "img_Icon", At({-w / 2 + 80, 0}, {110, 110}),
          {.sprite = "BtnRound_Yellow", .fallback = colors::kYellow});
    Image(node, "img_IconGlyph", At({-w / 2 + 80, 4}, {70, 70}), {.sprite = "Icon_Build", .fallback = colors::kWhite});
    eng::Node* building = Panel(node, "buildingTran", Stretch());
    Text(building, "areaTxt", At({50, h / 2 - 50}, {w - 200, 60}), "",
         {.size = 42, .color = colors::kInk, .bold = true, .wrap = false, .fitMin = 26});
    ProgressBar(building, {50, -22}, {w - 200, 52}, "processSlider", "processTxt", 34);
    // The finished state shows one larger name instead of the name and bar. The new-area mark
    // belongs to this panel and so is hidden along with it.
    eng::Node* built = Panel(node, "buildedTran", Stretch());
    Text(built, "areaTxtBig", At({50, 0}, {w - 200, 90}), "",
         {.size = 56, .color = colors::kInk, .bold = true, .wrap = false, .fitMin = 30});
    eng::Node* tip = Image(built, "NewAreatip", At({w / 2 - 40, h / 2 - 10}, {72, 72}),
                           {.sprite = "Circle", .color = colors::kRed, .fallback = colors::kRed})
                         ->GetNode();
    Text(tip, "txt_Tip", Stretch(), "!", Bold(48));
    // Attached to the button itself, not to either state panel, so it can show in both states.
    eng::Node* badge = Image(node, "RedPoint", At({w / 2 - 20, h / 2 - 20}, {50, 50}),
                             {.sprite = "Circle", .color = colors::kRed, .fallback = colors::kRed})
                           ->GetNode();
    // The button starts in the building state with no badge: buildingTran stays active, while the
    // badge and buildedTran are switched off.
    badge->SetActive(false);
    built->SetActive(false);
    return node;
}

// Builds the page from back to front: background, title, scrolling list, jump buttons, and the
// replay panel that covers the list.
eng::Node* BuildTemplates::BuildTabPage(eng::Node* parent, const ui::Place& place) {
    eng::RectTransform* rect = Rect(parent, "childPanel_Build", place);
    eng::Node* page = rect->GetNode();
    page->AddComponent<ChildPanel_Build>();
    eng::Image* bg = Image(page, "BG", Stretch(), {.color = eng::Color::FromRgb(0xFFF4E6)});
    // Filled mode lets the background be drawn partly, along the vertical, through its fill
    // amount.
    bg->SetType(eng::Image::Type::Filled);
    bg->fillMethod = eng::Image::FillMethod::Vertical;
    bg->fillOrigin = 1;
    // Stops taps on the page's empty parts from reaching whatever lies behind it.
    bg->raycastTarget = true;
    // The page covers the safe area; its content sits between the top bar and the tab bar.
    Localized(Text(page, "txt_Title",
                   Place{.pos = {0, -360}, .size = {800, 90}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}},
                   "Buildings", {.size = 64, .color = colors::kInk, .bold = true, .wrap = false}));

    // Two rows of buildings fit the view whole, so none starts cut off under the title.
    eng::Node* view = Rect(page, "buildInfoScrollview", Stretch({20, 240}, {-20, -410}))->GetNode();
    eng::Node* viewport = Panel(view, "viewport", Stretch());
    // Clips the cards to the viewport; without it they would scroll over the title and the tab
    // bar.
    viewport->AddComponent<eng::RectMask2D>();
    // The faint image gives the viewport a surface to catch drags that begin in the gaps between
    // cards.
    viewport->AddComponent<eng::Image>()->SetColor(eng::Color{1, 1, 1, 0.01f});
    // Anchors and pivot are at the top, so the content grows downwards and its first row stays
    // put. The width of 0 means exactly as wide as the viewport, and the height of 1400 lasts only
    // until the size fitter sets it from the grid.
    eng::RectTransform* content =
        Rect(viewport, "content",
             Place{.pos = {0, 0}, .size = {0, 1400}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    auto* grid = content->GetNode()->AddComponent<eng::GridLayoutGroup>();
    // Must equal the card size in InfoCell, because the grid resizes its children while the card's
    // parts sit at fixed offsets.
    grid->SetCellSize({480, 600});
    grid->SetSpacing({30, 20});
    grid->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    // Two columns need 480 * 2 + 30 = 990 across, and two rows with padding need 600 * 2 + 20 + 20
    // = 1240 in height.
    grid->SetConstraintCount(2);
    grid->SetChildAlignment(eng::TextAnchor::UpperCenter);
    grid->SetPadding({0, 0, 10, 10});
    content->GetNode()->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    // Added once the viewport and the content exist, since it needs both; scrolling is limited to
    // the vertical.
    auto* list = view->AddComponent<BuildAreaInfoScrollviewUI::BuildAreaInfoScrollview>();
    list->horizontal = false;
    list->SetViewport(viewport->GetComponent<eng::RectTransform>());
    list->SetContent(content);
    // Only one card is built here; the grid arranges further cards as they are added to the
    // content.
    InfoCell(content->GetNode());

    // Anchored to the middle of the right edge, over the list. Its group lets both jump buttons
    // fade together.
    eng::Node* jumps =
        Panel(page, "scrollShowBtnTran",
              Place{.pos = {-90, 0}, .size = {140, 420}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}});
    jumps->AddComponent<eng::CanvasGroup>();
    auto* up = ButtonOf<TK_BtnScale>(
        jumps, "UpBtn", At({0, 120}, {120, 120}),
        {.sprite = "BtnRound_Blue", .fallback = colors::kBlue, .icon = "Arrow_Down", .iconSize = {60, 60}});
    // Both buttons use the down arrow; turning it by 180 degrees makes the one for going up. The
    // check covers a button without an icon node.
    if (eng::Node* icon = up->GetNode()->DeepFind("img_Icon")) icon->SetLocalRotationZ(180);
    ButtonOf<TK_BtnScale>(
        jumps, "BottomBtn", At({0, -120}, {120, 120}),
        {.sprite = "BtnRound_Blue", .fallback = colors::kBlue, .icon = "Arrow_Down", .iconSize = {60, 60}});

    // Comes after the list and the jump buttons, so it covers them, and its back image takes the
    // touches that would otherwise reach them.
    eng::Node* replay = Panel(page, "BuildViewPanel", Stretch({0, 240}, {0, -300}));
    Image(replay, "img_Back", Stretch(), {.color = {0.72f, 0.88f, 1, 1}, .raycastTarget = true});
    eng::Node* frame = Panel(replay, "viewFrame", Stretch());
    // The picture is 2337 high, more than the panel may offer, so the frame cuts off what sticks
    // out.
    frame->AddComponent<eng::RectMask2D>();
    eng::Node* viewNode = Panel(frame, "buildingTorvelItem", Stretch());
    // The same wiring as the home background's view, except that no site image is built or
    // assigned for this one.
    auto* torvel = viewNode->AddComponent<BuildingTorvelItem>();
    eng::RectTransform* picture = Rect(viewNode, "BuildBGRect", At({0, 0}, {1080, 2337}));
    eng::Image* bgImage = Image(picture->GetNode(), "BuildBGSpritRender", Stretch(), {.color = kTransparent});
    torvel->BuildBGRect = eng::Handle<eng::RectTransform>(picture);
    torvel->BuildBGSpritRender = eng::Handle<eng::Image>(bgImage);
    // Placed beside the clipped frame rather than in it, so the mask cannot cut it and the picture
    // cannot cover it.
    ButtonOf<TK_BtnScale>(replay, "closeViewBuildPanelBtn",
                          Place{.pos = {-80, -80}, .size = {130, 140}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
                          {.sprite = "Btn_Close", .fallback = colors::kRed});
    return page;
}

// Stores function pointers only and builds nothing yet, so it has to run before the first of these
// paths is requested. The paths are the constants of the classes that own them, which keeps
// registration and lookup on the same string.
void BuildTemplates::Register() {
    auto& registry = eng::TemplateRegistry::Instance();
    registry.Register(BuildPartItem::kTemplatePath, &BuildPartTemplate);
    registry.Register(Panel_BuildAreaBG::kResPath, &BuildAreaBG);
    registry.Register(Panel_BuildArea::kResPath, &BuildArea);
    registry.Register(Panel_BuildReward::kResPath, &BuildReward);
    registry.Register(Panel_UnlockBuildArea::kResPath, &UnlockBuildArea);
    registry.Register(Panel_GuideBuild::kResPath, &GuideBuild);
    registry.Register(GuideHandMgr::RESOURCE_PATH_GUIDEHAND, &GuideHandTemplate);
}
