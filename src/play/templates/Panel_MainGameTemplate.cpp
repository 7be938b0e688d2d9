#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/ResourceManager.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/Collider_Wall.h"
#include "play/G_ScreenDragInput.h"
#include "play/GadgetButton.h"
#include "play/Img_loseCtr.h"
#include "play/MainGameBG.h"
#include "play/MainGame_NextCircle.h"
#include "play/Panel_Lose.h"
#include "play/Panel_MainGame.h"
#include "play/Panel_PMMergeTip.h"
#include "play/PlumorasReader.h"
#include "play/SkinLoader.h"
#include "play/Tra_pause.h"
#include "play/templates/PlayLayout.h"
#include "play/templates/PlayTemplates.h"
#include "player/StarShower.h"
#include "player/templates/EconomyTemplates.h"
#include "ranking/RankText.h"
#include "ranking/Rank_DragModel.h"
#include "services/ScreenShot.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GUICentering.h"
#include "ui/LocalizationMgr.h"
#include "ui/LocalizationText.h"
#include "ui/PageIndicator.h"
#include "ui/TK_BtnScale.h"
#include "ui/UISafeArea.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgetKit.h"
#include "ui/templates/UIWidgets.h"

namespace {

using ui::At;
using ui::Place;

// The box: box units are kBoxScale canvas units; the inner width is 2 * kBoxHalfWidth, the floor at
// kBottomY, the warning and the dead heights kShowY and kDeadY above it (all box units).
constexpr float kBoxScale = 150;
constexpr float kBoxHalfWidth = 3;
constexpr float kBottomY = -3.5f;
// Thick enough that a piece squeezed into a wall by a pop-in is pushed back inside, never through.
constexpr float kWallThickness = 2;
constexpr float kWallHeight = 14;
constexpr float kShowY = kBottomY + 1050 / kBoxScale;
constexpr float kDeadY = kBottomY + 1150 / kBoxScale;
constexpr float kBoxY = -210;      // the container's anchored y in the safe area
constexpr float kBoxArtTop = 590;  // the top of the box picture in the safe area
// The dropper rides this high above the container (canvas units) and hangs its piece this far below.
constexpr float kCloudY = 760;
constexpr float kHangY = -0.3f;
// Drag and tap limits: the widest piece the dropper gives (level 5) still fits beside a wall.
constexpr float kCloudLimitX = 352;
// The dropper's picture: its size and how far it sits above the dropper's point.
constexpr float kCloudSkinWidth = 300, kCloudSkinHeight = 200, kCloudSkinY = 40;
// The picture of a finished game: from just below the box's floor (the gadget bar under it is left out of
// the drawing) to just above the dropper's picture, as wide as the dropper goes, so the whole scene is in it.
constexpr float kCropMargin = 30;
constexpr float kCropTop = kBoxY + kCloudY + kCloudSkinY + kCloudSkinHeight / 2 + kCropMargin;
constexpr float kCropBottom = kBoxY + kBottomY * kBoxScale - kBoxArtFloorInset - 12;
constexpr float kCropWidth = 2 * (kCloudLimitX + kCloudSkinWidth / 2 + kCropMargin);

eng::BoxCollider2D* Wall(eng::Node* parent, const char* name, eng::Vec2 pos, eng::Vec2 size) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetLayer(kLayerWall);
    n->SetLocalPosition({pos.x, pos.y, 0});
    return n->AddComponent<eng::BoxCollider2D>(size);
}

// Rounds the floor's inner corner on `side` (-1 left, +1 right) as the box picture does, so no piece
// settles in the square corner behind the drawn one. Lives on the floor, whose name pieces recognise.
void CornerFillet(eng::BoxCollider2D* floor, float side) {
    constexpr int kSteps = 8;
    constexpr float kPi = 3.14159265f;
    const float r = kBoxArtCornerRadius / kBoxScale;
    const float wall = side * kBoxHalfWidth, top = floor->GetSize().y / 2;
    // The square corner, then the arc from the wall down to the floor.
    std::vector<eng::Vec2> outline{{wall, top}};
    for (int i = 0; i <= kSteps; ++i) {
        const float a = kPi / 2 * static_cast<float>(i) / kSteps;
        outline.push_back({wall - side * r * (1 - std::cos(a)), top + r * (1 - std::sin(a))});
    }
    if (side < 0) std::reverse(outline.begin(), outline.end());
    floor->GetNode()->AddComponent<eng::PolygonCollider2D>(std::move(outline));
}

