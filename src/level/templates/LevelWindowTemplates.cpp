/*
 * Builds the node trees of three level windows (the game screen, the entry card and the task
 * banner) and registers their builders by resource path. Each builder makes a root, adds the
 * window's component, then creates children and stores handles to the ones the component works
 * with. Nodes are created back to front, because a later sibling draws over an earlier one. The
 * game screen mixes two units: most of it is in canvas units, while the box and the dropper's body
 * are scaled by kBoxScale and laid out in box units. Icons and names are shared between builders,
 * so a renamed node can break a lookup by name.
 */
#include <string>
#include <vector>

#include "app/ResourceManager.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/Cloud_Level.h"
#include "level/DarkCloud.h"
#include "level/DarkCloudPowerBar.h"
#include "level/PMComboHint.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_LevelGameTaskTip.h"
#include "level/Panel_MainGame_Level.h"
#include "level/editor/GameCoordinateReference.h"
#include "level/templates/LevelTemplates.h"
#include "play/CloudController.h"
#include "play/Collider_Wall.h"
#include "play/G_ScreenDragInput.h"
#include "play/GadgetButton.h"
#include "play/Img_loseCtr.h"
#include "play/SkinLoader.h"
#include "play/Tra_pause.h"
#include "play/templates/PlayLayout.h"
#include "play/templates/PlayTemplates.h"
#include "player/GoldShower.h"
#include "player/templates/EconomyTemplates.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/LocalizationMgr.h"
#include "ui/LoopDisplay.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

using ui::At;
using ui::Place;

// The level box has the classic box's measures (box units of kBoxScale canvas units).
constexpr eng::Color kLimitWarn{1, 0.25f, 0.2f, 0.85f};
// Canvas units per box unit. Dividing a canvas length by it gives box units, and a node scaled by
// it lets its children be placed in box units.
constexpr float kBoxScale = 150;
constexpr float kBoxHalfWidth = 3;
constexpr float kBottomY = -3.5f;
constexpr float kWallThickness = 2;
constexpr float kWallHeight = 14;
// Both heights are measured up from the floor in canvas units and then converted: 1050 / 150 = 7
// gives -3.5 + 7 = 3.5, and 1150 / 150 gives about 4.17. The second is thus 100 canvas units above
// the first.
constexpr float kShowY = kBottomY + 1050 / kBoxScale;
constexpr float kDeadY = kBottomY + 1150 / kBoxScale;
// The box's origin in the safe area, in canvas units. The floor follows from it: -260 + (-3.5 *
// 150) = -785.
constexpr float kBoxY = -260;
// The top edge of the box picture in safe-area coordinates, not relative to kBoxY as kCloudY is.
constexpr float kBoxArtTop = 540;
constexpr float kCloudY = 760;
// In box units, unlike kCloudY and kCloudLimitX beside it: -0.3 is 45 canvas units below the
// centre of the dropper's body.
constexpr float kHangY = -0.3f;
// The inner wall faces are at 3 * 150 = 450 canvas units from the middle, so a dropper held to 352
// leaves 98 units on either side for the piece's own width.
constexpr float kCloudLimitX = 352;

// A static strip of the box: a node on the wall layer with a box collider centred on pos. Position
// and size are in the parent's units, so under the scaled container they are box units. The layer
// matters, because the aim line's mask selects walls by it.
eng::BoxCollider2D* Wall(eng::Node* parent, const char* name, eng::Vec2 pos, eng::Vec2 size) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetLayer(kLayerWall);
    n->SetLocalPosition({pos.x, pos.y, 0});
    return n->AddComponent<eng::BoxCollider2D>(size);
}

// An empty node that only holds a position for a component to read through a handle. The position
// is in the parent's units: canvas units under the cloud areas, box units under the container.
eng::Node* Marker(eng::Node* parent, const char* name, eng::Vec2 pos) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetLocalPosition({pos.x, pos.y, 0});
    return n;
}

