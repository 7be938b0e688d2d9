/*
 * Builds in code the node trees of the merge buffs, level-mode items and combination items, and
 * registers their builders under template paths. Each builder makes a root, adds the pictures and
 * then attaches the component that runs them. Some components get pointers to their parts, while
 * the bomb, cross, copter and all-same items get none here, so the child names are the one link
 * this code leaves them. The combo hint is the exception to registration: it is built at once in a
 * container and returned.
 */
#include <string>

#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/BuffLoadHelper.h"
#include "level/BuffMItem_LevelItem.h"
#include "level/Buff_Frozen.h"
#include "level/Buff_SpecialGrape.h"
#include "level/Buff_SpecialLemon.h"
#include "level/Buff_SpecialOrange.h"
#include "level/Buff_SpecialStrawberry.h"
#include "level/LM_AllPMBeSame_Ball.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/LevelModeItem_AllPMBeSame.h"
#include "level/LevelModeItem_Bomb.h"
#include "level/LevelModeItem_Copter.h"
#include "level/LevelModeItem_Cross.h"
#include "level/LevelModeItem_Cross_3Mul.h"
#include "level/LevelModeItem_Cross_Double.h"
#include "level/PMComboHint.h"
#include "level/Skin_PM_Level.h"
#include "level/templates/LevelTemplates.h"
#include "play/CusPosCircleCtr.h"
#include "play/SkinLoader.h"
#include "play/templates/PlayTemplates.h"
#include "ui/templates/UIBuilder.h"

