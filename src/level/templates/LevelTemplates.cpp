/*
 * Assembles the level piece and the level dropper's skin as node trees and registers their
 * builders, together with those of the map props, buffs and items. Each tree is built child by
 * child, the order deciding what is drawn in front, and the main component is then given the parts
 * it works with. Sizes are in box units, where a piece is 1 by 1, except for the combo tip, which
 * is laid out in canvas units and scaled down.
 */
#include "level/templates/LevelTemplates.h"

#include <memory>

#include "app/SpTools.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/BuffHandler.h"
#include "level/Cloud_Level.h"
#include "level/Combo_PM_Level.h"
#include "level/MergeBuffHandler.h"
#include "level/Plumora_Level.h"
#include "level/Skin_Cloud_Level.h"
#include "level/Skin_PM_Level.h"
#include "play/SkinLoader.h"
#include "play/templates/PlayTemplates.h"
#include "ui/LocalizationText.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

// Without stretch the node keeps the default rect, so callers that need a size or position set it
// afterwards.
eng::Node* Child(const char* name, eng::Node* parent, bool stretch) {
    eng::Node* n = eng::Node::Create(name, parent);
    auto* rect = n->AddComponent<eng::RectTransform>();
    if (stretch) rect->StretchToParent();
    return n;
}

// Passes its share of the data on to the component, so the animation data lives at least as long
// as the graphic that plays it.
eng::SkeletalAnimation* Graphic(const char* name, eng::Node* parent, std::shared_ptr<eng::SkeletalData> data) {
    return Child(name, parent, false)->AddComponent<eng::SkeletalAnimation>(std::move(data));
}

// The box draws its pieces at this many canvas units per box unit; the combo tip is laid out in canvas units.
constexpr float kBoxCanvasScale = 150;
// Canvas units the tip stands above the merge point, clear of a mid-sized piece.
constexpr float kTipRise = 130;

// A width of 150 canvas units comes out as 150 / 150 = 1 box unit once the tip is scaled down, so
// the star is as wide as a piece.
std::shared_ptr<eng::SkeletalData> ComboData() {
    auto data = std::make_shared<eng::SkeletalData>("combo");
    data->width = 150;
    data->height = 150;
    data->sprite = ui::FindSprite("Common", "Icon_Star");
    // Chains start at 2, and the longest shown length is included. The names come from
    // AnimationFor, so the lengths are registered under the same names that function returns when
    // one is to be played.
    for (int n = 2; n <= Combo_PM_Level::kLongestShown; ++n)
        data->AddAnimation(Combo_PM_Level::AnimationFor(n), 0.6f, eng::SkeletalMotion::Pulse);
    return data;
}

// The combo tip above a merge: a pulsing star with the chain's length, upright wherever the piece rolls.
void ComboTip(eng::Node* pieceRoot) {
    eng::Node* root = Child(Combo_PM_Level::kChildName, pieceRoot, false);
    auto* record = root->AddComponent<Combo_PM_Level>();
    eng::Node* shown = Child("canvasGroup", root, false);
    // From here down, positions and sizes are canvas units. The rise of 130 becomes 130 / 150,
    // about 0.87 box units above the piece's centre, and the word at 210 becomes 1.4.
    shown->SetLocalScale(1 / kBoxCanvasScale);
    auto* group = shown->AddComponent<eng::CanvasGroup>();
    // The tip is hidden by alpha while its node stays active, so showing it means raising the
    // alpha. It also lets touches through to what lies beneath. The light and the star have a
    // switch of their own besides this.
    group->alpha = 0;
    group->blocksRaycasts = false;
    eng::Node* light = ui::Image(shown, "comboLight", ui::At({0, kTipRise}, {190, 190}),
                                 {.sprite = "Circle", .color = {1, 1, 0.7f, 0.5f}, .fallback = {1, 1, 0.7f, 0.5f}})
                           ->GetNode();
    light->SetActive(false);
    eng::SkeletalAnimation* graphic = Graphic("combo_OstrelGraphic", shown, ComboData());
    // Graphic takes no position, so the star is moved up here to sit behind the number.
    graphic->node().GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, kTipRise});
    graphic->node().SetActive(false);
    // The text starts empty and is created after the star, so the number is drawn over it.
    eng::Text* label = ui::Text(shown, "txt_Combo", ui::At({0, kTipRise}, {300, 100}), "",
                                {.size = 64, .color = ui::colors::kPink, .bold = true, .outline = 6});
    ui::Text(shown, "txt_ComboWord", ui::At({0, kTipRise + 80}, {300, 64}), "Combo",
             {.size = 44, .color = ui::colors::kYellow, .bold = true, .outline = 5})
        ->GetNode()
        ->AddComponent<LocalizationText>()
        ->SetKeyString("Combo");
    record->comboMoveTrans = eng::Handle<eng::Node>(shown);
    record->canvasGroup = eng::Handle<eng::CanvasGroup>(group);
    record->comboLight = eng::Handle<eng::Node>(light);
    record->combo_OstrelGraphic = eng::Handle<eng::SkeletalAnimation>(graphic);
    record->txt_Combo = eng::Handle<eng::Text>(label);
}

