/*
 * Builds the node trees of the gadgets, their show pieces, their windows and the gadget button,
 * wiring in the components that drive them. The two Register functions only store builders in the
 * template registry under path keys; a tree comes into being when a builder is called with a
 * parent node. Small helpers make the parts that several windows share, such as the dim with its
 * opening, the marker, the hint and the close button. SuperRemoveEffects and AllPurposeArt sit in
 * namespace ui, apart from the gadget components, and the gadget builders here call them for their
 * visible parts.
 */
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "play/AllPurposePM.h"
#include "play/G_ScreenDragInput.h"
#include "play/GadgetButton.h"
#include "play/GadgetLoadHelper.h"
#include "play/GadgetPreview.h"
#include "play/GadgetSR_Ball.h"
#include "play/GadgetSR_LIne.h"
#include "play/GadgetSR_MagicStick.h"
#include "play/Gadget_AllPurposePM.h"
#include "play/Gadget_Hammer.h"
#include "play/Gadget_Shake.h"
#include "play/Gadget_SuperRemove.h"
#include "play/Panel_GadgetBuy.h"
#include "play/Panel_GadgetPick.h"
#include "play/Panel_Gadget_AllPurposePM.h"
#include "play/Panel_Gadget_Shake.h"
#include "play/ShakeClipEvent.h"
#include "play/ShowGadgetBase.h"
#include "play/templates/PlayTemplates.h"
#include "player/ItemNumLoader.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/LocalizationMgr.h"
#include "ui/LocalizationText.h"
#include "ui/TK_BtnScale.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

using ui::At;
using ui::Place;
using ui::Stretch;

constexpr eng::Color kOverlayDim{0.05f, 0.03f, 0.10f, 0.62f};
constexpr eng::Color kLineColor{1.0f, 0.86f, 0.35f, 0.95f};
constexpr eng::Color kMarkGlow{1.0f, 0.92f, 0.45f, 0.9f};
// Diameter of the all-purpose piece in box units: about a level-4 piece.
constexpr float kAllPurposeSize = 0.95f;

// The item pictures of the four gadget rows, by the item names of the table.
struct GadgetArt {
    // Becomes the name of the preview node in the buy window, so changing the string renames that
    // node.
    const char* itemName;
    // Looked up in the "Item" atlas when the preview picture is made.
    const char* sprite;
};
constexpr GadgetArt kGadgetArt[] = {{"item_hammer", "Item_Hammer"},
                                    {"item_shake", "Item_Shake"},
                                    {"item_super_remove", "Item_SuperRemove"},
                                    {"item_rainbow_fruit", "Item_AllPurpose"}};

eng::Text* Localized(eng::Text* text) { return ui::LocalizedLabel(text, 24); }

// Each call makes a curve of its own, so changing the curve of one effect leaves the others alone.
// Keys are listed in rising time order.
std::shared_ptr<eng::AnimationCurve> Curve(std::initializer_list<eng::Keyframe> keys) {
    return std::make_shared<eng::AnimationCurve>(keys);
}

// The root fills its parent, so children placed at {0, 0} sit at the parent's centre. The callers
// add the gadget's component themselves.
eng::Node* GadgetRoot(eng::Node* parent, const char* name) {
    eng::RectTransform* rect = ui::Rect(parent, name, Stretch());
    return rect->GetNode();
}

eng::Node* BuildGadget_Hammer(eng::Node* parent) {
    eng::Node* root = GadgetRoot(parent, "Gadget_Hammer");
    root->AddComponent<Gadget_Hammer>();
    return root;
}

