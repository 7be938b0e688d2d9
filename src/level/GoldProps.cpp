/*
 * Runs the two gold props: a coin that pays one gold when its flight ends, and a pack that showers
 * coins on each hit. The pack credits the level target immediately, then starts the Burst routine,
 * whose first coin calls BurstLanded on arrival to pay the gold. Delayed work keeps handles and
 * the pack's use number, since the pack, its icon or the coins may be gone or reused by then.
 * Shower coins come from one idle list shared by all packs, through TakeCoin and ReturnCoin.
 */
#include "level/GoldProps.h"

#include <vector>

#include "app/SpTools.h"
#include "config/cfg/TableClasses.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/BreakableProps.h"
#include "level/Cloud_Level.h"
#include "level/MapPropAnimManager.h"
#include "level/MapPropLoadHelper.h"
#include "level/Panel_MainGame_Level.h"
#include "player/GlobalDataManager.h"
#include "player/GoldShower.h"
#include "player/ItemManager.h"

namespace {

// Holds handles and not pointers, because an idle coin can be destroyed along with its parent node
// while it waits here. TakeCoin skips such entries.
std::vector<eng::Handle<GoldCoinAnim>>& IdleCoins() {
    static std::vector<eng::Handle<GoldCoinAnim>> idle;
    return idle;
}

eng::Routine Burst(eng::Handle<GoldPack> pack, std::uint32_t use, eng::Handle<eng::RectTransform> target,
                   float withRange, float heightRange, std::function<void()> landed) {
    co_yield eng::WaitForSeconds{GoldPack::kBurstDelay};
    GoldPack* p = pack.Get();
    Cloud_Level* cloud = p ? p->GetCloud_Level() : nullptr;
    // The pack may have been recycled and put to new use during the delay; a matching use number
    // shows it is still the one that was hit.
    if (!p || !p->IsSameUse(use) || !target || !cloud) co_return;
    const eng::Vec3 at = p->node().GetPosition();
    const float w = withRange * kLevelWorldUnit, h = heightRange * kLevelWorldUnit;
    std::vector<eng::Handle<GoldCoinAnim>> coins;
    for (int i = 0; i < GoldPack::kCoinsPerBurst; ++i) {
        GoldCoinAnim* coin = GoldPack::TakeCoin(cloud->tranAnimParent ? cloud->tranAnimParent.Get() : cloud->GetNode());
        coin->node().SetPosition({eng::Random::Range(at.x - w, at.x + w), eng::Random::Range(at.y - h, at.y + h), 0});
        coin->node().SetLocalScale(GoldPack::kCoinScale);
        MapPropAnimManager::PlayTorvel(coin->ostrelGraphic.Get(), GoldCoin::kSpinAnimation, 1, true);
        coins.emplace_back(coin);
    }
    co_yield eng::WaitForSeconds{GoldPack::kSpinLead};
    // The icon is looked up again because it can disappear during the wait. The coins then fly to
    // the spot where the pack stood, so the landing callback still has a flight to end. The
    // pointers fetched before the wait are not used after it.
    const eng::Vec3 end = target ? target->node().GetPosition() : at;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        GoldCoinAnim* coin = coins[i].Get();
        if (!coin) continue;
        eng::Handle<GoldCoinAnim> h(coin);
        // Only the first coin carries the payment. Giving the callback to all ten would pay the
        // same hit ten times.
        std::function<void()> done = i == 0 ? landed : nullptr;
        MapPropAnimManager::Instance()->FlyUpAnim(
            coin->GetNode(), end, {0, 0, 1},
            [h, done] {
                if (GoldCoinAnim* c = h.Get()) {
                    MapPropAnimManager::PlayEmpty(c->ostrelGraphic.Get());
                    // The coin goes back to the idle list before the payment callback runs.
                    GoldPack::ReturnCoin(c);
                }
                if (done) done();
            },
            nullptr, MapPropItemBase::kFlySpeed);
    }
}

}  // namespace

void GoldCoin::InitCommponent() {
    MapPropItemBase::InitCommponent();
    ostrelGraphic = node().GetComponentInChildren<eng::SkeletalAnimation>(true);
}

// Collect() credits the coin before any flight, so the target does not wait for the animation. The
// gold itself is paid by AddGold, passed along as the callback of whichever flight is chosen. The
// window's counter is used only for a collectable row without a task icon; if no counter is
// visible either, the coin takes the ordinary ending.
void GoldCoin::OnDie(bool /*isSleepRigidbody*/) {
    MapPropItemBase::OnDie(true);
    Collect();
    PlayRotateTorvel();
    if (!_mapPropItem.IsNoCollect && !GetCompleteTaskItem(cfg::MapPropType::None))
        if (eng::RectTransform* counter = GoldCounterIcon()) {
            FlyGoldAnim(counter);
            return;
        }
    FlyUpTaskAnim(&GoldCoin::AddGold);
}

void GoldCoin::FlyGoldAnim(eng::RectTransform* goldIcon) {
    if (_mapPropItem.IsNoCollect || !goldIcon) {
        Recycle();
        return;
    }
    FlyToIcon(goldIcon, &GoldCoin::AddGold);
}