// One target icon: a disc with the target's name, its count and a met mark.
void TargetIcon(eng::Node* parent, const Place& place) {
    // The node name is part of the contract: the task banner finds the icon again by "targetItem".
    // The name and count start empty and the picture has no sprite, so the icon must be filled in
    // after it is built.
    eng::Node* icon = ui::Image(parent, "targetItem", place,
                                {.sprite = "Circle", .color = {1, 1, 1, 0.85f}, .fallback = {1, 1, 1, 0.85f}})
                          ->GetNode();
    // The picture takes 80% of the disc, for example 96 of 120 or 120 of 150. The count and the
    // mark below use fixed offsets and sizes, so they do not grow with the place that is passed
    // in.
    eng::Image* look = ui::Image(icon, "img_Target", At({0, 6}, {place.size.x * 0.8f, place.size.y * 0.8f}));
    look->preserveAspect = true;
    look->raycastTarget = false;
    ui::Text(icon, "txt_TargetName", At({0, 8}, {place.size.x, 50}), "",
             {.size = 30, .color = ui::colors::kInk, .bold = true});
    ui::Text(icon, "targetNum", At({38, -40}, {80, 50}), "",
             {.size = 40, .color = ui::colors::kPink, .bold = true, .outline = 3});
    // The mark sits at the same offset as the count and is created after it, so once shown it
    // covers the number. It starts hidden, as no target is met yet.
    eng::Node* done = ui::Image(icon, "completeImg", At({38, -40}, {50, 50}),
                                {.sprite = "Circle", .color = ui::colors::kGreen, .fallback = ui::colors::kGreen})
                          ->GetNode();
    ui::Text(done, "txt_Done", ui::Stretch(), "OK", {.size = 26, .color = ui::colors::kWhite, .bold = true});
    done->SetActive(false);
}

// The dark cloud crosses above the dropper from off-screen left to right, dropping over the box's width;
// its power bar sits under the box.
constexpr float kDarkCloudY = kBoxY + kCloudY + 130;
// Beyond the sides of the screen: the 250 wide cloud centred at -720 has its right edge at -595,
// outside the 1080 wide drag area, which ends at -540.
constexpr float kDarkCloudPathX = 720;
// 450 - 80 = 370, so drops start and stop 80 canvas units inside the walls.
constexpr float kDarkDropX = kBoxHalfWidth * kBoxScale - 80;
// -260 - 525 - 90 = -875, which is 90 canvas units under the box's floor line.
constexpr float kPowerBarY = kBoxY + kBottomY * kBoxScale - 90;