// A rattle of the box: a quick side-to-side tilt that dies down, with a little hop, then the end event.
std::shared_ptr<eng::AnimationClip> ShakeClip() {
    // The length of 1.6 seconds is repeated as the time of the last key in all three curves and as
    // the time of the end event. Change one and the others have to follow, or the clip ends in
    // mid-motion or its event falls at the wrong moment.
    auto clip = std::make_shared<eng::AnimationClip>(Gadget_Shake::kShakeState, 1.6f, false);
    // Additive, so the keys are offsets from where the node rests and not absolute positions. All
    // three curves start and end at 0, which puts the node back where it began.
    clip->SetAdditive(true);
    clip->AddCurve("", eng::AnimationClip::Property::Rotation,
                   {{0, 0},
                    {0.1f, -7},
                    {0.25f, 7},
                    {0.4f, -6},
                    {0.55f, 6},
                    {0.75f, -4},
                    {0.95f, 4},
                    {1.15f, -2},
                    {1.35f, 2},
                    {1.6f, 0}},
                   eng::AnimationClip::Interpolation::Smooth);
    // Shares its key times and signs with the rotation curve, so tilt and slide go together: at
    // 0.1 s the tilt is -7 and the shift -40, at 0.25 s they are 7 and 40. Retiming one curve
    // alone breaks that pairing.
    clip->AddCurve("", eng::AnimationClip::Property::PositionX,
                   {{0, 0},
                    {0.1f, -40},
                    {0.25f, 40},
                    {0.4f, -34},
                    {0.55f, 34},
                    {0.75f, -22},
                    {0.95f, 22},
                    {1.15f, -10},
                    {1.35f, 10},
                    {1.6f, 0}},
                   eng::AnimationClip::Interpolation::Smooth);
    // Three hops of falling height, 36, 28 and 18, each back at 0 before the next. The last one
    // lands at 1.1 s, and the remaining half second is tilt and slide only.
    clip->AddCurve("", eng::AnimationClip::Property::PositionY,
                   {{0, 0}, {0.15f, 36}, {0.3f, 0}, {0.5f, 28}, {0.7f, 0}, {0.9f, 18}, {1.1f, 0}, {1.6f, 0}},
                   eng::AnimationClip::Interpolation::Smooth);
    eng::AnimationEvent end;
    end.time = 1.6f;
    // The name comes from ShakeClipEvent, the component BuildGadget_Shake puts on the same node as
    // the animator, so both sides use one constant.
    end.name = ShakeClipEvent::kEndEvent;
    clip->AddEvent(end);
    return clip;
}

eng::Node* BuildGadget_Shake(eng::Node* parent) {
    eng::Node* root = GadgetRoot(parent, "Gadget_Shake");
    auto controller = std::make_shared<eng::AnimatorController>("Gadget_Shake");
    // The state carries the same constant as the clip, Gadget_Shake::kShakeState. Renaming it
    // there changes both together.
    controller->AddState(0, Gadget_Shake::kShakeState, ShakeClip());
    root->AddComponent<eng::Animator>(controller);
    root->AddComponent<ShakeClipEvent>();
    root->AddComponent<Gadget_Shake>();
    return root;
}

eng::Node* BuildGadget_SuperRemove(eng::Node* parent) {
    eng::Node* root = GadgetRoot(parent, "Gadget_SuperRemove");
    // The effect nodes are built first, so they are already under the root when Gadget_SuperRemove
    // is added.
    ui::SuperRemoveEffects(root);
    root->AddComponent<Gadget_SuperRemove>();
    return root;
}

// The gadget and its special item: a rainbow fruit in box units (the dropper and the box scale it), with a
// body and a circle collider on the not-yet-landed piece layer; it waits hidden under the gadget.
eng::Node* BuildGadget_AllPurposePM(eng::Node* parent) {
    eng::Node* root = GadgetRoot(parent, "Gadget_AllPurposePM");
    eng::Node* itemNode = ui::AllPurposeArt(root);
    itemNode->SetLayer(kLayerPMCollider);
    itemNode->AddComponent<eng::Rigidbody2D>();
    // 0.95 / 2.04 is about 0.466, slightly less than half the piece's width of 0.475, so the
    // circle stays just inside the picture's square. It starts disabled and takes no part in
    // collisions until something enables it.
    itemNode->AddComponent<eng::CircleCollider2D>(kAllPurposeSize / 2.04f)->SetEnabled(false);
    auto* item = itemNode->AddComponent<AllPurposePM>();
    auto* gadget = root->AddComponent<Gadget_AllPurposePM>();
    // The item has to exist before this line, as the gadget reaches it through this handle.
    gadget->allPurpose = eng::Handle<AllPurposePM>(item);
    // Only the item is hidden, and only once it is fully wired. The gadget's root stays active.
    itemNode->SetActive(false);
    return root;
}