namespace {

// Canvas units per box unit in the level window: items live at canvas scale, carried pieces in box units.
constexpr float kBoxScale = 150;
// Sets both the number of ring nodes and the length of arrayValues in BuildComboHint, so the two
// stay equal.
constexpr int kHintCircles = 8;

// Serves for inner nodes as well as template roots: a named node under the parent with nothing but
// a RectTransform.
eng::Node* Root(eng::Node* parent, const std::string& name) {
    eng::Node* root = eng::Node::Create(name, parent);
    root->AddComponent<eng::RectTransform>();
    return root;
}

// A merge buff: its two effect pictures wait in "buffEff" until the buff runs on a piece.
template <class Buff>
eng::Node* BuildMergeBuff(eng::Node* parent, const std::string& name) {
    eng::Node* root = Root(parent, name);
    eng::Node* eff = Root(root, "buffEff");
    auto graphic = [eff](const char* n, bool front) {
        eng::Node* g = Root(eff, n);
        return g->AddComponent<eng::SkeletalAnimation>(Skin_PM_Level::EffectData(front));
    };
    // The back picture is made first, which makes it the earlier sibling inside buffEff.
    auto* bg = graphic("ostrelGraphic_BG", false);
    auto* fg = graphic("ostrelGraphic_FG", true);
    auto* buff = root->AddComponent<Buff>();
    buff->buffEff = eff;
    buff->ostrelGraphic_BG = bg;
    buff->ostrelGraphic_FG = fg;
    return root;
}

// The name is used twice, after the folder as the registry path and as the root node's name. It is
// held as a std::string because the stored builder runs after this call has returned.
template <class Buff>
void RegisterBuff(const char* templateName) {
    const std::string name = templateName;
    eng::TemplateRegistry::RegisterTemplate(std::string(BuffLoadHelper::kTemplateFolder) + name,
                                            [name](eng::Node* p) { return BuildMergeBuff<Buff>(p, name); });
}

// This buff has no effect pictures, so the root carries the component alone.
eng::Node* BuildFrozen(eng::Node* parent) {
    eng::Node* root = Root(parent, "Buff_Frozen");
    root->AddComponent<Buff_Frozen>();
    return root;
}

eng::Node* BuildBomb(eng::Node* parent, const std::string& name, eng::Color tint) {
    eng::Node* root = Root(parent, name);
    // Sized so that the item's scale of the effect gives the blast's true diameter.
    const float base = 2 * 0.46f * kBoxScale / 1.1f;
    // The base size comes to 2 x 0.46 x 150 / 1.1, about 125.5 canvas units. Scaled by 1.1 that is
    // 138, the diameter of a circle with radius 0.46 box units. The count comes from the item's
    // own constant, so the names run from img_Blast0 without a gap.
    for (int i = 0; i < LevelModeItem_Bomb::kBlastPictures; ++i) {
        eng::Image* img = ui::Image(root, eng::Format("img_Blast{0}", i), ui::At({0, 0}, {base, base}),
                                    {.sprite = "Glow", .color = tint, .fallback = tint});
        img->GetNode()->SetActive(false);
    }
    root->AddComponent<LevelModeItem_Bomb>();
    return root;
}

// The three cross items share this look and differ in the component type and the root's name.
template <class Cross>
eng::Node* BuildCross(eng::Node* parent, const std::string& name) {
    eng::Node* root = Root(parent, name);
    eng::Image* bullet =
        ui::Image(root, "img_Bullet", ui::At({0, 0}, {70, 70}),
                  {.sprite = "Sparkle", .color = {1, 0.95f, 0.45f, 1}, .fallback = {1, 0.95f, 0.45f, 1}});
    // Starts hidden, so the template shows no bullet when it is created.
    bullet->GetNode()->SetActive(false);
    root->AddComponent<Cross>();
    return root;
}

// The normal and the long version differ in name and shakeTime, 0.5 against 1.0.
eng::Node* BuildAllSame(eng::Node* parent, const std::string& name, float shakeTime) {
    eng::Node* root = Root(parent, name);
    // The height starts at 0 and the pivot sits at the middle of the lower edge, so a line given a
    // height grows away from that end.
    eng::Image* line =
        ui::Image(root, "img_Line", ui::Place{.size = {14, 0}, .pivot = {0.5f, 0}}, {.color = {1, 0.8f, 0.3f, 0.85f}});
    line->GetNode()->SetActive(false);
    eng::Image* ball = ui::Image(root, "img_Ball", ui::At({0, 0}, {130, 130}),
                                 {.sprite = "Glow", .color = {1, 0.6f, 0.1f, 1}, .fallback = {1, 0.6f, 0.1f, 1}});
    // A star over the glow shows the spin.
    ui::Image(ball->GetNode(), "img_BallStar", ui::At({0, 0}, {110, 110}),
              {.sprite = "Sparkle", .color = {1, 0.95f, 0.7f, 1}, .fallback = {1, 0.95f, 0.7f, 1}});
    ball->GetNode()->AddComponent<LM_AllPMBeSame_Ball>();
    // The star is a child of the ball, so this hides both, and it turns with the ball.
    ball->GetNode()->SetActive(false);
    auto* item = root->AddComponent<LevelModeItem_AllPMBeSame>();
    item->shakeTime = shakeTime;
    return root;
}

eng::Node* BuildCopter(eng::Node* parent) {
    eng::Node* root = Root(parent, "LevelModeItem_Copter");
    ui::Image(root, "img_Copter", ui::At({0, 60}, {150, 40}),
              {.sprite = "Circle", .color = {0.35f, 0.4f, 0.5f, 1}, .fallback = {0.35f, 0.4f, 0.5f, 1}});
    // Both holders are scaled by 150, so a skin one box unit wide measures 150 canvas units, as
    // wide as the body above it.
    for (const char* holder : {"skinLoader_LevelA_Parent", "skinLoader_LevelB_Parent"}) {
        eng::Node* h = Root(root, holder);
        h->SetLocalScale(kBoxScale);
    }
    root->AddComponent<LevelModeItem_Copter>();
    return root;
}

// The name enters the path twice, as folder and as entry: LevelModeItem_Bomb is registered as the
// template folder followed by LevelModeItem_Bomb/LevelModeItem_Bomb.
void RegisterItem(const std::string& name, std::function<eng::Node*(eng::Node*)> build) {
    eng::TemplateRegistry::RegisterTemplate(std::string(LevelModeItemLoadHelper::kTemplateFolder) + name + "/" + name,
                                            std::move(build));
}

// A buff combination item: the level item it plays, on a holder without a look of its own.
void RegisterCombination(const char* name, BuffMItem_LevelItem::Kind kind, const char* levelItem, int count) {
    // The capture copies the two char pointers and not their text, so name and levelItem must
    // outlive the registered builder. String literals do, and the calls below pass nothing else.
    eng::TemplateRegistry::RegisterTemplate(std::string("BuffMergeItem/") + name, [=](eng::Node* p) {
        eng::Node* root = Root(p, name);
        auto* item = root->AddComponent<BuffMItem_LevelItem>();
        item->kind = kind;
        item->levelItem = levelItem;
        item->count = count;
        return root;
    });
}

}  // namespace