// Builds the dark cloud and its power bar under the safe area and links them: the bar gets a
// handle to the cloud, and the window gets handles to both. The cloud's four limits are separate
// markers at one height, so the path (-720 to 720) and the stretch with drops (-370 to 370) can be
// changed independently.
void DarkCloudParts(eng::Node* safe, Panel_MainGame_Level* window) {
    eng::Node* area = ui::Rect(safe, "DarkCloud", ui::Stretch())->GetNode();
    auto* dark = area->AddComponent<DarkCloud>();
    dark->moveLimit_Start = eng::Handle<eng::Node>(Marker(area, "moveLimit_Start", {-kDarkCloudPathX, kDarkCloudY}));
    dark->moveLimit_End = eng::Handle<eng::Node>(Marker(area, "moveLimit_End", {kDarkCloudPathX, kDarkCloudY}));
    dark->dropLimit_Start = eng::Handle<eng::Node>(Marker(area, "dropLimit_Start", {-kDarkDropX, kDarkCloudY}));
    dark->dropLimit_End = eng::Handle<eng::Node>(Marker(area, "dropLimit_End", {kDarkDropX, kDarkCloudY}));
    const eng::Color storm = eng::Color::FromRgb(0x59607A);
    // The picture starts on the path's start marker, so it is out of view until it is moved.
    eng::Image* body = ui::Image(
        area, "trans_DarkCloud", At({-kDarkCloudPathX, kDarkCloudY}, {250, 130}),
        {.sprite = "Cloud", .color = storm, .fallback = storm, .preserveAspect = true, .atlas = "Skin_Plumora_All"});
    dark->trans_DarkCloud = eng::Handle<eng::Node>(body->GetNode());
    window->darkCloud = eng::Handle<DarkCloud>(dark);

    const eng::Color dim = eng::Color::FromRgb(0x2E3247);
    // A sibling of the cloud's area and not its child, so hiding or moving one leaves the other
    // alone.
    eng::Node* barNode = ui::Image(safe, "darkCloudPowerBar", At({40, kPowerBarY}, {560, 44}),
                                   {.sprite = "White_Rounded", .color = dim, .fallback = dim})
                             ->GetNode();
    auto* power = barNode->AddComponent<DarkCloudPowerBar>();
    const eng::Color charge = eng::Color::FromRgb(0x9AA3E8);
    eng::Image* fill = ui::Image(barNode, "bar", ui::Stretch({6, 6}, {-6, -6}),
                                 {.sprite = "White", .color = charge, .fallback = charge});
    // The fill amount cuts the picture only in the Filled type. With the horizontal method the bar
    // grows sideways, and 0 starts it empty.
    fill->SetType(eng::Image::Type::Filled);
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    ui::Image(
        barNode, "img_DarkCloud", At({-330, 0}, {110, 70}),
        {.sprite = "Cloud", .color = storm, .fallback = storm, .preserveAspect = true, .atlas = "Skin_Plumora_All"});
    // Says what fills: without it the bar under the box reads as an empty slot.
    ui::LocalizedLabel(ui::Text(barNode, "txt_DarkCloud", ui::Stretch({16, 2}, {-16, -2}), "Dark cloud",
                                {.size = 30, .color = ui::colors::kWhite, .bold = true, .outline = 2, .wrap = false}),
                       18);
    power->darkCloud = eng::Handle<DarkCloud>(dark);
    power->bar = eng::Handle<eng::Image>(fill);
    window->darkCloudPowerBar = eng::Handle<DarkCloudPowerBar>(power);
}