eng::Node* BuildShowGadget(eng::Node* parent, const std::string& name) {
    eng::Node* root = GadgetRoot(parent, name.c_str());
    // The maker gets the first chance to fit out the node, chosen by name. When it returns false
    // the node still gets a plain ShowGadgetBase, so each show template ends up usable under the
    // same base type.
    if (!ShowGadgetBase::maker(root, name)) root->AddComponent<ShowGadgetBase>();
    return root;
}

// The dim around the play area: four panels hanging off the opening's edges follow it wherever it goes.
eng::RectTransform* MaskOpening(eng::Node* parent, bool catchTaps) {
    // The node "mask" is the opening, and 900 by 1200 is its starting size. Everything below is
    // anchored to it, so moving or resizing that one rect carries the whole dim along.
    eng::Node* maskP = ui::Rect(parent, "maskP", Stretch())->GetNode();
    eng::RectTransform* mask = ui::Rect(maskP, "mask", At({0, 0}, {900, 1200}));
    eng::Node* m = mask->GetNode();
    // catchTaps goes to the four dim panels and to the opening's own image alike. With true the
    // overlay takes taps across the screen, inside the opening too; with false they pass through
    // to what lies beneath.
    const ui::ImageStyle dim{.color = kOverlayDim, .fallback = kOverlayDim, .raycastTarget = catchTaps};
    // Anchored to the opening's top edge with the pivot at its own bottom, so it extends upward
    // from there. At 8000 wide it reaches 3550 past each side of a 900-wide opening and so covers
    // the corners as well.
    ui::Image(m, "img_DimTop",
              Place{.size = {8000, 4000}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 0}}, dim);
    ui::Image(m, "img_DimBottom",
              Place{.size = {8000, 4000}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 1}}, dim);
    // A height of 0 between anchors 0 and 1 means exactly the opening's height. The side panels
    // therefore meet the top and bottom ones without overlapping, which would show as a darker
    // patch because the dim is translucent.
    ui::Image(m, "img_DimLeft", Place{.size = {4000, 0}, .anchorMin = {0, 0}, .anchorMax = {0, 1}, .pivot = {1, 0.5f}},
              dim);
    ui::Image(m, "img_DimRight", Place{.size = {4000, 0}, .anchorMin = {1, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f}},
              dim);
    // A faint white veil, 6 percent opaque, fills the opening and sets it off from the dim around
    // it.
    ui::Image(m, "masked", Stretch(),
              {.color = {1, 1, 1, 0.06f}, .fallback = {1, 1, 1, 0.06f}, .raycastTarget = catchTaps});
    return mask;
}

// The glowing ring over the gadget's button, with the gadget's picture.
void GadgetMarker(eng::Node* parent, const char* sprite) {
    // The parts are added from back to front: glow, ring, picture. They are all centred on this
    // node, so moving it moves the whole marker.
    eng::Node* mark = ui::Rect(parent, "mask_GadgetPos", At({0, -860}, {180, 180}))->GetNode();
    // The fallback is fully transparent, so without its sprite the glow vanishes and does not turn
    // into a solid square.
    ui::Image(mark, "img_Glow", At({0, 0}, {260, 260}),
              {.sprite = "Glow", .color = kMarkGlow, .fallback = {0, 0, 0, 0}});
    ui::Image(mark, "img_Ring", At({0, 0}, {180, 180}),
              {.sprite = "Ring", .color = ui::colors::kWhite, .fallback = ui::colors::kWhite});
    ui::Image(mark, "img_Gadget", At({0, 0}, {120, 120}),
              {.sprite = sprite, .fallback = ui::colors::kYellow, .atlas = "Item"});
}

void CloseButton(eng::Node* parent, const Place& place) {
    // The pick overlays and the shake and all-purpose windows share this node name. In the buy
    // window "btn_Hide" is the full-screen dim, and the cross there is "btn_Close".
    ui::ScaleButton(parent, "btn_Hide", place, {.sprite = "Btn_Close", .fallback = ui::colors::kRed});
}

