#include "duel/templates/ShowBoxTemplate.h"

#include "duel/BGSkinLoader.h"
#include "duel/Panel_Box.h"
#include "duel/PlumoraImage.h"
#include "duel/ShowBoxGroup.h"
#include "duel/ShowBoxView.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "play/GadgetButton.h"
#include "play/SkinLoader.h"
#include "play/templates/PlayTemplates.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

using ui::At;

constexpr float kGadgetRowScale = 0.2f;
// The frame's height against the full-screen backgrounds its skins are made for.
constexpr float kFrameScale = 190.0f / 1920.0f;

eng::BoxCollider2D* Wall(eng::Node* parent, const char* name) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetLayer(kLayerWall);
    return n->AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 1});
}

}  // namespace

ShowBoxView* BuildShowBoxView(eng::Node* parent) {
    eng::Node* root = ui::Rect(parent, "ShowBoxView", ui::Stretch())->GetNode();
    auto* view = root->AddComponent<ShowBoxView>();
    // Box units from the bottom-left inner corner, scaled to canvas units by Layout.
    eng::Node* box = eng::Node::Create("tra_Box", root);
    view->tra_Box = eng::Handle<eng::Node>(box);
    // The box's picture moves with the box (the shake shrinks and shakes them together).
    eng::Image* back = ui::Image(box, "img_BoxBack", At({0, 0}, {100, 100}),
                                 {.sprite = "White_Rounded", .color = {1, 1, 1, 0.55f}, .fallback = {1, 1, 1, 0.55f}});
    view->img_BoxBack = eng::Handle<eng::RectTransform>(back->GetNode()->GetComponent<eng::RectTransform>());
    eng::Node* walls = eng::Node::Create("tra_bg", box);
    view->tra_bg = eng::Handle<eng::Node>(walls);
    view->coll_left = eng::Handle<eng::BoxCollider2D>(Wall(walls, "coll_left"));
    view->coll_Right = eng::Handle<eng::BoxCollider2D>(Wall(walls, "coll_Right"));
    view->coll_Buttom = eng::Handle<eng::BoxCollider2D>(Wall(walls, "coll_Buttom"));

    eng::Node* dropper = eng::Node::Create("cloud", box);
    dropper->AddComponent<eng::RectTransform>()->SetSizeDelta({1.6f, 1.1f});
    auto* dropperSkin = dropper->AddComponent<SkinLoader>();
    dropperSkin->trans_LoadParent = eng::Handle<eng::Node>(dropper);
    dropperSkin->skin_Type = cfg::SkinType::Cloud;
    dropperSkin->isOffsetScaleByParent = true;
    view->cloud = eng::Handle<SkinLoader>(dropperSkin);

    // The mirrored piece: a rectangle of the level's size, a body, a collider and the skin slot.
    eng::Node* piece = eng::Node::Create("PlumoraImage", box);
    piece->SetLayer(kLayerPMCollider);
    auto* rect = piece->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta({1, 1});
    auto* body = piece->AddComponent<eng::Rigidbody2D>();
    auto* collider = piece->AddComponent<eng::CircleCollider2D>(1 / PlumoraImage::kRadiusDivisor);
    eng::Node* slotNode = eng::Node::Create("SkinLoader", piece);
    slotNode->AddComponent<eng::RectTransform>()->StretchToParent();
    auto* slot = slotNode->AddComponent<SkinLoader>();
    slot->trans_LoadParent = eng::Handle<eng::Node>(slotNode);
    auto* image = piece->AddComponent<PlumoraImage>();
    image->rigibody = eng::Handle<eng::Rigidbody2D>(body);
    image->collider = eng::Handle<eng::CircleCollider2D>(collider);
    image->rectTransform = eng::Handle<eng::RectTransform>(rect);
    image->skinLoader = eng::Handle<SkinLoader>(slot);
    piece->SetActive(false);
    view->template_PlumoraImage = eng::Handle<PlumoraImage>(image);

    eng::Node* replays = eng::Node::Create("parent_ShowGadgets", root);
    view->parent_ShowGadgets = eng::Handle<eng::Node>(replays);

    // The opponent's gadgets, display only, in a small row under the box, inside the frame.
    eng::RectTransform* row = ui::Rect(
        root, "parent_GadgetButton",
        ui::Place{
            .pos = {0, 2}, .size = {800, 150}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}});
    eng::Node* rowNode = row->GetNode();
    // Built at the own bar's size and shrunk whole, so icons and counts keep their proportions.
    rowNode->SetLocalScale(kGadgetRowScale);
    auto* layout = rowNode->AddComponent<eng::HorizontalLayoutGroup>();
    layout->SetSpacing(20);
    layout->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    // Buttons keep their own square size instead of stretching across the row.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    view->parent_GadgetButton = eng::Handle<eng::Node>(rowNode);
    eng::Node* button = ui::GadgetButtonView(rowNode, "GadgetButton", At({0, 0}, {150, 150}));
    view->template_GadgetButton = eng::Handle<GadgetButton>(button->GetComponent<GadgetButton>());
    view->template_NoGadgetButton = eng::Handle<eng::Node>(BuildEmptyGadgetSlot(rowNode));
    return view;
}

