/*
 * Builds a coin from a still picture with a flipping skeletal graphic over it, and hands both to
 * GoldCoinAnim as handles. Size, sprite and atlas come from the look, and the registered template
 * uses the default one.
 */
#include <memory>

#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/SkeletalData.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/AnimManager.h"
#include "play/GoldCoinAnim.h"
#include "play/templates/PlayTemplates.h"
#include "ui/templates/UIBuilder.h"

// The picture stays drawn even where the spinning graphic has no sprite to show.
eng::Node* BuildGoldCoin(eng::Node* parent, const GoldCoinLook& look) {
    eng::Node* root = ui::Rect(parent, "GoldCoinAnim", ui::At({0, 0}, {look.size, look.size}))->GetNode();
    auto* coin = root->AddComponent<GoldCoinAnim>();
    eng::Image* picture = ui::Image(root, "goldImg", ui::Stretch(),
                                    {.sprite = look.sprite, .fallback = ui::colors::kYellow, .atlas = look.atlas});
    coin->goldImg = eng::Handle<eng::RectTransform>(picture->GetNode()->GetComponent<eng::RectTransform>());
    eng::RectTransform* img = ui::Rect(root, "ostrelGraphic", ui::Stretch());
    auto data = std::make_shared<eng::SkeletalData>("coin");
    // The skeleton takes the same size and sprite as the picture, so the two cover each other
    // exactly.
    data->width = look.size;
    data->height = look.size;
    data->sprite = ui::FindSprite(look.atlas, look.sprite);
    // GoldCoinLook owns the name, so whoever plays the spin has to ask for this constant.
    data->AddAnimation(GoldCoinLook::kSpinAnimation, 0.6f, eng::SkeletalMotion::Flip);
    coin->ostrelGraphic =
        eng::Handle<eng::SkeletalAnimation>(img->GetNode()->AddComponent<eng::SkeletalAnimation>(data));
    return root;
}

void RegisterGoldCoinTemplate() {
    eng::TemplateRegistry::Instance().Register(AnimManager::kCoinPath,
                                               [](eng::Node* parent) { return BuildGoldCoin(parent, {}); });
}