// Builds the game screen from back to front: sky, box and props, losing line, dark cloud, dropper,
// drag area, top bar, end mask and pause panel. Moving a block changes what covers what and also
// which node receives a tap, so keep the order when adding parts.
eng::Node* BuildPanel_MainGame_Level(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_MainGame_Level::kName);
    auto* window = root->AddComponent<Panel_MainGame_Level>();
    auto* sky = ui::Panel(root, "img_Sky")->AddComponent<eng::RawImage>();
    sky->SetTexture(ResourceManager::BuiltInResources().Load<eng::Texture>("Textures/Backdrop"));
    sky->raycastTarget = false;
    // The plain light blue stands in when the backdrop texture did not load. With a texture the
    // colour is left alone, so the picture is not tinted.
    if (!sky->GetTexture()) sky->SetColor(eng::Color::FromRgb(0xB9E7FF));

    // Everything but the sky and the pause panel hangs under this node, so the window can move the
    // playing parts by this one rectangle while those two keep covering the whole root.
    eng::RectTransform* safeArea = ui::Rect(root, "middle", ui::Stretch());
    eng::Node* safe = safeArea->GetNode();
    window->safeArea = eng::Handle<eng::RectTransform>(safeArea);

    // The props behind the pieces, the box, then the two front layers.
    eng::Node* propBack = ui::Rect(safe, "trans_MapPropBack", ui::Stretch())->GetNode();
    // The size is in box units because the scale follows: 6 x 8 becomes 900 x 1200 canvas units.
    // Children of this node are placed in box units from its origin, which lies 3.5 units above
    // the floor.
    eng::Node* container = ui::Rect(safe, "PMContainer", At({0, kBoxY}, {2 * kBoxHalfWidth, 8}))->GetNode();
    container->SetLocalScale(kBoxScale);
    eng::Node* wallNode = eng::Node::Create("collider_Wall", container);
    auto* walls = wallNode->AddComponent<Collider_Wall>();
    const float t = kWallThickness;
    // Each collider is shifted outward by half its thickness so that its inner face lies on the
    // box's edge: the left one is centred at -3 - 1 = -4 and its face is at -3. The side walls
    // reach from -3.5 up to 10.5. The bottom is 6 + 2 * 2 = 10 wide, so it runs under both side
    // walls and leaves no gap at the corners.
    walls->SetColliders(
        Wall(wallNode, "coll_left", {-kBoxHalfWidth - t / 2, kBottomY + kWallHeight / 2}, {t, kWallHeight}),
        Wall(wallNode, "coll_Right", {kBoxHalfWidth + t / 2, kBottomY + kWallHeight / 2}, {t, kWallHeight}),
        Wall(wallNode, Collider_Wall::kBottomName, {0, kBottomY - t / 2}, {2 * kBoxHalfWidth + 2 * t, t}));
    window->collider_Wall = eng::Handle<Collider_Wall>(walls);
    eng::Node* picture = eng::Node::Create("trans_BoxPicture", wallNode);
    // Cancels the container's scale (150 * 1/150 = 1), so the box picture below can be sized in
    // canvas units.
    picture->SetLocalScale(1 / kBoxScale);
    picture->SetAsFirstSibling();
    // The art's lower edge in safe-area coordinates: the floor at -785, lowered by the inset so
    // that the drawn floor has thickness below the collider.
    const float boxArtBottom = kBoxY + kBottomY * kBoxScale - kBoxArtFloorInset;
    // The centre is the middle between the art's top and bottom. Subtracting kBoxY turns it from
    // safe-area into container coordinates, as the picture's parent has its origin at kBoxY. The
    // width adds the wall inset on both sides of the 900 wide inside.
    ui::Image(picture, "img_Box",
              At({0, (kBoxArtTop + boxArtBottom) / 2 - kBoxY},
                 {2 * (kBoxHalfWidth * kBoxScale + kBoxArtWallInset), kBoxArtTop - boxArtBottom}),
              {.sprite = "Box", .fallback = ui::colors::kCard});
    propBack->SetAsFirstSibling();
    eng::Node* propFront = ui::Rect(safe, "trans_MapPropFront", ui::Stretch())->GetNode();
    eng::Node* propFront2 = ui::Rect(safe, "trans_MapPropFront2", ui::Stretch())->GetNode();
    eng::Node* animParent = ui::Rect(safe, "tranAnimParent", ui::Stretch())->GetNode();

    // The box's edges for the level editor's placement.
    eng::Node* edges = Marker(container, GameCoordinateReference::kName, {0, 0});
    auto* reference = edges->AddComponent<GameCoordinateReference>();
    // The top edge is the losing line's height, about 4.17, and not the upper end of the walls at
    // 10.5.
    reference->top = eng::Handle<eng::Node>(Marker(edges, "top", {0, kDeadY}));
    reference->buttom = eng::Handle<eng::Node>(Marker(edges, "buttom", {0, kBottomY}));
    reference->left = eng::Handle<eng::Node>(Marker(edges, "left", {-kBoxHalfWidth, 0}));
    reference->right = eng::Handle<eng::Node>(Marker(edges, "right", {kBoxHalfWidth, 0}));

    const float lineWidth = 2 * kBoxHalfWidth;
    eng::Node* loseColl = Marker(container, "coll_lose", {0, kDeadY});
    // A trigger, so pieces pass through the line and the contact is still reported; a solid
    // collider would hold them up like a shelf. It is as wide as the box's inside and very thin
    // (0.05 units, or 7.5 canvas units).
    loseColl->AddComponent<eng::BoxCollider2D>(eng::Vec2{lineWidth, 0.05f})->SetTrigger(true);
    eng::Node* deadNode = eng::Node::Create("Img_loseCtr", container);
    auto* dead = deadNode->AddComponent<Img_loseCtr>();
    // Here obj_Show and obj_Dead are setter calls that take the node, while obj_Line below is a
    // handle field.
    dead->obj_Show(Marker(deadNode, "obj_Show", {0, kShowY}));
    dead->obj_Dead(Marker(deadNode, "obj_Dead", {0, kDeadY}));
    eng::RectTransform* lineRect = ui::Rect(deadNode, "obj_Line", At({0, 0}, {lineWidth, 0.1f}));
    // Lifts the drawn line to the same height as the trigger above. Both use kDeadY, so what the
    // player sees and what is detected stay together.
    lineRect->GetNode()->SetLocalPosition({0, kDeadY, 0});
    // The group lets the whole line be faded through a single alpha.
    dead->obj_Line = eng::Handle<eng::CanvasGroup>(lineRect->GetNode()->AddComponent<eng::CanvasGroup>());
    ui::Image(lineRect->GetNode(), "img_Line", ui::Stretch(), {.color = ui::colors::kRed});
    window->img_LoseCtr = eng::Handle<Img_loseCtr>(dead);

    DarkCloudParts(safe, window);

    // The dropper: the input moves "Cloud" in canvas units; its body and level skin work in box units.
    eng::RectTransform* area =
        ui::Rect(safe, "tra_CloudArea", At({0, kBoxY + kCloudY}, {2 * kBoxHalfWidth * kBoxScale, 240}));
    eng::Node* areaNode = area->GetNode();
    eng::Node* cloudNode = ui::Rect(areaNode, "Cloud", At({0, 0}, {300, 200}))->GetNode();
    auto* input = cloudNode->AddComponent<G_ScreenDragInput>();
    auto* controller = cloudNode->AddComponent<CloudController>();
    // The plain and the click limits are separate nodes with the same reach for now, so one pair
    // can be changed without the other. They are siblings of "Cloud", so they share its
    // coordinates and stay put while it moves.
    controller->cloud_Left = eng::Handle<eng::Node>(Marker(areaNode, "cloud_Left", {-kCloudLimitX, 0}));
    controller->cloud_Right = eng::Handle<eng::Node>(Marker(areaNode, "cloud_Right", {kCloudLimitX, 0}));
    controller->cloud_Left_Click = eng::Handle<eng::Node>(Marker(areaNode, "cloud_Left_Click", {-kCloudLimitX, 0}));
    controller->cloud_Right_Click = eng::Handle<eng::Node>(Marker(areaNode, "cloud_Right_Click", {kCloudLimitX, 0}));
    controller->g_ScreenDragInput = eng::Handle<G_ScreenDragInput>(input);
    // Fully transparent but a raycast target, so it takes the touches that steer the dropper. It
    // covers y from -800 to 660, from just under the floor to above the dropper. The top bar is
    // created later and so lies over it, which keeps its buttons in reach.
    eng::Image* dragArea = ui::Image(safe, "tra_DragArea", At({0, kBoxY + 190}, {1080, 1460}),
                                     {.color = {1, 1, 1, 0}, .raycastTarget = true});
    input->DragArea = eng::Handle<eng::RectTransform>(dragArea->GetNode()->GetComponent<eng::RectTransform>());
    input->isRaycast = true;
    window->cloudController = eng::Handle<CloudController>(controller);

    // 2 x 1.34 box units at scale 150 are 300 x 201 canvas units, about the size of the "Cloud"
    // node around it.
    eng::Node* body = ui::Rect(cloudNode, "cloudBody", At({0, 0}, {2, 1.34f}))->GetNode();
    body->SetLocalScale(kBoxScale);
    eng::Node* slotNode = ui::Rect(body, "cloudSkinLoader", ui::Stretch())->GetNode();
    auto* slot = slotNode->AddComponent<SkinLoader>();
    slot->trans_LoadParent = slotNode;
    slot->isOffsetScaleByParent = true;
    auto* cloud = body->AddComponent<Cloud_Level>();
    // The pivot at the top edge keeps the line's upper end at the hang point, so changing its
    // height makes it grow downward only. It starts hidden.
    eng::Image* aim = ui::Image(body, "img_Line", Place{.pos = {0, kHangY}, .size = {0.06f, 1}, .pivot = {0.5f, 1}},
                                {.color = {1, 1, 1, 0.6f}});
    aim->GetNode()->SetActive(false);
    cloud->img_Line = eng::Handle<eng::Image>(aim);
    // This node and generatePoint share the aim line's hang point. Change kHangY rather than one
    // of them, or the line and the piece would no longer start at the same place.
    cloud->line_Start = eng::Handle<eng::Node>(ui::Rect(body, "line_Start", At({0, kHangY}, {0.1f, 0.1f}))->GetNode());
    cloud->generatePoint =
        eng::Handle<eng::Node>(ui::Rect(body, "generatePoint", At({0, kHangY}, {0.1f, 0.1f}))->GetNode());
    cloud->skin_Cloud_Level_HandTrans = eng::Handle<eng::Node>(
        ui::Rect(body, "skin_Cloud_Level_HandTrans", At({0.25f, kHangY + 0.1f}, {0.1f, 0.1f}))->GetNode());
    cloud->cloudSkinLoader = eng::Handle<SkinLoader>(slot);
    // The parent is the scaled container, so what is put there lives in the same box units as the
    // walls.
    cloud->tans_PlumoraParent = eng::Handle<eng::Node>(container);
    cloud->trans_MapPropBack = eng::Handle<eng::Node>(propBack);
    cloud->trans_MapPropFront = eng::Handle<eng::Node>(propFront);
    cloud->trans_MapPropFront2 = eng::Handle<eng::Node>(propFront2);
    cloud->tranAnimParent = eng::Handle<eng::Node>(animParent);
    // The same node as trans_MapPropFront, so things placed through either handle share one layer
    // and their sibling order.
    cloud->trans_MapPropParent = eng::Handle<eng::Node>(propFront);
    window->pMComboHint = eng::Handle<PMComboHint>(BuildComboHint(container));
    // The aim line's mask takes the piece layer and the wall layer. The losing trigger and the
    // markers are not put on either of them here.
    cloud->lineLayerMask(eng::LayerBit(kLayerPM) | eng::LayerBit(kLayerWall));
    window->cloud = eng::Handle<Cloud_Level>(cloud);

    // The top bar: level, steps or seconds, targets and pause.
    eng::Node* top = ui::Panel(
        safe, "tra_Top", Place{.pos = {0, -160}, .size = {1040, 240}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}});
    eng::Node* limit =
        ui::Image(top, "img_Step", At({-360, 0}, {240, 200}), {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
            ->GetNode();
    // Created before the texts, so the glow lies behind the level and the count. The display
    // component goes on the parent, which stays active, while the glow node itself starts hidden.
    eng::Node* warnNode = ui::Panel(limit, "img_LimitWarn", ui::Stretch());
    auto* warnGroup = warnNode->AddComponent<eng::CanvasGroup>();
    ui::Image(warnNode, "img_Glow", ui::Stretch({-30, -30}, {30, 30}),
              {.sprite = "Glow", .color = kLimitWarn, .fallback = kLimitWarn});
    warnNode->SetActive(false);
    auto* warn = limit->AddComponent<LoopDisplay>();
    warn->obj_Line = eng::Handle<eng::CanvasGroup>(warnGroup);
    window->img_LimitWarn = eng::Handle<LoopDisplay>(warn);
    window->txt_Level = eng::Handle<eng::Text>(
        ui::Text(limit, "txt_Level", At({0, 55}, {230, 50}), "", {.size = 34, .color = ui::colors::kInk}));
    window->StepTxt =
        eng::Handle<eng::Text>(ui::Text(limit, "StepTxt", At({0, -20}, {230, 110}), "",
                                        {.size = 88, .color = ui::colors::kPink, .bold = true, .outline = 4}));
    eng::Node* bar = ui::Image(top, "tranTarget", At({60, 0}, {480, 220}),
                               {.sprite = "Panel_Inner", .color = {1, 1, 1, 0.5f}, .fallback = {1, 1, 1, 0.5f}})
                         ->GetNode();
    TargetIcon(bar, At({0, 0}, {120, 120}));
    window->tranTarget = eng::Handle<eng::Node>(bar);
    ui::ScaleButton(top, "btn_pause", At({430, 0}, {150, 160}),
                    {.sprite = "BtnRound_Yellow", .fallback = ui::colors::kYellow, .icon = "Icon_Pause"});
    // The balance the win routine's gold flies to.
    window->goldShower = eng::Handle<GoldShower>(ui::GoldCounter(top, "goldShower", At({-315, -175}, {370, 90})));
    // The piece after the waiting one, under the pause button.
    eng::Node* next = ui::Panel(top, "tra_randPM", At({400, -185}, {130, 130}));
    ui::Image(next, "img_Bubble", ui::Stretch(),
              {.sprite = "Circle", .color = {1, 1, 1, 0.55f}, .fallback = {1, 1, 1, 0.55f}});
    // The picture has no sprite yet, and it ignores raycasts so that it does not take taps from
    // what lies below.
    eng::RectTransform* nextPiece = ui::Rect(next, "img_pm1", At({0, 0}, {104, 104}));
    nextPiece->GetNode()->AddComponent<eng::Image>()->raycastTarget = false;
    nextPiece->GetNode()->AddComponent<GImage_SizeAdaptive>();
    // The text is looked up when the window is built.
    ui::Text(next, "txt_Next", At({0, -84}, {200, 40}), LocalizationMgr::GetString("Next"),
             {.size = 30, .color = ui::colors::kWhite, .outline = 3});
    window->tra_randPM = eng::Handle<eng::Node>(next);

    // Nearly invisible, but a raycast target: while active it swallows the taps meant for the drag
    // area and the top bar, which it covers as the last child of the safe area.
    eng::Node* mask =
        ui::Image(safe, "endMask", ui::Stretch(), {.color = {0, 0, 0, 0.001f}, .raycastTarget = true})->GetNode();
    mask->SetActive(false);
    window->mask = eng::Handle<eng::Node>(mask);

    // Added to the root after the safe area, so it lies above the whole game screen, the end mask
    // included, and its buttons work even while that mask is active.
    eng::Node* pause = ui::PausePanel(root)->GetNode();
    pause->SetActive(false);
    window->tra_pause = eng::Handle<eng::Node>(pause);
    return root;
}

// The task banner: a ribbon with the level and its targets; the targets fly above the fading "mask".
eng::Node* BuildPanel_LevelGameTaskTip(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_LevelGameTaskTip::kName);
    auto* window = root->AddComponent<Panel_LevelGameTaskTip>();
    // The group's alpha applies to the dim background and the card below it. The targets hang
    // under "NoMask", a sibling, so they stay opaque while this part fades.
    eng::Node* tipMask = ui::Panel(root, "mask");
    window->mask = eng::Handle<eng::CanvasGroup>(tipMask->AddComponent<eng::CanvasGroup>());
    window->bg = eng::Handle<eng::Node>(
        ui::Image(tipMask, "bg", ui::Stretch(), {.color = ui::colors::kDim, .raycastTarget = true})->GetNode());
    eng::Node* tipAnim = ui::Panel(tipMask, "tra_animation");
    tipAnim->AddComponent<eng::CanvasGroup>();
    eng::Node* tipCard = ui::Card(tipAnim, "trans_Card", At({0, 100}, {900, 520}));
    eng::Text* tipTitle = ui::Ribbon(tipCard, "", "Panel_Ribbon", false);
    // The ribbon names its own text node, so it is renamed here to the name of the window's field.
    tipTitle->GetNode()->SetName("titleTxt");
    window->titleTxt = eng::Handle<eng::Text>(tipTitle);
    ui::Text(tipCard, "txt_Tip", At({0, 150}, {800, 80}), LocalizationMgr::GetString("Reach the targets"),
             {.size = 48, .color = ui::colors::kInk, .bold = true});
    eng::Node* noMask = ui::Panel(root, "NoMask");
    window->NoMask = eng::Handle<eng::Node>(noMask);
    // Not a child of the card, yet placed to line up with it: y 40 is 60 below the card's centre
    // at 100. If the card is moved, this has to move with it.
    eng::Node* tipTargets = ui::Rect(noMask, "targetItemParent", At({0, 40}, {760, 300}))->GetNode();
    window->targetItemParent = eng::Handle<eng::Node>(tipTargets);
    TargetIcon(tipTargets, At({0, 0}, {150, 150}));
    // Must follow the TargetIcon call, which creates the child with this name and returns nothing.
    window->targetItem = eng::Handle<eng::Node>(tipTargets->FindChild("targetItem"));
    return root;
}