void RegisterBuffAndItemTemplates() {
    using Kind = BuffMItem_LevelItem::Kind;
    // The third argument has to match a name given to RegisterItem further down, as these five do.
    // It is just stored in the item when the template is built, so the order of the two groups of
    // calls doesn't matter. The last argument is the item's count, 3 here and 4 for the swarm.
    RegisterCombination("Bomb_Stronger", Kind::Bomb, "LevelModeItem_Bomb_Stronger1", 3);
    RegisterCombination("Cross_Double", Kind::Cross, "LevelModeItem_Cross_Double", 1);
    RegisterCombination("Cross_3Mul", Kind::Cross, "LevelModeItem_Cross_3Mul", 1);
    RegisterCombination("AllSame_LongTime", Kind::AllSame, "LevelModeItem_AllPMBeSame_LongTime", 1);
    RegisterCombination("Copter_Swarm", Kind::Copters, "LevelModeItem_Copter", 4);
    // Class and template names differ here: the grape buff, for one, is found under
    // Buff_CircleBomb. Renaming the string changes the registry path.
    RegisterBuff<Buff_SpecialGrape>("Buff_CircleBomb");
    RegisterBuff<Buff_SpecialLemon>("Buff_CrossBomb");
    RegisterBuff<Buff_SpecialStrawberry>("Buff_Copter");
    RegisterBuff<Buff_SpecialOrange>("Buff_AllSame");
    eng::TemplateRegistry::RegisterTemplate(std::string(BuffLoadHelper::kTemplateFolder) + "Buff_Frozen", BuildFrozen);

    // The name is written twice, for the path and for the root node, and the two should be changed
    // together.
    RegisterItem("LevelModeItem_Bomb", [](eng::Node* p) {
        return BuildBomb(p, "LevelModeItem_Bomb", {1, 0.55f, 0.2f, 0.85f});
    });
    RegisterItem("LevelModeItem_Bomb_Stronger1", [](eng::Node* p) {
        // Next to the plain bomb only the name and the redder tint change; the picture size is the
        // same.
        return BuildBomb(p, "LevelModeItem_Bomb_Stronger1", {1, 0.3f, 0.3f, 0.85f});
    });
    RegisterItem("LevelModeItem_Cross",
                 [](eng::Node* p) { return BuildCross<LevelModeItem_Cross>(p, "LevelModeItem_Cross"); });
    RegisterItem("LevelModeItem_Cross_Double",
                 [](eng::Node* p) { return BuildCross<LevelModeItem_Cross_Double>(p, "LevelModeItem_Cross_Double"); });
    RegisterItem("LevelModeItem_Cross_3Mul",
                 [](eng::Node* p) { return BuildCross<LevelModeItem_Cross_3Mul>(p, "LevelModeItem_Cross_3Mul"); });
    RegisterItem("LevelModeItem_AllPMBeSame",
                 [](eng::Node* p) { return BuildAllSame(p, "LevelModeItem_AllPMBeSame", 0.5f); });
    RegisterItem("LevelModeItem_AllPMBeSame_LongTime",
                 [](eng::Node* p) { return BuildAllSame(p, "LevelModeItem_AllPMBeSame_LongTime", 1.0f); });
    RegisterItem("LevelModeItem_Copter", BuildCopter);
}

// Sizes here are around one unit, such as 1 x 1 for a ring and 0.05 x 2.2 for the line, where the
// items above use tens and hundreds of canvas units. The container therefore has to supply the
// larger scale.
PMComboHint* BuildComboHint(eng::Node* container) {
    eng::Node* root = Root(container, "PMComboHint");
    eng::Node* circles = Root(root, "CusPosCircleCtr");
    auto* ctr = circles->AddComponent<CusPosCircleCtr>();
    eng::Image* img = circles->AddComponent<eng::Image>();
    // With alpha 0 the image draws nothing, and with raycastTarget off it takes no pointer input;
    // it is there for the circle controller to refer to.
    img->SetColor({1, 1, 1, 0});
    img->raycastTarget = false;
    ctr->img = img;
    ctr->arrayValues.resize(kHintCircles);
    for (int i = 0; i < kHintCircles; ++i) {
        eng::Image* ring = ui::Image(circles, eng::Format("circle{0}", i), ui::At({0, 0}, {1, 1}),
                                     {.sprite = "Ring", .color = {1, 1, 0.6f, 1}, .fallback = {1, 1, 0.6f, 0.5f}});
        ring->GetNode()->SetActive(false);
    }
    eng::Node* groupNode = Root(root, "canvasGroup");
    auto* group = groupNode->AddComponent<eng::CanvasGroup>();
    // The pivot at the lower edge keeps that end of the line in place when its length changes.
    eng::Image* line = ui::Image(groupNode, "img_TipLine", ui::Place{.size = {0.05f, 2.2f}, .pivot = {0.5f, 0}},
                                 {.color = {1, 1, 1, 0.9f}});
    eng::Node* slotNode = Root(groupNode, "skin_TipPM");
    slotNode->GetComponent<eng::RectTransform>()->SetSizeDelta({1, 1});
    auto* slot = slotNode->AddComponent<SkinLoader>();
    // The slot loads its skin into its own node, which was sized to one unit just before.
    slot->trans_LoadParent = slotNode;
    auto* hint = root->AddComponent<PMComboHint>();
    hint->cusPosCircleCtr = ctr;
    hint->canvasGroup = group;
    hint->img_TipLine = line;
    hint->skin_TipPM = slot;
    // Joining the two bits makes the mask match either layer.
    hint->_lineLayerMask = eng::LayerBit(kLayerPM) | eng::LayerBit(kLayerPMCollider);
    // Comes after the references are set; moved higher, it would run on a hint with empty fields.
    hint->ResetHide();
    return hint;
}
