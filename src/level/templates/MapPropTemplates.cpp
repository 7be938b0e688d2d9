#include <string>

#include "app/SpTools.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/BackClear.h"
#include "level/Balloon.h"
#include "level/BreakableProps.h"
#include "level/ChainNode.h"
#include "level/ChainSpawner.h"
#include "level/FruitBasket.h"
#include "level/GoldProps.h"
#include "level/IceCrusher.h"
#include "level/LockRope.h"
#include "level/MagnifyingGlass.h"
#include "level/MapPropAnimManager.h"
#include "level/MapPropEffectManager.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/Rocket.h"
#include "level/Separator.h"
#include "level/Separator_invinc.h"
#include "level/StickyWoodenBox.h"
#include "level/Stone.h"
#include "level/Stone_Fixed.h"
#include "level/WoodenBox.h"
#include "level/WoodenBox_Moveable.h"
#include "level/templates/LevelTemplates.h"
#include "play/SimpleParticle.h"
#include "play/SkinLoader.h"
#include "play/templates/PlayTemplates.h"
#include "ui/templates/UIBuilder.h"

namespace {

enum class Outline { Box, Round };

// A prop: the root with its body and collider (the prop base sizes the collider from the picture), the
// picture "ShapeImg" and the holder "targetPM" of a held piece. Sizes are canvas units; `aspect` is the
// picture's height over its width, which the base keeps when it resizes it.
template <class Prop>
eng::Node* BuildProp(eng::Node* parent, const std::string& name, Outline outline, float aspect, const char* sprite) {
    constexpr float kWidth = 100;
    eng::Node* root = eng::Node::Create(name, parent);
    root->SetTag(MapPropItemBase::kTag);
    root->AddComponent<eng::RectTransform>()->SetSizeDelta({kWidth, kWidth * aspect});
    root->AddComponent<eng::Rigidbody2D>();
    if (outline == Outline::Box)
        root->AddComponent<eng::BoxCollider2D>(eng::Vec2{kWidth, kWidth * aspect});
    else
        root->AddComponent<eng::CircleCollider2D>(kWidth / 2);
    eng::Node* shape = eng::Node::Create(MapPropItemBase::kShapeImgName, root);
    shape->AddComponent<eng::RectTransform>()->SetSizeDelta({kWidth, kWidth * aspect});
    auto* img = shape->AddComponent<eng::Image>();
    img->SetSprite(SpTools::GetMapPropSkinSprite(sprite));
    img->raycastTarget = false;
    eng::Node* holder = eng::Node::Create(MapPropItemBase::kTargetPMName, root);
    holder->AddComponent<eng::RectTransform>();
    root->AddComponent<Prop>();
    return root;
}

template <class Prop>
void Register(const char* templateName, Outline outline, float aspect, const char* sprite) {
    const std::string name = templateName;
    eng::TemplateRegistry::RegisterTemplate(
        std::string(MapPropLoadHelper::kTemplateFolder) + name,
        [name, outline, aspect, sprite](eng::Node* p) { return BuildProp<Prop>(p, name, outline, aspect, sprite); });
}

// The crusher: its head picture with the ice bar beside it, pivoted at its left end so that it shrinks
// toward the head.
eng::Node* BuildIceCrusher(eng::Node* parent) {
    eng::Node* root = BuildProp<IceCrusher>(parent, "MapProp_IceCrusher", Outline::Box, 1, "prop_icecrusher_1");
    eng::Node* ice = eng::Node::Create(IceCrusher::kIceName, root);
    auto* rect = ice->AddComponent<eng::RectTransform>();
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({100, 100});
    ice->SetLocalPosition({50, 0, 0});
    auto* img = ice->AddComponent<eng::Image>();
    img->SetSprite(SpTools::GetMapPropSkinSprite("prop_iceblock_1"));
    img->raycastTarget = false;
    // The head is drawn over the near end of the bar.
    root->FindChild(MapPropItemBase::kShapeImgName)->SetAsLastSibling();
    return root;
}

// The basket with its spout above the middle, where the thrown pieces appear.
eng::Node* BuildFruitBasket(eng::Node* parent) {
    eng::Node* root = BuildProp<FruitBasket>(parent, "MapProp_FruitBasket", Outline::Box, 1, "prop_fruitbasket_3");
    eng::Node* spout = eng::Node::Create(FruitBasket::kSpawnName, root);
    spout->AddComponent<eng::RectTransform>();
    spout->SetLocalPosition({0, 60, 0});
    return root;
}

// One chain link: a box body hinged at its top end to the link before it; the spawner sizes and connects it.
eng::Node* BuildChainNode(eng::Node* parent) {
    constexpr eng::Vec2 kSize{40, ChainSpawner::kLinkHeight};
    eng::Node* root = eng::Node::Create("ChainNode", parent);
    root->SetLayer(kLayerChainLink);
    root->AddComponent<eng::RectTransform>()->SetSizeDelta(kSize);
    auto* img = root->AddComponent<eng::Image>();
    img->SetSprite(SpTools::GetMapPropSkinSprite("chain"));
    img->raycastTarget = false;
    auto* rb = root->AddComponent<eng::Rigidbody2D>();
    rb->SetMass(ChainSpawner::kLinkMass);
    rb->SetAngularDrag(0.5f);
    root->AddComponent<eng::BoxCollider2D>(kSize);
    root->AddComponent<eng::HingeJoint2D>()->SetAnchor({0, kSize.y / 2});
    root->AddComponent<ChainNode>();
    return root;
}

// The lock rope: its chain spawner and the padlock that shows what opens it and how many more times.
eng::Node* BuildLockRope(eng::Node* parent) {
    eng::Node* root = eng::Node::Create("MapProp_LockRope", parent);
    root->SetTag(MapPropItemBase::kTag);
    root->AddComponent<eng::RectTransform>()->SetSizeDelta({100, 100});
    eng::Node* spawner = eng::Node::Create(LockRope::kSpawnerName, root);
    spawner->AddComponent<eng::RectTransform>();
    spawner->AddComponent<ChainSpawner>();
    eng::Image* lock =
        ui::Image(root, LockRope::kLockName, ui::At({0, 0}, {110, 110}),
                  {.sprite = "prop_lock", .fallback = eng::Color::FromRgb(0xF2B632), .atlas = "MapProp"});
    eng::Node* lockNode = lock->GetNode();
    ui::Image(lockNode, LockRope::kMapImgName, ui::At({0, -8}, {50, 50}),
              {.color = {1, 1, 1, 1}, .fallback = {1, 1, 1, 0}, .preserveAspect = true, .atlas = "MapProp"});
    eng::RectTransform* slotRect = ui::Rect(lockNode, LockRope::kPmImgName, ui::At({0, -8}, {50, 50}));
    auto* slot = slotRect->GetNode()->AddComponent<SkinLoader>();
    slot->trans_LoadParent = slotRect->GetNode();
    slot->isOffsetScaleByParent = true;
    ui::Text(lockNode, LockRope::kUnlockTxtName, ui::At({0, -62}, {100, 50}), "1",
             {.size = 40, .color = ui::colors::kWhite, .bold = true, .outline = 4});
    root->AddComponent<LockRope>();
    return root;
}

// The balloon: its picture with the string hanging from it, a chain of jointed links whose top one ("bone_1")
// rides with the balloon, and the hook at the string's end (in box units) that holds the cargo.
eng::Node* BuildBalloon(eng::Node* parent) {
    constexpr int kLinks = 5;
    constexpr float kLinkLength = 34;
    constexpr float kBoxScale = 150;
    eng::Node* root = eng::Node::Create("MapProp_Balloon", parent);
    root->SetTag(MapPropItemBase::kTag);
    root->AddComponent<eng::RectTransform>()->SetSizeDelta({100, 100});
    auto* body = root->AddComponent<eng::Rigidbody2D>();
    body->SetGravityScale(0);
    root->AddComponent<eng::CircleCollider2D>(44.0f)->SetOffset({0, 8});
    eng::Node* shape =
        ui::Image(root, MapPropItemBase::kShapeImgName, ui::At({0, 0}, {100, 100}),
                  {.sprite = "prop_balloon_1", .fallback = eng::Color::FromRgb(0xE8336B), .atlas = "MapProp"})
            ->GetNode();
    ui::Rect(shape, Balloon::kRopeName, ui::At({0, -50}, {4, 4}));
    eng::Node* chain = ui::Rect(shape, Balloon::kChainName, ui::At({0, -46}, {4, 4}))->GetNode();
    // The string is drawn by its links: each a thin strip along its local x, which points down the string.
    eng::Node* previous = nullptr;
    for (int i = 0; i < kLinks; ++i) {
        eng::Image* strip = ui::Image(chain, eng::Format("bone_{0}", i + 1), ui::At({0, 0}, {kLinkLength + 4, 5}),
                                      {.color = eng::Color::FromRgb(0x8A8A99)});
        eng::Node* link = strip->GetNode();
        link->SetLocalPosition({0, -kLinkLength * (static_cast<float>(i) + 0.5f), 0});
        link->SetLocalEulerAngles({0, 0, Balloon::kNodeAngle});
        auto* rb = link->AddComponent<eng::Rigidbody2D>();
        rb->SetMass(1);
        rb->SetAngularDrag(2);
        rb->SetDrag(1);
        if (i == 0) {
            rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
        } else {
            auto* joint = link->AddComponent<eng::HingeJoint2D>();
            joint->SetAnchor({-kLinkLength / 2, 0});
            joint->SetConnectedBody(previous->GetComponent<eng::Rigidbody2D>());
        }
        previous = link;
    }
    eng::Node* hookRoot = eng::Node::Create("bindRoot", previous);
    hookRoot->SetLocalPosition({kLinkLength / 2, 0, 0});
    hookRoot->SetLocalScale(kBoxScale);
    ui::Rect(hookRoot, Balloon::kBindImgName, ui::At({0, 0}, {0.6f, 0.6f}));
    eng::Node* hook = eng::Node::Create(Balloon::kBindName, hookRoot);
    hook->AddComponent<eng::RectTransform>()->SetSizeDelta({0.1f, 0.1f});
    hook->SetLocalPosition({0.45f, 0, 0});
    root->AddComponent<Balloon>();
    return root;
}

// The glow around a piece a magnifying glass changes: sparkles swirl out of a soft ring for as long as it is
// shown. Sizes for a piece of radius 10; the change scales it to the piece.
eng::Node* BuildGlassEffect(eng::Node* parent) {
    eng::Node* root = eng::Node::Create("EffectGlass", parent);
    eng::ParticleSettings s;
    s.duration = 1;
    s.loop = true;
    s.maxParticles = 60;
    s.startLifetime = {0.4f, 0.8f};
    s.startSpeed = {6, 14};
    s.startSize = {2, 5};
    s.startColor = eng::Color::FromRgb(0x9FE6FF);
    s.startColorAlt = eng::Color::FromRgb(0xFFF2A0);
    s.rateOverTime = 40;
    s.bursts = {{0, 16}};
    s.emitRadius = 11;
    s.sizeOverLifetime = {{0, 0.4f}, {0.3f, 1.2f}, {1, 0.1f}};
    s.colorOverLifetime = {{0, eng::Color::White()}, {0.7f, eng::Color::White()}, {1, eng::Color(1, 1, 1, 0)}};
    s.sprite = SpTools::GetSprite("Sparkle", "Common");
    root->AddComponent<eng::ParticleSystem>(s);
    root->AddComponent<SimpleParticle>();
    return root;
}

}  // namespace

