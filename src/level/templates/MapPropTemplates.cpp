#include <string>

#include "app/SpTools.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/BreakableProps.h"
#include "level/FruitBasket.h"
#include "level/GoldProps.h"
#include "level/IceCrusher.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/Separator.h"
#include "level/Separator_invinc.h"
#include "level/StickyWoodenBox.h"
#include "level/Stone.h"
#include "level/Stone_Fixed.h"
#include "level/WoodenBox.h"
#include "level/WoodenBox_Moveable.h"
#include "level/templates/LevelTemplates.h"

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
    eng::TemplateRegistry::RegisterTemplate(std::string(MapPropLoadHelper::kTemplateFolder) + name,
                                            [name, outline, aspect, sprite](eng::Node* p) {
                                                return BuildProp<Prop>(p, name, outline, aspect, sprite);
                                            });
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
    // The held piece shows through the ice, so its holder draws behind the picture.
    eng::TemplateRegistry::RegisterTemplate(std::string(MapPropLoadHelper::kTemplateFolder) + "MapProp_IceBlock_PM", [](eng::Node* p) {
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
}