eng::Node* Marker(eng::Node* parent, const char* name, eng::Vec2 pos) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetLocalPosition({pos.x, pos.y, 0});
    return n;
}

// A label above a value, as the top bar shows score and best.
eng::Text* Counter(eng::Node* parent, const char* name, const Place& place, const char* key, int size) {
    eng::Node* group = ui::Panel(parent, std::string(name) + "_Group", place);
    eng::Text* title =
        ui::Text(group, "txt_Title", At({0, place.size.y / 2 - 24}, {place.size.x, 48}),
                 LocalizationMgr::GetString(key), {.size = 34, .color = ui::colors::kWhite, .outline = 3});
    title->GetNode()->AddComponent<LocalizationText>()->SetKeyString(key);
    return ui::Text(group, name, At({0, -18}, {place.size.x, place.size.y - 40}), "0",
                    {.size = size, .color = ui::colors::kWhite, .bold = true, .outline = 5});
}

}  // namespace

namespace ui {

BoxRig ClassicBox(eng::Node* safe, eng::Node* fg) {
    BoxRig rig;
    // The box: its picture, the container with the walls, the dead line and the lose line.
    eng::RectTransform* containerRect = ui::Rect(safe, "PMContainer", At({0, kBoxY}, {2 * kBoxHalfWidth, 8}));
    eng::Node* container = containerRect->GetNode();
    container->SetLocalScale(kBoxScale);
    eng::Node* wallNode = eng::Node::Create("Collider_Wall", container);
    auto* walls = wallNode->AddComponent<Collider_Wall>();
    const float t = kWallThickness;
    walls->SetColliders(
        Wall(wallNode, "coll_left", {-kBoxHalfWidth - t / 2, kBottomY + kWallHeight / 2}, {t, kWallHeight}),
        Wall(wallNode, "coll_Right", {kBoxHalfWidth + t / 2, kBottomY + kWallHeight / 2}, {t, kWallHeight}),
        Wall(wallNode, Collider_Wall::kBottomName, {0, kBottomY - t / 2}, {2 * kBoxHalfWidth + 2 * t, t}));
    CornerFillet(walls->coll_Buttom(), -1);
    CornerFillet(walls->coll_Buttom(), 1);
    rig.walls = walls;
    // The box's picture rides with the walls (a shake moves them together), in canvas units.
    eng::Node* picture = eng::Node::Create("trans_BoxPicture", wallNode);
    picture->SetLocalScale(1 / kBoxScale);
    picture->SetAsFirstSibling();
    // The picture's inner faces meet the colliders' inner faces.
    const float boxArtBottom = kBoxY + kBottomY * kBoxScale - kBoxArtFloorInset;
    ui::Image(picture, "img_Box",
              At({0, (kBoxArtTop + boxArtBottom) / 2 - kBoxY},
                 {2 * (kBoxHalfWidth * kBoxScale + kBoxArtWallInset), kBoxArtTop - boxArtBottom}),
              {.sprite = "Box", .fallback = ui::colors::kCard});
    auto* reader = container->AddComponent<PlumorasReader>();
    rig.reader = reader;
    reader->walls = eng::Handle<Collider_Wall>(walls);
    rig.trans_CusBGPos = Marker(container, "trans_CusBGPos", {0, kBottomY});

    // The lose line's picture and collider, and the dead line's blinking copy with its two heights.
    const float lineWidth = 2 * kBoxHalfWidth;
    eng::Image* loseImg =
        ui::Image(container, "img_lose", At({0, 0}, {lineWidth, 0.08f}), {.color = {1, 0.45f, 0.45f, 0.35f}});
    loseImg->GetNode()->SetLocalPosition({0, kDeadY, 0});
    rig.img_lose = loseImg;
    eng::Node* loseColl = Marker(container, "coll_lose", {0, kDeadY});
    auto* loseBox = loseColl->AddComponent<eng::BoxCollider2D>(eng::Vec2{lineWidth, 0.05f});
    loseBox->SetTrigger(true);
    rig.coll_lose = loseBox;

    eng::Node* deadNode = eng::Node::Create("img_LoseCtr", container);
    auto* dead = deadNode->AddComponent<Img_loseCtr>();
    dead->obj_Show(Marker(deadNode, "obj_Show", {0, kShowY}));
    dead->obj_Dead(Marker(deadNode, "obj_Dead", {0, kDeadY}));
    eng::RectTransform* lineRect = ui::Rect(deadNode, "obj_Line", At({0, 0}, {lineWidth, 0.1f}));
    lineRect->GetNode()->SetLocalPosition({0, kDeadY, 0});
    dead->obj_Line = eng::Handle<eng::CanvasGroup>(lineRect->GetNode()->AddComponent<eng::CanvasGroup>());
    ui::Image(lineRect->GetNode(), "img_Line", ui::Stretch(), {.color = ui::colors::kRed});
    rig.dead = dead;

    // The front layer of the background sits above the box.
    fg->SetAsLastSibling();
    // The gadgets' own pictures (lines, stick, ball) draw above the box.
    rig.parent_Gadgets = ui::Rect(safe, "parent_Gadgets", ui::Stretch())->GetNode();

    // The dropper: the input moves "Cloud" in canvas units; its body works in box units.
    eng::RectTransform* area =
        ui::Rect(safe, "tra_CloudArea", At({0, kBoxY + kCloudY}, {2 * kBoxHalfWidth * kBoxScale, 240}));
    eng::Node* areaNode = area->GetNode();
    eng::RectTransform* cloudRect = ui::Rect(areaNode, "Cloud", At({0, 0}, {kCloudSkinWidth, kCloudSkinHeight}));
    eng::Node* cloudNode = cloudRect->GetNode();
    auto* input = cloudNode->AddComponent<G_ScreenDragInput>();
    auto* controller = cloudNode->AddComponent<CloudController>();
    controller->cloud_Left = eng::Handle<eng::Node>(Marker(areaNode, "cloud_Left", {-kCloudLimitX, 0}));
    controller->cloud_Right = eng::Handle<eng::Node>(Marker(areaNode, "cloud_Right", {kCloudLimitX, 0}));
    controller->cloud_Left_Click = eng::Handle<eng::Node>(Marker(areaNode, "cloud_Left_Click", {-kCloudLimitX, 0}));
    controller->cloud_Right_Click = eng::Handle<eng::Node>(Marker(areaNode, "cloud_Right_Click", {kCloudLimitX, 0}));
    controller->g_ScreenDragInput = eng::Handle<G_ScreenDragInput>(input);
    // The finger counts only where the box area is the first thing hit, so a popup or its dimmed mask
    // above the box takes the tap instead.
    eng::Image* dragArea = ui::Image(safe, "tra_DragArea", At({0, kBoxY + 190}, {1080, 1460}),
                                     {.color = {1, 1, 1, 0}, .raycastTarget = true});
    input->DragArea = eng::Handle<eng::RectTransform>(dragArea->GetNode()->GetComponent<eng::RectTransform>());
    input->isRaycast = true;
    rig.controller = controller;

    eng::Node* skinNode =
        ui::Rect(cloudNode, "cloudSkin", At({0, kCloudSkinY}, {kCloudSkinWidth, kCloudSkinHeight}))->GetNode();
    auto* cloudImage = ui::Image(skinNode, "img_Show", ui::Stretch(), {.sprite = "Cloud", .atlas = "Skin_Plumora_All"});
    auto* skinLoader = skinNode->AddComponent<SkinLoader>();
    skinLoader->img_Show = eng::Handle<eng::Image>(cloudImage);

    eng::Node* body = ui::Rect(cloudNode, "cloudBody", At({0, 0}, {2, 1}))->GetNode();
    body->SetLocalScale(kBoxScale);
    auto* cloud = body->AddComponent<Cloud>();
    cloud->tans_PlumoraParent = eng::Handle<eng::Node>(container);
    eng::RectTransform* lineStart = ui::Rect(body, "line_Start", At({0, kHangY}, {0.1f, 0.1f}));
    cloud->line_Start = eng::Handle<eng::Node>(lineStart->GetNode());
    eng::Image* aim = ui::Image(body, "img_Line", ui::Place{.pos = {0, kHangY}, .size = {0.06f, 1}, .pivot = {0.5f, 1}},
                                {.color = {1, 1, 1, 0.6f}});
    aim->GetNode()->SetActive(false);
    cloud->img_Line = eng::Handle<eng::Image>(aim);
    // Made after the line, so the waiting piece is drawn over it.
    cloud->generatePoint = eng::Handle<eng::Node>(Marker(body, "generatePoint", {0, kHangY}));
    cloud->cloudSkinLoader = eng::Handle<SkinLoader>(skinLoader);
    cloud->lineLayerMask(eng::LayerBit(kLayerPM) | eng::LayerBit(kLayerWall));
    reader->cloud = eng::Handle<Cloud>(cloud);
    rig.cloud = cloud;
    rig.container = container;
    return rig;
}

}  // namespace ui