// The level entry: a card with the level number, its targets and the start button.
eng::Node* BuildPanel_LevelEnter(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_LevelEnter::kName);
    auto* window = root->AddComponent<Panel_LevelEnter>();
    // Takes the taps around the card so that they do not reach what is behind the window. It comes
    // before the card, so the card's buttons stay on top of it.
    eng::Node* mask =
        ui::Image(root, "mask", ui::Stretch(), {.color = ui::colors::kDim, .raycastTarget = true})->GetNode();
    (void)mask;
    eng::Node* anim = ui::Panel(root, "tra_animation");
    anim->AddComponent<eng::CanvasGroup>();
    eng::Node* card = ui::Card(anim, "trans_Card", At({0, 40}, {900, 1100}));
    eng::Text* title = ui::Ribbon(card, "", "Panel_Ribbon", false);
    title->GetNode()->SetName("titleTxt");
    window->titleTxt = eng::Handle<eng::Text>(title);
    ui::Text(card, "txt_Targets", At({0, 300}, {700, 60}), LocalizationMgr::GetString("Targets"),
             {.size = 48, .color = ui::colors::kInk, .bold = true});
    eng::Node* targets = ui::Image(card, "targetItemParent", At({0, 50}, {760, 360}),
                                   {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
                             ->GetNode();
    // One icon only, in the middle of the panel; the window gets the parent and reaches the icon
    // as its child.
    TargetIcon(targets, At({0, 0}, {150, 150}));
    window->targetItemParent = eng::Handle<eng::Node>(targets);
    eng::Node* gadgets = ui::Rect(card, "GadgetParent", At({0, -190}, {760, 170}))->GetNode();
    eng::Node* gadget = ui::GadgetButtonView(gadgets, "GadgetButton", At({0, 0}, {150, 150}));
    window->GadgetParent = eng::Handle<eng::Node>(gadgets);
    // The component is read from the view's own root node, so GadgetButtonView has to put it there
    // and not on a child.
    window->gadgetButton = eng::Handle<GadgetButton>(gadget->GetComponent<GadgetButton>());
    ui::ScaleButton(card, "btn_Start", At({0, -380}, {460, 170}), {.label = "Start"});
    // Anchored to the card's upper right corner, so it follows the card if its size changes.
    ui::ScaleButton(card, "closeBtn",
                    Place{.pos = {-10, -10}, .size = {120, 120}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
                    {.sprite = "Btn_Close", .fallback = ui::colors::kRed});
    return root;
}

}  // namespace

// Stores the builders under the windows' resource paths without running them. The builders are
// local to this source file, so the registry is how other code gets at them, and this has to be
// called before the first of these windows is created from its path.
void RegisterLevelWindowTemplates() {
    auto& r = eng::TemplateRegistry::Instance();
    r.Register(Panel_MainGame_Level::kResPath, &BuildPanel_MainGame_Level);
    r.Register(Panel_LevelEnter::kResPath, &BuildPanel_LevelEnter);
    r.Register(Panel_LevelGameTaskTip::kResPath, &BuildPanel_LevelGameTaskTip);
}