eng::Node* BuildEmptyGadgetSlot(eng::Node* parent) {
    const eng::Color rim{1, 1, 1, 0.35f}, hollow{0.12f, 0.16f, 0.24f, 0.35f};
    eng::Node* slot =
        ui::Image(parent, "NoGadgetButton", At({0, 0}, {150, 150}), {.sprite = "Circle", .color = rim, .fallback = rim})
            ->GetNode();
    ui::Image(slot, "img_Hollow", At({0, 0}, {124, 124}), {.sprite = "Circle", .color = hollow, .fallback = hollow});
    // Words, not a bare circle: the player sees the slot is free, not a gadget that failed to load.
    ui::LocalizedLabel(ui::Text(slot, "txt_Empty", At({0, 0}, {116, 50}), "Empty",
                                {.size = 30, .color = {1, 1, 1, 0.9f}, .bold = true}),
                       18);
    return slot;
}

ShowBoxGroup* BuildShowBoxRig(eng::Node* parent, eng::Text* name) {
    // The camera draws the whole rig into its texture; the parent's picture shows that texture.
    eng::Node* rig = ui::Rect(parent, "ShowBoxCamera", ui::Stretch())->GetNode();
    rig->AddComponent<eng::Camera>();
    // One physics world for the copy, above every part the shake re-parents: the copy sits over the own
    // box's walls on screen and must not touch them.
    rig->AddComponent<eng::PhysicsWorld2D>();
    eng::Node* groupNode = ui::Rect(rig, "ShowBoxGroup", ui::Stretch())->GetNode();
    auto* group = groupNode->AddComponent<ShowBoxGroup>();
    eng::Node* frameNode = ui::Rect(groupNode, "Panel_Box", ui::Stretch())->GetNode();
    auto* frame = frameNode->AddComponent<Panel_Box>();
    frame->txt_name = eng::Handle<eng::Text>(name);
    group->m_Panel_Boxs.emplace_back(frame);

    // The background: its back layer, then its front layer (a strip of ground), both behind the box: the
    // copy's box fills its frame, so ground drawn over it would hide the bottom pieces.
    eng::Node* bgNode = ui::Rect(frameNode, "BGSkinLoader", ui::Stretch())->GetNode();
    eng::Image* backLayer = ui::Image(bgNode, "bg_Cube", ui::Stretch(), {.color = ui::colors::kCream});
    backLayer->raycastTarget = false;
    auto* slot = bgNode->AddComponent<SkinLoader>();
    slot->skin_Type = cfg::SkinType::BG;
    slot->img_Show = eng::Handle<eng::Image>(backLayer);
    auto* background = bgNode->AddComponent<BGSkinLoader>();
    background->skinLoader = eng::Handle<SkinLoader>(slot);
    background->bg_Cube = eng::Handle<eng::Node>(backLayer->GetNode());
    background->frameScale = kFrameScale;
    frame->bg_skinLoader = eng::Handle<BGSkinLoader>(background);

    eng::Node* front = ui::Rect(frameNode, "trans_FG", ui::Stretch())->GetNode();
    background->trans_FG = eng::Handle<eng::Node>(front);
    eng::Image* ground = ui::Image(
        front, "fg_Cube",
        ui::Place{.pos = {0, 30}, .size = {0, 10}, .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}},
        {.color = {0.55f, 0.78f, 0.45f, 0.9f}});
    ground->raycastTarget = false;
    background->fg_Cube = eng::Handle<eng::Node>(ground->GetNode());

    ShowBoxView* view = BuildShowBoxView(frameNode);
    frame->showBoxViews = eng::Handle<ShowBoxView>(view);
    view->bgSkinLoader = frame->bg_skinLoader;
    return group;
}