void RegisterMapPropTemplates() {
    constexpr float kPlankAspect = 56.0f / 320.0f;
    Register<WoodenBox>("MapProp_WoodenBox", Outline::Box, 1, "prop_woodenbox_2");
    Register<Stone>("MapProp_Stone", Outline::Round, 1, "prop_stone_3");
    Register<Separator>("MapProp_Separator", Outline::Box, kPlankAspect, "prop_separator_1");
    Register<Separator_invinc>("MapProp_Separator_invinc", Outline::Box, kPlankAspect, "prop_separator_invinc_9999");
    Register<Stone_Fixed>("MapProp_Stone_Fixed", Outline::Round, 1, "prop_stone_fixed_3");
    Register<WoodenBox_Moveable>("MapProp_WoodenBox_Moveable", Outline::Box, 1, "prop_woodenbox_moveable_2");
    Register<StickyWoodenBox>("MapProp_StickyWoodenBox", Outline::Box, 1, "prop_stickywoodenbox_2");
    Register<Bomb>("MapProp_Bomb", Outline::Round, 1, "prop_bomb_1");
    Register<BounceWoodenBox>("MapProp_BounceWoodenBox", Outline::Box, 1, "prop_bouncewoodenbox_2");
    Register<IceBlock>("MapProp_IceBlock", Outline::Box, 1, "prop_iceblock_2");
    // The hay rick has no kind of its own: a plain prop that goes to its icon once it is broken.
    Register<BackClear>("MapProp_HayRick", Outline::Round, 1, "prop_hayrick_2");
    // The held piece shows through the ice, so its holder draws behind the picture.
    eng::TemplateRegistry::RegisterTemplate(
        std::string(MapPropLoadHelper::kTemplateFolder) + "MapProp_IceBlock_PM", [](eng::Node* p) {
            eng::Node* root = BuildProp<IceBlock_PM>(p, "MapProp_IceBlock_PM", Outline::Box, 1, "prop_iceblock_pm_2");
            root->FindChild(MapPropItemBase::kTargetPMName)->SetAsFirstSibling();
            return root;
        });
    Register<GoldCoin>("MapProp_GoldCoin", Outline::Round, 1, "prop_goldcoin_1");
    Register<GoldPack>("MapProp_GoldPack", Outline::Box, 1, "prop_goldpack_1");
    eng::TemplateRegistry::RegisterTemplate(std::string(MapPropLoadHelper::kTemplateFolder) + "MapProp_IceCrusher",
                                            [](eng::Node* p) { return BuildIceCrusher(p); });
    eng::TemplateRegistry::RegisterTemplate(std::string(MapPropLoadHelper::kTemplateFolder) + "MapProp_FruitBasket",
                                            [](eng::Node* p) { return BuildFruitBasket(p); });
    Register<Rocket>("MapProp_Rocket", Outline::Box, 1, "prop_rocket_1");
    Register<MagnifyingGlass>("MapProp_MagnifyingGlass", Outline::Round, 1, "prop_magnifyingglass_1");
    eng::TemplateRegistry::RegisterTemplate(std::string(MapPropLoadHelper::kTemplateFolder) + "MapProp_LockRope",
                                            [](eng::Node* p) { return BuildLockRope(p); });
    eng::TemplateRegistry::RegisterTemplate(std::string(MapPropLoadHelper::kTemplateFolder) + "MapProp_Balloon",
                                            [](eng::Node* p) { return BuildBalloon(p); });
    eng::TemplateRegistry::RegisterTemplate(MapPropLoadHelper::kChainNodePath,
                                            [](eng::Node* p) { return BuildChainNode(p); });
    eng::TemplateRegistry::RegisterTemplate(MapPropAnimManager::kCoinPath, [](eng::Node* p) {
        eng::Node* coin = BuildGoldCoin(p, {.atlas = "MapProp", .sprite = GoldPack::kCoinSprite, .size = 100});
        // Coins fly over the box: they never take the taps that aim the drops.
        for (eng::Image* image : coin->GetComponentsInChildren<eng::Image>(true)) image->raycastTarget = false;
        return coin;
    });
    eng::TemplateRegistry::RegisterTemplate(MapPropEffectManager::kGlassEffectPath,
                                            [](eng::Node* p) { return BuildGlassEffect(p); });
}