// The hint above the play area.
void Hint(eng::Node* parent, const char* key) {
    // Anchored to the top centre of the parent and set 300 below it, so the hint keeps its
    // distance from the top edge on screens of any height.
    eng::Node* band =
        ui::Image(parent, "img_TipBand",
                  Place{.pos = {0, -300}, .size = {960, 130}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}},
                  {.sprite = "White_Rounded", .color = {0.16f, 0.12f, 0.2f, 0.8f}, .fallback = ui::colors::kToast})
            ->GetNode();
    // The label is created with the key as its text before Localized receives it, so the sentence
    // a caller passes in serves as the key.
    Localized(ui::Text(band, "txt_Tip", Stretch({30, 10}, {-30, -10}), key,
                       {.size = 46, .color = ui::colors::kWhite, .bold = true, .outline = 2}));
}

template <class Window>
eng::Node* BuildPickOverlay(eng::Node* parent, const char* sprite, const char* hint) {
    // Window supplies both the root's name and the component, so it must have a static kName. The
    // windows built through this template differ only in that type, the picture and the hint.
    eng::Node* root = ui::WindowRoot(parent, Window::kName);
    root->AddComponent<Window>();
    MaskOpening(root, true);
    GadgetMarker(root, sprite);
    Hint(root, hint);
    // Added after the mask, so that the tap-catching dim does not lie on top of the button.
    CloseButton(root, Place{.pos = {-90, -450}, .size = {130, 130}, .anchorMin = {1, 1}, .anchorMax = {1, 1}});
    return root;
}

eng::Node* BuildPanel_Gadget_Shake(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_Gadget_Shake::kName);
    root->AddComponent<Panel_Gadget_Shake>();
    // One dim over the whole screen with no opening, as shaking acts on the whole box and there is
    // no fruit to pick. It is a raycast target, so taps beside the card stop here.
    ui::Image(root, "img_Dim", Stretch(), {.color = kOverlayDim, .fallback = kOverlayDim, .raycastTarget = true});
    GadgetMarker(root, "Item_Shake");
    eng::Node* card = ui::Card(root, "trans_Card", At({0, 60}, {820, 760}));
    ui::Ribbon(card, "Shake", "Panel_Ribbon_Blue");
    ui::Image(card, "img_Gadget", At({0, 110}, {240, 240}),
              {.sprite = "Item_Shake", .fallback = ui::colors::kBlue, .atlas = "Item"});
    Localized(
        ui::Text(card, "txt_Tip", At({0, -80}, {700, 120}), "Shake the box to shuffle every fruit.", {.size = 42}));
    eng::Node* use = ui::ScaleButton(card, "btn_UseShake", At({0, -250}, {460, 160}),
                                     {.sprite = "Btn_Green", .fallback = ui::colors::kGreen})
                         ->GetNode();
    Localized(ui::Text(use, "Text", Stretch({20, 10}, {-20, -10}), "Shake",
                       {.size = 64, .color = ui::colors::kWhite, .bold = true, .outline = 3, .wrap = false}));
    CloseButton(card, Place{.pos = {-20, -20}, .size = {120, 120}, .anchorMin = {1, 1}, .anchorMax = {1, 1}});
    return root;
}

eng::Node* BuildPanel_Gadget_AllPurposePM(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_Gadget_AllPurposePM::kName);
    root->AddComponent<Panel_Gadget_AllPurposePM>();
    // An alpha of 0.001 can't be seen, yet leaves a full-screen image that receives the drag.
    eng::Image* area = ui::Image(root, "img_DragArea", Stretch(), {.color = {0, 0, 0, 0.001f}, .raycastTarget = true});
    auto* input = area->GetNode()->AddComponent<G_ScreenDragInput>();
    // The drag input is given the rect of its own node, so the area it works on is the whole
    // window.
    input->DragArea = eng::Handle<eng::RectTransform>(area->GetNode()->GetComponent<eng::RectTransform>());
    input->isRaycast = true;
    // The mask is laid over the drag area, so it must not catch taps. With true it would take the
    // touches before they reached the input below.
    MaskOpening(root, false);
    GadgetMarker(root, "Item_AllPurpose");
    Hint(root, "A fruit that merges with any fruit it touches.");
    CloseButton(root, Place{.pos = {-90, -450}, .size = {130, 130}, .anchorMin = {1, 1}, .anchorMax = {1, 1}});
    return root;
}