namespace {

eng::Node* BuildPanel_MainGame(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_MainGame::kName);
    auto* window = root->AddComponent<Panel_MainGame>();

    // Behind everything: the gradient, then the player's background skin.
    auto* sky = ui::Panel(root, "img_Sky")->AddComponent<eng::RawImage>();
    sky->SetTexture(ResourceManager::BuiltInResources().Load<eng::Texture>("Textures/Backdrop"));
    sky->raycastTarget = false;
    if (!sky->GetTexture()) sky->SetColor(eng::Color::FromRgb(0xB9E7FF));
    ui::NotchCap(root);

    eng::RectTransform* safeArea = ui::Rect(root, "safeArea", ui::Stretch());
    eng::Node* safe = safeArea->GetNode();
    // The bars and the box stay clear of a notch or rounded corners.
    safe->AddComponent<UISafeArea>();
    window->safeArea = eng::Handle<eng::RectTransform>(safeArea);

    // The front layer of a layered background is lifted above the box into trans_FG (made below).
    eng::Node* fg = ui::Panel(safe, "trans_FG");
    window->MainGameBG = eng::Handle<MainGameBG>(ui::Backdrop(safe, "MainGameBG", fg));
    window->MainGameBG->coveredBackdrop = eng::Handle<eng::Node>(sky->GetNode());
    fg->SetAsLastSibling();