// The level piece: the shared piece's body, collider and skin slot, with the animated level skin inside the
// slot, the buff containers and the anchors in front of and behind the skin.
eng::Node* BuildPlumoraLevel(eng::Node* parent) {
    eng::Node* root = eng::Node::Create("Plumora_Level", parent);
    root->SetTag(Plumora::kTag);
    root->SetLayer(kLayerPMCollider);
    auto* rect = root->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta({1, 1});
    auto* body = root->AddComponent<eng::Rigidbody2D>();
    auto* collider = root->AddComponent<eng::CircleCollider2D>(1 / Plumora::kRadiusDivisor);
    // A new piece touches nothing until its collider is switched on.
    collider->SetEnabled(false);

    // Child order is draw order: the back buff container, the skin slot, then the front container,
    // the buff node and the combo tip. Moving one of these calls changes what covers what.
    eng::Node* back = Child("BuffShowBG", root, false);
    eng::Node* slotNode = Child("SkinLoader", root, true);
    auto* slot = slotNode->AddComponent<SkinLoader>();
    // The slot is its own load parent, so a loaded skin becomes a direct child of this node, next
    // to the level skin.
    slot->trans_LoadParent = slotNode;
    eng::Node* skinNode = Child("Skin_PM_Level", slotNode, false);
    skinNode->GetComponent<eng::RectTransform>()->SetSizeDelta({1, 1});
    // The body lies between the two effect layers, the background one made with false and the
    // foreground one with true. The skin component is added after all three, so they are already
    // in place beneath it.
    Graphic("OstrelGraphic_BaoQi_BG", skinNode, Skin_PM_Level::EffectData(false));
    Graphic("ostrelGraphic", skinNode, Skin_PM_Level::BodyData(1));
    Graphic("OstrelGraphic_BaoQi_FG", skinNode, Skin_PM_Level::EffectData(true));
    auto* skin = skinNode->AddComponent<Skin_PM_Level>();
    eng::Node* front = Child("BuffShowFG", root, false);
    eng::Node* buffs = Child("trans_Buff", root, false);
    ComboTip(root);

    auto* normalBuffs = root->AddComponent<BuffHandler>();
    auto* mergeBuff = root->AddComponent<MergeBuffHandler>();
    // Added after the nodes and the two handlers, then filled in by hand. The parts all belong to
    // this piece's own tree, so they go away together with it.
    auto* pm = root->AddComponent<Plumora_Level>();
    pm->rigibody = body;
    pm->_collider = collider;
    pm->rectTransform = rect;
    pm->skinLoader = slot;
    pm->levelSkin = skin;
    pm->buffHandler = normalBuffs;
    pm->mergeBuffHandler = mergeBuff;
    pm->trans_Buff = buffs;
    pm->BuffShowBG = back;
    pm->BuffShowFG = front;
    // Needs ComboTip to have run: the node is looked up by name and used without a check, so a
    // missing tip would crash here.
    pm->combo_PM_Level =
        eng::Handle<Combo_PM_Level>(root->FindChild(Combo_PM_Level::kChildName)->GetComponent<Combo_PM_Level>());
    // These are bit masks, not layer numbers. The first holds the layer the root itself is on, so
    // a query with it can meet this piece as well.
    pm->layerMask_Collider = eng::LayerBit(kLayerPMCollider);
    pm->layerMask_PM = eng::LayerBit(kLayerPM);
    return root;
}

// The 1 by 0.67 size matches the skin root's, so the two should change together.
std::shared_ptr<eng::SkeletalData> CloudBodyData() {
    auto data = std::make_shared<eng::SkeletalData>("cloud_Body");
    data->width = 1;
    data->height = 0.67f;
    data->sprite = SpTools::GetSkinSprite("Cloud");
    data->AddAnimation("idle", 1.6f);
    data->AddAnimation("hold tight", 0.5f);
    return data;
}

std::shared_ptr<eng::SkeletalData> CloudHandData() {
    auto data = std::make_shared<eng::SkeletalData>("cloud_Hand");
    data->width = data->height = 0.22f;
    data->sprite = SpTools::GetSprite("Circle", "Common");
    // Has the same length as the body's "hold tight", 0.5, so hand and body stay in step when
    // started together.
    data->AddAnimation("hold tight_F", 0.5f);
    return data;
}

// The level dropper's skin: a body that idles or holds on tight, and a hand shown while it holds.
eng::Node* BuildCloudLevelSkin(eng::Node* parent) {
    eng::Node* root = eng::Node::Create("Skin_Cloud_Level", parent);
    root->AddComponent<eng::RectTransform>()->SetSizeDelta({1, 0.67f});
    Graphic("cloud_Body", root, CloudBodyData());
    eng::SkeletalAnimation* hand = Graphic("cloud_Hand", root, CloudHandData());
    hand->color = {1, 0.93f, 0.86f, 1};
    hand->node().SetActive(false);
    auto* skin = root->AddComponent<Skin_Cloud_Level>();
    // Called last, when both graphics already hang under the root.
    skin->Find();
    return root;
}

}  // namespace

// The level windows, the end windows and the map windows have their own register functions, which
// are not called here, so start-up has to call those as well.
void RegisterLevelTemplates() {
    eng::TemplateRegistry::RegisterTemplate(Plumora_Level::kTemplatePath, BuildPlumoraLevel);
    eng::TemplateRegistry::RegisterTemplate(Cloud_Level::kSkinTemplatePath, BuildCloudLevelSkin);
    RegisterMapPropTemplates();
    RegisterBuffAndItemTemplates();
}