eng::Node* BuildPanel_GadgetBuy(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_GadgetBuy::kName);
    root->AddComponent<Panel_GadgetBuy>();
    // The dim is itself a button across the whole screen, so a tap beside the card arrives as a
    // press on "btn_Hide".
    eng::Button* dim = ui::Button(root, "btn_Hide", Stretch(), {.sprite = "", .fallback = ui::colors::kDim});
    if (auto* img = dim->GetNode()->GetComponent<eng::Image>()) img->SetColor(ui::colors::kDim);
    eng::Node* ani = ui::Panel(root, "trans_Ani", At({0, 40}, {880, 1240}));
    ani->AddComponent<eng::CanvasGroup>();
    eng::Node* card = ui::Card(ani, "trans_Card", Stretch());
    eng::Text* title = ui::Ribbon(card, "", "Panel_Ribbon", false);
    // The largest size is the one the ribbon already uses, so a long title shrinks, down to 28 at
    // the least, and a short one never grows.
    title->SetResizeTextMaxSize(title->GetFontSize());
    title->SetResizeTextMinSize(28);
    title->SetResizeTextForBestFit(true);

    eng::Node* frame = ui::Image(card, "img_Frame", At({0, 230}, {480, 480}),
                                 {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
                           ->GetNode();
    // An inset of 40 on each side turns the 480 frame into a 400 square, which leaves 50 around
    // the 300 picture.
    eng::Node* show = ui::Rect(frame, "trans_Show", Stretch({40, 40}, {-40, -40}))->GetNode();
    ui::Image(show, "img_Show", At({0, 0}, {300, 300}), {.fallback = {0, 0, 0, 0}});
    eng::Node* previews = ui::Rect(frame, "trans_Previews", Stretch())->GetNode();
    // One preview per table row, all stacked in the same frame. Each starts inactive, otherwise
    // the four would be drawn over one another; the item name tells them apart.
    for (const GadgetArt& art : kGadgetArt) {
        eng::Node* p = ui::Rect(previews, art.itemName, Stretch())->GetNode();
        ui::Image(p, "img_Sparkle", At({150, 150}, {120, 120}), {.sprite = "Sparkle", .fallback = {0, 0, 0, 0}});
        ui::Image(p, "img_Preview", At({-150, 150}, {110, 110}),
                  {.sprite = art.sprite, .fallback = {0, 0, 0, 0}, .atlas = "Item"});
        p->AddComponent<GadgetPreview>();
        p->SetActive(false);
    }
    ui::Text(card, "txt_Deital", At({0, -90}, {740, 150}), "", {.size = 42});

    // The two buttons are 340 wide and centred at -190 and 190. Their inner edges fall at -20 and
    // 20, which leaves a gap of 40 that wider buttons would use up.
    eng::Node* buy = ui::ScaleButton(card, "btn_Buy", At({-190, -380}, {340, 160}),
                                     {.sprite = "Btn_Green", .fallback = ui::colors::kGreen})
                         ->GetNode();
    ui::Image(buy, "img_Gold", At({-95, 6}, {90, 90}), {.sprite = "Icon_Gold", .fallback = ui::colors::kYellow});
    ui::Text(buy, "txt_GoldNeed", At({40, 6}, {180, 110}), "0",
             {.size = 60, .color = ui::colors::kWhite, .bold = true, .outline = 3, .wrap = false});
    ui::ScaleButton(
        card, "btn_AD", At({190, -380}, {340, 160}),
        {.sprite = "Btn_Yellow", .fallback = ui::colors::kYellow, .icon = "Icon_Video", .iconSize = {110, 110}});
    ui::ScaleButton(card, "btn_Close",
                    Place{.pos = {-10, -10}, .size = {120, 120}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
                    {.sprite = "Btn_Close", .fallback = ui::colors::kRed});
    return root;
}

}  // namespace

namespace ui {

eng::Node* GadgetButtonView(eng::Node* parent, std::string name, const Place& place) {
    eng::Node* node =
        ui::ScaleButton(parent, std::move(name), place, {.sprite = "BtnRound_Blue", .fallback = ui::colors::kBlue})
            ->GetNode();
    eng::Node* iconArea = ui::Rect(node, "img_IconArea", At({0, 6}, {120, 120}))->GetNode();
    eng::Node* icon = ui::Rect(iconArea, "img_Icon", At({0, 0}, {120, 120}))->GetNode();
    // The icon lies over the button, so it gives up raycasts and lets the press reach the button.
    // It has no sprite yet at this point.
    icon->AddComponent<eng::Image>()->raycastTarget = false;
    icon->AddComponent<GImage_SizeAdaptive>();
    eng::Node* badge = ui::Image(node, "img_Num", At({54, -54}, {76, 76}),
                                 {.sprite = "Circle", .color = ui::colors::kRed, .fallback = ui::colors::kRed})
                           ->GetNode();
    auto* count = badge->AddComponent<ItemNumLoader>();
    // The badge's loader writes to this label through the handle; "0" is what shows until it does.
    count->txt_Num = eng::Handle<eng::Text>(
        ui::Text(badge, "txt_Num", Stretch(), "0",
                 {.size = 40, .color = ui::colors::kWhite, .bold = true, .outline = 2, .wrap = false}));
    // Added last, when the icon and the badge it sits above are already in place.
    node->AddComponent<GadgetButton>();
    return node;
}

}  // namespace ui

void RegisterGadgetTemplates() {
    // Every key is the folder constant followed by the template's name, and GadgetLoadHelper owns
    // both folders. A loader has to join the same two parts to find the builder.
    const std::string folder = GadgetLoadHelper::kGadgetFolder;
    eng::TemplateRegistry::RegisterTemplate(folder + "Gadget_Hammer", &BuildGadget_Hammer);
    eng::TemplateRegistry::RegisterTemplate(folder + "Gadget_Shake", &BuildGadget_Shake);
    eng::TemplateRegistry::RegisterTemplate(folder + "Gadget_SuperRemove", &BuildGadget_SuperRemove);
    eng::TemplateRegistry::RegisterTemplate(folder + "Gadget_AllPurposePM", &BuildGadget_AllPurposePM);
    for (const char* name :
         {"ShowGadget_Hammer", "ShowGadget_Shake", "ShowGadget_SuperRemove", "ShowGadget_AllPurposePM"}) {
        // The builder runs long after this loop, so the lambda captures its own copy of the name.
        // BuildShowGadget needs that name for the node and for the maker, while the registry
        // passes only a parent.
        const std::string n = name;
        eng::TemplateRegistry::RegisterTemplate(GadgetLoadHelper::kShowGadgetFolder + n,
                                                [n](eng::Node* p) { return BuildShowGadget(p, n); });
    }
}

void RegisterGadgetWindowTemplates() {
    eng::TemplateRegistry::RegisterTemplate(Panel_GadgetBuy::kResPath, &BuildPanel_GadgetBuy);
    // The registry calls a builder with the parent alone, so the lambda fills in the sprite and
    // the hint.
    eng::TemplateRegistry::RegisterTemplate(Panel_Gadget_Hammer::kResPath, [](eng::Node* p) {
        return BuildPickOverlay<Panel_Gadget_Hammer>(p, "Item_Hammer", "Tap a fruit to smash it out of the box.");
    });
    eng::TemplateRegistry::RegisterTemplate(Panel_Gadget_SuperRemove::kResPath, [](eng::Node* p) {
        return BuildPickOverlay<Panel_Gadget_SuperRemove>(p, "Item_SuperRemove",
                                                          "Pick a fruit and clear every fruit of the same kind.");
    });
    eng::TemplateRegistry::RegisterTemplate(Panel_Gadget_Shake::kResPath, &BuildPanel_Gadget_Shake);
    eng::TemplateRegistry::RegisterTemplate(Panel_Gadget_AllPurposePM::kResPath, &BuildPanel_Gadget_AllPurposePM);
}

namespace ui {

void SuperRemoveEffects(eng::Node* root) {
    eng::Node* lines = ui::Rect(root, "parent_GadgetSR_LIne", Stretch())->GetNode();
    // Zero height and a pivot at the middle of the bottom edge: the line starts with no length,
    // and raising its height makes it grow away from its foot.
    eng::Image* lineImage = ui::Image(lines, "GadgetSR_LIne", Place{.pos = {0, 0}, .size = {22, 0}, .pivot = {0.5f, 0}},
                                      {.sprite = "White_Rounded", .color = kLineColor, .fallback = kLineColor});
    // Sliced keeps the rounded ends in shape while the line gets longer; a simple image would
    // stretch them.
    lineImage->SetType(eng::Image::Type::Sliced);
    auto* line = lineImage->GetNode()->AddComponent<GadgetSR_LIne>();
    line->curve = Curve({{0, 0, 0, 2}, {1, 1, 0, 0}});
    line->triggerTime = 0.8f;

    eng::Node* ballNode = ui::Image(root, "GadgetSR_Ball", At({0, 0}, {200, 200}),
                                    {.sprite = "Glow", .color = {1, 0.85f, 0.4f, 1}, .fallback = ui::colors::kYellow})
                              ->GetNode();
    ui::Image(ballNode, "img_Spark", At({0, 0}, {150, 150}), {.sprite = "Sparkle", .fallback = ui::colors::kWhite});
    auto* ball = ballNode->AddComponent<GadgetSR_Ball>();
    // Overshoots to 1.2 at 0.7 of the way and settles at 1, which gives the ball a small pop.
    ball->curve = Curve({{0, 0, 0, 0}, {0.7f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    // The ball and the stick start hidden, while the line's parent stays active.
    ballNode->SetActive(false);

    eng::Node* stickNode = ui::Rect(root, "GadgetSR_MagicStick", At({0, 0}, {10, 10}))->GetNode();
    eng::Node* swing = ui::Rect(stickNode, "trans_Rotate", At({0, 0}, {10, 10}))->GetNode();
    // The pivot lies 40 in from the picture's lower left corner, so at {60, 40} the picture spans
    // 20 to 220 across and 0 to 200 up from trans_Rotate. Turning that node swings the stick
    // around its lower end, not around its middle.
    ui::Image(swing, "img_Stick", Place{.pos = {60, 40}, .size = {200, 200}, .pivot = {0.2f, 0.2f}},
              {.sprite = "Item_SuperRemove", .fallback = ui::colors::kPink, .atlas = "Item"});
    auto* stick = stickNode->AddComponent<GadgetSR_MagicStick>();
    // Swings to -1 at 0.3, over to 1 at 0.65 and back to 0, so the stick finishes where it
    // started.
    stick->curve = Curve({{0, 0, 0, 0}, {0.3f, -1, 0, 0}, {0.65f, 1, 0, 0}, {1, 0, 0, 0}});
    stickNode->SetActive(false);
}

eng::Node* AllPurposeArt(eng::Node* root) {
    // Sizes here are in box units, not canvas units, so the whole piece is under one unit wide
    // until a parent scales it. The node carries art alone; BuildGadget_AllPurposePM adds the body
    // and collider to what is returned.
    eng::RectTransform* rect = ui::Rect(root, "AllPurposePM", At({0, 0}, {kAllPurposeSize, kAllPurposeSize}));
    eng::Node* itemNode = rect->GetNode();
    // The glow is 0.95 * 1.45, about 1.38 wide, and so shows about 0.21 beyond each edge of the
    // piece.
    ui::Image(itemNode, "img_Glow", At({0, 0}, {kAllPurposeSize * 1.45f, kAllPurposeSize * 1.45f}),
              {.sprite = "Glow", .color = {1, 0.95f, 0.7f, 0.8f}, .fallback = {0, 0, 0, 0}});
    ui::Image(itemNode, "img_Show", ui::Stretch(),
              {.sprite = "Item_AllPurpose", .fallback = ui::colors::kPink, .atlas = "Item"});
    return itemNode;
}

}  // namespace ui