eng::RectTransform* GoldCoin::GoldCounterIcon() {
    Panel_MainGame_Level* window = GlobalDataManager::mainGameLevel();
    GoldShower* counter = window && window->IsShown() ? window->goldShower.Get() : nullptr;
    // A counter that is inactive in the hierarchy is treated as missing, so OnDie does not send
    // the coin to a hidden spot.
    eng::Node* icon = counter && counter->node().ActiveInHierarchy() ? counter->trans_Gold.Get() : nullptr;
    return icon ? icon->GetComponent<eng::RectTransform>() : nullptr;
}

void GoldCoin::PlayRotateTorvel() {
    if (!ostrelGraphic) return;  // no spin graphic: the coin flies as its picture
    // The still picture and the spin graphic share the prop, so one is hidden while the other
    // plays. StopSpin brings the picture back.
    if (shapeImage) shapeImage->node().SetActive(false);
    MapPropAnimManager::PlayTorvel(ostrelGraphic.Get(), kSpinAnimation, 1, true);
}

void GoldCoin::StopSpin() {
    if (shapeImage) shapeImage->node().SetActive(true);
    MapPropAnimManager::PlayEmpty(ostrelGraphic.Get());
}

void GoldCoin::Recycle() {
    MapPropItemBase::Recycle();
    // Without this the prop would begin its next use with its picture hidden and the spin still
    // playing.
    StopSpin();
}

void GoldCoin::AddGold() {
    if (ItemManager* items = ItemManager::Instance()) items->AddCurrency(cfg::CurrencyType::Gold, 1);
}

void GoldPack::OnDamage() {
    MapPropItemBase::OnDamage();
    CreatGoldCoin(GetCompleteTaskItem(cfg::MapPropType::GoldCoin), kSpread, kSpread);
}

void GoldPack::OnDie(bool /*isSleepRigidbody*/) {
    MapPropItemBase::OnDie(true);
    CreatGoldCoin(GetCompleteTaskItem(cfg::MapPropType::GoldCoin), kSpread, kSpread);
}

void GoldPack::CreatGoldCoin(eng::RectTransform* target, float withRange, float heightRange) {
    if (!target) {
        Recycle();
        return;
    }
    // The hit counts for the gold-coin target at once; the shower only shows it, and its first coin pays.
    const int n = eng::Random::Range(kMinGold, kMaxGold + 1);
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    const cfg::MapPropItem* coinRow =
        props->_LB_MapPropItem ? props->_LB_MapPropItem->GetByMapPropType(cfg::MapPropType::GoldCoin) : nullptr;
    if (Cloud_Level* cloud = GetCloud_Level(); cloud && coinRow)
        cloud->CheckCompleteTask(coinRow->Id, TargetTranType::MapProp, n, -1);
    eng::Handle<GoldPack> self(this);
    // Taken now, at the hit, so that BurstLanded can compare it with the pack's use number at
    // landing.
    const std::uint32_t use = UseId();
    MapPropLoadHelper::Instance()->Run(
        Burst(self, use, eng::Handle<eng::RectTransform>(target), withRange, heightRange, [self, use, n] {
            if (GoldPack* me = self.Get()) me->BurstLanded(use, n);
        }));
}

void GoldPack::BurstLanded(std::uint32_t use, int gold) {
    // A burst that lands after the level was cleared or restarted pays nothing to the new attempt.
    if (!IsSameUse(use)) return;
    if (ItemManager* items = ItemManager::Instance()) items->AddCurrency(cfg::CurrencyType::Gold, gold);
    // Health is read at landing: a pack that still has some stays in place for further hits.
    if (currentHp <= 0) Recycle();
}

// Takes from the back of the idle list and drops dead handles until a live coin turns up. A reused
// coin is moved under the given parent, as it may last have flown under another. Position and
// scale are left from the previous flight, so the caller must set both.
GoldCoinAnim* GoldPack::TakeCoin(eng::Node* parent) {
    auto& idle = IdleCoins();
    while (!idle.empty()) {
        eng::Handle<GoldCoinAnim> h = idle.back();
        idle.pop_back();
        if (GoldCoinAnim* coin = h.Get()) {
            coin->node().SetParent(parent, false);
            coin->node().SetActive(true);
            return coin;
        }
    }
    // The level's coin template spins; the plain picture below stands in only if it cannot be built.
    if (eng::Node* n = eng::TemplateRegistry::Instance().Instantiate(MapPropAnimManager::kCoinPath, parent)) {
        n->SetActive(true);
        if (auto* coin = n->GetComponent<GoldCoinAnim>()) return coin;
        // A template without the coin component is destroyed again, so no stray node stays under
        // the parent when the hand-built coin replaces it.
        eng::Node::Destroy(n);
    }
    eng::Node* n = eng::Node::Create("GoldCoinAnim", parent);
    auto* rect = n->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta({100, 100});
    auto* img = n->AddComponent<eng::Image>();
    img->SetSprite(SpTools::GetMapPropSkinSprite(kCoinSprite));
    img->raycastTarget = false;
    auto* coin = n->AddComponent<GoldCoinAnim>();
    coin->goldImg = rect;
    return coin;
}

void GoldPack::ReturnCoin(GoldCoinAnim* coin) {
    // An inactive coin is already in the idle list. Adding it twice would let two bursts take the
    // same coin.
    if (!coin || !coin->node().ActiveSelf()) return;
    coin->node().SetActive(false);
    IdleCoins().emplace_back(coin);
}
