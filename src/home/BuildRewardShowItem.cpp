/*
 * Fills one reward entry, lets it bob up and down, and on the tap sends it to the home window.
 * Gold hands the entry back to the pool at once and lets flying coins and a "+N" label stand in
 * for it, while other rewards move the entry itself and return it on landing. Both paths finish by
 * calling onDone. Lambdas hold handles instead of raw pointers, since the entry, label or window
 * may be gone when a tween ends.
 */
#include "home/BuildRewardShowItem.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "home/Panel_BuildReward.h"
#include "home/Panel_Welcome.h"
#include "play/AnimManager.h"
#include "player/GoldShower.h"
#include "ui/Finder.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/UIManager.h"

void BuildRewardShowItem::Find() {
    eng::Node* root = GetNode();
    rewardImg = Finder::Bind<GImage_SizeAdaptive>(root, "rewardImg");
    rewardCountTxt = Finder::Bind<eng::Text>(root, "rewardCountTxt");
    rewardCountImg = Finder::Bind<eng::Node>(root, "rewardCountImg");
}

void BuildRewardShowItem::InitItem(SingleRewardsDataPtr entry, Panel_BuildReward* window) {
    singleRewardsData = std::move(entry);
    panel_BuildReward = eng::Handle<Panel_BuildReward>(window);
    const int count = singleRewardsData ? singleRewardsData->num : 0;
    // The badge appears from two pieces up; a count of 1 or an entry without data shows the
    // picture alone.
    if (eng::Node* badge = rewardCountImg.Get()) badge->SetActive(count > 1);
    if (count > 1)
        if (eng::Text* t = rewardCountTxt.Get()) t->SetText(std::to_string(count));
    if (GImage_SizeAdaptive* img = rewardImg.Get()) {
        img->SetSprite(singleRewardsData ? singleRewardsData->cover : nullptr);
        img->GetNode()->SetLocalScale(1);
    }
}

void BuildRewardShowItem::FloatAnim(int index) {
    eng::Handle<eng::Node> node(GetNode());
    // The float starts from the current height, so the entry must be in its place before this
    // call. Each later index takes 0.2 s longer per stroke, 2.6 s for index 3, so neighbours drift
    // out of step.
    floatTweener = eng::tween::LocalMoveY(node, GetNode()->GetLocalPosition().y - kFloatDrop, 2 + 0.2f * index)
                       .SetEase(eng::Ease::Linear)
                       .SetLoops(-1, eng::LoopType::Yoyo);
}

void BuildRewardShowItem::FlyShowAnim(std::function<void()> onDone) {
    // The endless float would otherwise fight the flight over the node's position.
    floatTweener.Kill();
    eng::tween::KillTweensOf(GetNode());
    Panel_BuildReward* window = panel_BuildReward.Get();
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_Welcome* home = ui ? ui->GetWindow<Panel_Welcome>() : nullptr;
    eng::Handle<BuildRewardShowItem> self(this);
    // Goes through the window's pool, so it does nothing when the entry, the window or the pool no
    // longer exists.
    auto backToPool = [self] {
        BuildRewardShowItem* item = self.Get();
        Panel_BuildReward* w = item ? item->panel_BuildReward.Get() : nullptr;
        if (item && w && w->rewardShowItemPools) w->rewardShowItemPools->RecycleObj(item);
    };
    const eng::Vec3 from = rewardImg ? rewardImg->GetNode()->GetPosition() : GetNode()->GetPosition();
    if (singleRewardsData && singleRewardsData->singleRewardType == SingleRewardType::Gold) {
        GoldShower* gold = home ? Finder::Bind<GoldShower>(home->GetNode(), "goldShowerBigTirggerArea").Get() : nullptr;
        eng::Node* icon = gold ? gold->trans_Gold.Get() : nullptr;
        eng::Text* label = window ? window->goldNumTxt.Get() : nullptr;
        if (label) {
            label->GetNode()->SetActive(true);
            label->GetNode()->SetPosition(from);
            label->SetText("+" + std::to_string(singleRewardsData->num));
        }
        eng::Handle<eng::Text> labelHandle(label);
        auto landed = [labelHandle, onDone] {
            if (eng::Text* t = labelHandle.Get()) t->GetNode()->SetActive(false);
            if (onDone) onDone();
        };
        // Read before backToPool, because from then on the entry is free to be reused for another
        // reward.
        const int amount = singleRewardsData->num;
        backToPool();
        // The gold was granted with the building; the coins only show it arriving.
        if (icon && amount > 0)
            AnimManager::Instance()->PlayGoldFlyAnim(amount, from, icon->GetPosition(), label,
                                                     window ? window->rewardItemTran.Get() : nullptr, landed, false);
        else
            landed();
        return;
    }
    eng::Button* play = home ? home->btn_Start.Get() : nullptr;
    const eng::Vec3 target = play ? play->GetNode()->GetPosition() : from;
    eng::Vec3 d{from.x - target.x, from.y - target.y, 0};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // With no play button the target equals the start; the zero direction then avoids dividing by
    // a zero length, and the entry stays where it is.
    const eng::Vec3 dir = len < 0.00001f ? eng::Vec3{0, 0, 0} : eng::Vec3{d.x / len, d.y / len, 0};
    eng::Handle<eng::Node> node(GetNode());
    // The push is 96 units straight away from the target. From (300, 400) with the target at (0,
    // 0), the direction is (0.6, 0.8) and the entry first backs off to (357.6, 476.8).
    const eng::Vec3 pushed{from.x + dir.x * kFlyPush, from.y + dir.y * kFlyPush, from.z};
    // The second leg starts when the first completes, so the whole flight takes 0.4 + 0.6 = 1 s
    // before onDone.
    eng::tween::Move(node, pushed, kFlyPushTime).OnComplete([node, target, backToPool, onDone] {
        if (!node) return;
        eng::tween::Move(node, target, kFlyHomeTime).OnComplete([backToPool, onDone] {
            backToPool();
            if (onDone) onDone();
        });
    });
}