    const ui::BoxRig rig = ui::ClassicBox(safe, fg);
    window->collider_Wall = eng::Handle<Collider_Wall>(rig.walls);
    window->plumorasReader = eng::Handle<PlumorasReader>(rig.reader);
    window->trans_CusBGPos = eng::Handle<eng::Node>(rig.trans_CusBGPos);
    window->img_lose = eng::Handle<eng::Image>(rig.img_lose);
    window->coll_lose = eng::Handle<eng::BoxCollider2D>(rig.coll_lose);
    window->img_LoseCtr = eng::Handle<Img_loseCtr>(rig.dead);
    window->parent_Gadgets = eng::Handle<eng::Node>(rig.parent_Gadgets);
    window->cloudController = eng::Handle<CloudController>(rig.controller);
    window->cloud = eng::Handle<Cloud>(rig.cloud);

    // The top bar: best score, score, next piece and pause.
    eng::Node* top =
        ui::Panel(safe, "tra_Top",
                  ui::Place{.pos = {0, -150}, .size = {1040, 200}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}});
    // The ring of the eleven levels, top left.
    ui::LevelRing(top, "MainGame_NextCircle", At({-425, 0}, {170, 170}), 64, 40);
    window->txt_HighestScore =
        eng::Handle<eng::Text>(Counter(top, "txt_HighestScore", At({-240, 0}, {210, 150}), "Best", 52));
    window->txt_score = eng::Handle<eng::Text>(Counter(top, "txt_score", At({0, 0}, {290, 190}), "Score", 88));
    eng::Node* next = ui::Panel(top, "tra_randPM", At({250, 0}, {150, 150}));
    ui::Image(next, "img_Bubble", ui::Stretch(),
              {.sprite = "Circle", .color = {1, 1, 1, 0.55f}, .fallback = {1, 1, 1, 0.55f}});
    eng::RectTransform* pmRect = ui::Rect(next, "img_pm1", At({0, 0}, {120, 120}));
    pmRect->GetNode()->AddComponent<eng::Image>()->raycastTarget = false;
    pmRect->GetNode()->AddComponent<GImage_SizeAdaptive>();
    eng::Text* nextLabel = ui::Text(next, "txt_Next", At({0, -95}, {200, 44}), LocalizationMgr::GetString("Next"),
                                    {.size = 32, .color = ui::colors::kWhite, .outline = 3});
    nextLabel->GetNode()->AddComponent<LocalizationText>()->SetKeyString("Next");
    window->tra_randPM = eng::Handle<eng::Node>(next);
    ui::ScaleButton(top, "btn_pause", At({430, 0}, {150, 160}),
                    {.sprite = "BtnRound_Yellow", .fallback = ui::colors::kYellow, .icon = "Icon_Pause"});
    eng::Text* stepText =
        ui::Text(top, "txt_step", At({0, -120}, {300, 40}), "", {.size = 30, .color = ui::colors::kWhite});
    stepText->GetNode()->SetActive(false);  // the classic game shows no steps
    window->txt_step = eng::Handle<eng::Text>(stepText);
    // Under the top bar: the star balance on the left, the leaderboard button on the right.
    eng::Node* under =
        ui::Panel(safe, "tra_UnderTop",
                  ui::Place{.pos = {0, -330}, .size = {1040, 110}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}});
    window->starShower = eng::Handle<StarShower>(ui::StarCounter(under, "StarShower", At({-340, 0}, {300, 96})));
    eng::Node* scoreBtn = ui::ScaleButton(under, "img_ScoreBtn", At({430, 0}, {130, 130}),
                                          {.sprite = "BtnRound_Blue", .fallback = ui::colors::kBlue})
                              ->GetNode();
    // A podium of three bars.
    for (const auto& [x, h] : {std::pair{-30.0f, 44.0f}, std::pair{0.0f, 66.0f}, std::pair{30.0f, 32.0f}})
        ui::Image(scoreBtn, "img_Podium", Place{.pos = {x, -30 + h / 2 + 4}, .size = {26, h}},
                  {.sprite = "White_Rounded", .color = ui::colors::kWhite, .fallback = ui::colors::kWhite})
            ->raycastTarget = false;
    window->img_ScoreBtn = eng::Handle<eng::Node>(scoreBtn);
    const ui::RankBoardRig board = ui::RankBoard(root);
    window->rank = eng::Handle<Rank_DragModel>(board.rank);
    window->closeRankBtn = eng::Handle<eng::Node>(board.closeButton);
    window->RankPanel = eng::Handle<eng::Node>(board.panel);

    // The gadget buttons under the box; the template button is taken into their pool.
    eng::Node* gadgetButtons = ui::Rect(safe, "parent_GadgetButton", At({0, kBoxY - 645}, {1000, 170}))->GetNode();
    eng::Node* gadgetButton = ui::GadgetButtonView(gadgetButtons, "GadgetButton", At({0, 0}, {150, 150}));
    window->parent_GadgetButton = eng::Handle<eng::Node>(gadgetButtons);
    window->template_GadgetButton = eng::Handle<GadgetButton>(gadgetButton->GetComponent<GadgetButton>());

    // The picture of a finished game covers the box and the dropper above it.
    window->CropRect = eng::Handle<eng::RectTransform>(
        ui::Rect(safe, "CropRect", At({0, (kCropTop + kCropBottom) / 2}, {kCropWidth, kCropTop - kCropBottom})));
    // The score, drawn into the picture only (its top-left corner, beside the dropper's reach).
    eng::Text* pictureScore = ui::Text(
        window->CropRect->GetNode(), "txt_PictureScore",
        ui::Place{.pos = {24, -20}, .size = {420, 90}, .anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}}, "",
        {.size = 60,
         .color = ui::colors::kWhite,
         .align = eng::TextAnchor::MiddleLeft,
         .bold = true,
         .outline = 4,
         .fitMin = 30});
    pictureScore->GetNode()->SetActive(false);

    // Input blocker over the box during the lose sequence.
    eng::Node* mask =
        ui::Image(safe, "mask", ui::Stretch(), {.color = {0, 0, 0, 0.001f}, .raycastTarget = true})->GetNode();
    mask->SetActive(false);
    window->mask = eng::Handle<eng::Node>(mask);

    // Flying stars draw above the box and the bar.
    window->trans_StarParent = eng::Handle<eng::Node>(ui::Rect(root, "trans_StarParent", ui::Stretch())->GetNode());

    // The pause panel, and a second panel with only its close button.
    eng::Node* pause = ui::PausePanel(root)->GetNode();
    pause->SetActive(false);
    window->tra_pause = eng::Handle<eng::Node>(pause);
    eng::Node* challenge = ui::Panel(root, "tra_challengeLose");
    eng::Node* challengeAnim = ui::Panel(challenge, "tra_animation");
    challengeAnim->AddComponent<eng::CanvasGroup>();
    eng::Node* card = ui::Card(challengeAnim, "trans_Card", At({0, 0}, {800, 500}));
    ui::Ribbon(card, "Tips");
    ui::ScaleButton(card, "btn_chaInterAds", At({0, -120}, {330, 150}), {.label = "OK"});
    challenge->SetActive(false);
    window->tra_challengeLose = eng::Handle<eng::Node>(challenge);
    return root;
}

