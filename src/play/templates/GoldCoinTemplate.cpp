#include <memory>

#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/SkeletalData.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/AnimManager.h"
#include "play/GoldCoinAnim.h"
#include "play/templates/PlayTemplates.h"
#include "ui/templates/UIBuilder.h"

namespace {

// A coin that spins on its vertical axis while it flies.
eng::Node* BuildGoldCoin(eng::Node* parent) {
    eng::Node* root = ui::Rect(parent, "GoldCoinAnim", ui::At({0, 0}, {120, 120}))->GetNode();
    auto* coin = root->AddComponent<GoldCoinAnim>();
    // The picture stays drawn even where the spinning graphic has no sprite to show.
    eng::Image* picture = ui::Image(root, "goldImg", ui::Stretch(),
                                    {.sprite = "Item_Img_Gold", .fallback = ui::colors::kYellow, .atlas = "Item"});
    coin->goldImg = eng::Handle<eng::RectTransform>(picture->GetNode()->GetComponent<eng::RectTransform>());
    eng::RectTransform* img = ui::Rect(root, "ostrelGraphic", ui::Stretch());
    auto data = std::make_shared<eng::SkeletalData>("coin");
    data->width = 120;
    data->height = 120;
    data->sprite = ui::FindSprite("Item", "Item_Img_Gold");
    data->AddAnimation("animation", 0.6f, eng::SkeletalMotion::Flip);
    coin->ostrelGraphic =
        eng::Handle<eng::SkeletalAnimation>(img->GetNode()->AddComponent<eng::SkeletalAnimation>(data));
    return root;
}

}  // namespace

void RegisterGoldCoinTemplate() { eng::TemplateRegistry::Instance().Register(AnimManager::kCoinPath, &BuildGoldCoin); }
