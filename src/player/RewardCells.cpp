/*
 * Fills reward cells with a sprite and a count text, skipping child references that are unset. The
 * box cell also runs an endless up-and-down tween, kept in floatTweener so that it can be stopped
 * before the cell moves elsewhere or is reused.
 */
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "player/GetRewardsLoader.h"
#include "player/GetRewards_BoxItem.h"
#include "player/GetRewards_Lit_Loader.h"
#include "player/Mul_ItemLoader.h"
#include "ui/Finder.h"

eng::RectTransform* GetRewardsLoader::rectTransform() {
    if (!rect_) rect_ = eng::Handle<eng::RectTransform>(GetNode()->GetComponent<eng::RectTransform>());
    return rect_.Get();
}

// With isNeedX set, 5 in the min unit gives "X5min", otherwise "5min".
std::string GetRewardsLoader::CellText(bool isNeedX, int num, NumberUnit unit) {
    return std::string(isNeedX ? "X" : "") + std::to_string(num) + NumberUnitText(unit);
}

void GetRewardsLoader::SetData(std::shared_ptr<eng::Sprite> cover, int num, NumberUnit numberUnit) {
    if (img_Cover) img_Cover->SetSprite(std::move(cover));
    if (txt_Num) txt_Num->SetText(CellText(isNeedX, num, numberUnit));
}

// A fontSize of -1 changes the prefix only. The text is not rewritten here, so a new prefix shows
// from the next SetData.
void GetRewardsLoader::Setting(bool needX, int fontSize) {
    isNeedX = needX;
    if (fontSize == -1 || !txt_Num) return;
    txt_Num->SetFontSize(fontSize);
    txt_Num->SetResizeTextMaxSize(fontSize);
    txt_Num->SetResizeTextMinSize(1);
}

void GetRewards_BoxItem::InitItem(SingleRewardsDataPtr data) {
    singleRewardsData = std::move(data);
    int num = singleRewardsData ? singleRewardsData->num : 0;
    if (rewardCountImg) rewardCountImg->SetActive(num > 1);
    if (rewardCountTxt && num > 1) rewardCountTxt->SetText(std::to_string(num));
    if (rewardImg) {
        rewardImg->SetSprite(singleRewardsData ? singleRewardsData->cover : nullptr);
        rewardImg->GetNode()->SetLocalScale(1);
    }
}

void GetRewards_BoxItem::FloatAnim(int index) {
    // Ends an earlier float first, so that two tweens never drive the same cell.
    StopFloat();
    eng::Node* node = GetNode();
    // The current height becomes the top of the float, so the cell must already be at its resting
    // place. Index 0 takes 2.0 s per leg and index 3 takes 2.6 s, which puts neighbours out of
    // step.
    float y = node->GetLocalPosition().y;
    floatTweener = eng::tween::LocalMoveY(eng::Handle<eng::Node>(node), y - 20, 2.0f + 0.2f * static_cast<float>(index))
                       .SetEase(eng::Ease::Linear)
                       .SetLoops(-1, eng::LoopType::Yoyo);
}

void GetRewards_BoxItem::StopFloat() {
    if (floatTweener) floatTweener.Kill();
    floatTweener.Reset();
}

void GetRewards_Lit_Loader::SetData(const std::string& num, std::shared_ptr<eng::Sprite> sprite) {
    if (txt_Num) txt_Num->SetText(num);
    if (img) img->SetSprite(std::move(sprite));
}

void Mul_ItemLoader::SetData(std::shared_ptr<eng::Sprite> sprite, const std::string& num) {
    if (!img_Item)
        img_Item = Finder::Bind<GImage_SizeAdaptive>(Finder::Bind<eng::Node>(GetNode(), "Parent").Get(), "img_Item");
    if (img_Item) img_Item->SetSprite(std::move(sprite));
    if (txt_Num) txt_Num->SetText("+" + num);
}