// The game-over window: a card with the score, the stars of the game, the final box and two buttons.
eng::Node* BuildPanel_Lose(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_Lose::kName);
    auto* window = root->AddComponent<Panel_Lose>();
    ui::Image(root, "img_Dim", ui::Stretch(), {.color = ui::colors::kDim, .raycastTarget = true});
    eng::Node* safe = ui::Panel(root, "safeArea");
    safe->AddComponent<eng::CanvasGroup>();
    window->safeArea = eng::Handle<eng::Node>(safe);
    eng::Node* card = ui::Card(safe, "trans_Card", At({0, -40}, {900, 1500}));
    ui::Ribbon(card, "Game over");
    // The coins sit on the card under its ribbon: at the top of the screen they covered the game's own "Score".
    ui::GoldCounter(card, "GoldShower", At({0, 612}, {320, 90}));
    ui::Text(card, "txt_ScoreTitle", At({0, 505}, {700, 60}), LocalizationMgr::GetString("Score"), {.size = 44})
        ->GetNode()
        ->AddComponent<LocalizationText>()
        ->SetKeyString("Score");
    window->txt_score =
        eng::Handle<eng::Text>(ui::Text(card, "txt_score", At({0, 415}, {700, 130}), "0",
                                        {.size = 120, .color = ui::colors::kPink, .bold = true, .outline = 4}));
    // The count follows right beside its star, as wide as its text; the pair is centred once filled.
    eng::Node* stars = ui::Panel(card, "tra_Stars", At({0, 315}, {600, 80}));
    auto* starRow = stars->AddComponent<eng::HorizontalLayoutGroup>();
    starRow->SetSpacing(16);
    starRow->SetChildControlWidth(true);
    starRow->SetChildControlHeight(false);
    starRow->SetChildForceExpandWidth(false);
    starRow->SetChildAlignment(eng::TextAnchor::MiddleLeft);
    eng::Image* star =
        ui::Image(stars, "img_Star", At({0, 0}, {72, 72}), {.sprite = "Icon_Star", .fallback = ui::colors::kYellow});
    star->GetNode()->AddComponent<eng::LayoutElement>()->SetPreferredWidth(72);
    eng::Text* starNum = ui::Text(stars, "txt_StarNum", At({0, 0}, {380, 70}), "",
                                  {.size = 46, .align = eng::TextAnchor::MiddleLeft, .wrap = false});
    window->txt_StarNum = eng::Handle<eng::Text>(starNum);
    auto* centring = stars->AddComponent<GUICentering>();
    centring->childRectTransforms = {
        eng::Handle<eng::RectTransform>(star->GetNode()->GetComponent<eng::RectTransform>()),
        eng::Handle<eng::RectTransform>(starNum->GetNode()->GetComponent<eng::RectTransform>())};
    window->tra_Stars = eng::Handle<GUICentering>(centring);
    eng::Node* frame = ui::Image(card, "img_Frame", At({0, -105}, {560, 720}),
                                 {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
                           ->GetNode();
    eng::Image* picture = ui::Image(frame, "img_Lose", ui::Stretch({14, 14}, {-14, -14}));
    picture->preserveAspect = true;
    window->img_Lose = eng::Handle<eng::Image>(picture);
    auto* home = ui::ScaleButton(card, "btn_Home", At({-200, -580}, {330, 150}),
                                 {.sprite = "Btn_Blue", .fallback = ui::colors::kBlue, .label = "Home"});
    // A new player's first game leads home from here.
    ui::RedBadge(home->GetNode(), {330, 150}, {Vorn::ERedPointItem::BabyGoHome});
    ui::ScaleButton(card, "btn_Share", At({200, -580}, {330, 150}), {.label = "Share"});
    // Saves a picture of the screen into the player's pictures folder.
    ui::ScaleButton(
        card, "btn_ScreenShot", At({355, -400}, {130, 130}),
        {.sprite = "BtnRound_Blue", .fallback = ui::colors::kBlue, .icon = "Icon_Gallery", .iconSize = {80, 80}})
        ->GetNode()
        ->AddComponent<ScreenShot>();
    return root;
}

}  // namespace

void RegisterClassicWindowTemplates() {
    auto& r = eng::TemplateRegistry::Instance();
    r.Register(Panel_MainGame::kResPath, &BuildPanel_MainGame);
    r.Register(Panel_Lose::kResPath, &BuildPanel_Lose);
    Panel_PMMergeTip::RegisterTemplate();
    RegisterGadgetWindowTemplates();
}
