/*
 * Splits a gold payout into shares and lets one pooled coin carry each of them. PlayGoldFlyAnim
 * starts Play, which animates the label and releases the coins at a steady pace; every coin then
 * waits in FlyGoldCoinAnim and flies in BeziserGoldAnim, whose completion grants the share and
 * recycles the coin. The coin pool is the shared state: OnInit builds it, and without it Play ends
 * after the label. The tasks run detached, so they hold handles and test them again after waiting.
 */
#include "play/AnimManager.h"

#include <algorithm>

#include "app/ResourceManager.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "play/SimpleBezier.h"
#include "player/ItemManager.h"

void AnimManager::OnInit() {
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources ? resources->Load<eng::TemplateAsset>(kCoinPath) : nullptr;
    GoldCoinAnim* coin = asset && asset->Prototype() ? asset->Prototype()->GetComponent<GoldCoinAnim>() : nullptr;
    if (!coin) {
        ZelmorDebug::LogError(std::string("AnimManager: no coin template \"") + kCoinPath +
                              "\"; gold payouts show no coins");
        return;
    }
    // On the failure path above the pool stays null, which Play tests before it takes a coin.
    goldCoinAnimPool = std::make_unique<GObjPool<GoldCoinAnim>>(GetNode(), coin, 0);
}

std::vector<int> AnimManager::Shares(int total) {
    std::vector<int> shares;
    if (total <= 0) return shares;
    // Capping n at the total keeps every share at 1 or more. A total of 3 gives 1, 1, 1; a total
    // of 25 gives nine coins of 2 and a last one of 25 - 18 = 7.
    int n = std::min(total, kMaxCoins);
    int share = total / n;
    shares.assign(static_cast<std::size_t>(n), share);
    shares.back() = total - (n - 1) * share;
    return shares;
}

void AnimManager::PlayGoldFlyAnim(int addGoldTotalCount, eng::Vec3 startPos, eng::Vec3 endPos, eng::Text* goldNumTxt,
                                  eng::Node* goldAnimPosParent, std::function<void()> lastOneCall, bool isAutoAdd) {
    if (addGoldTotalCount <= 0) return;
    // The raw pointers become handles before the detached task starts, since the label or the
    // parent may be destroyed while coins are still being released.
    Play(addGoldTotalCount, startPos, endPos, eng::Handle<eng::Text>(goldNumTxt),
         eng::Handle<eng::Node>(goldAnimPosParent), std::move(lastOneCall), isAutoAdd)
        .Forget();
}

eng::Task<void> AnimManager::Play(int total, eng::Vec3 startPos, eng::Vec3 endPos, eng::Handle<eng::Text> label,
                                  eng::Handle<eng::Node> parent, std::function<void()> lastOneCall, bool isAutoAdd) {
    eng::Handle<AnimManager> self(this);
    if (eng::Text* text = label.Get()) {
        eng::Node* node = text->GetNode();
        node->SetActive(true);
        text->SetText("+" + std::to_string(total));
        eng::Handle<eng::Node> labelNode(node);
        // The rise lasts as long as the fade sequence below: 0.4 in, 1.0 held, 0.2 out, 1.6
        // seconds together.
        eng::tween::LocalMoveY(labelNode, node->GetLocalPosition().y + 150, 1.6f);
        // Only red, green and blue are taken from the former colour; the fade always goes up to
        // alpha 1 and back to 0, whatever alpha the label had.
        eng::Color former = text->GetColor();
        text->SetColor({0, 0, 0, 0});
        auto seq = eng::tween::NewSequence();
        seq.Append(eng::tween::ColorTo(
            label, [label] { return label->GetColor(); }, [label](eng::Color c) { label->SetColor(c); },
            {former.r, former.g, former.b, 1}, 0.4f));
        seq.AppendInterval(1.0f);
        seq.Append(eng::tween::ColorTo(
            label, [label] { return label->GetColor(); }, [label](eng::Color c) { label->SetColor(c); },
            {former.r, former.g, former.b, 0}, 0.2f));
        seq.AppendCallback([labelNode] {
            if (labelNode) labelNode->SetActive(false);
        });
    }
    std::vector<int> shares = Shares(total);
    int n = static_cast<int>(shares.size());
    for (int i = 0; i < n; ++i) {
        // Tested on each turn because the manager may have gone during the delay that ended the
        // previous one.
        if (!self || !self->goldCoinAnimPool) co_return;
        GoldCoinAnim* coin = self->goldCoinAnimPool->GetObj();
        if (!coin) co_return;
        eng::Node* node = coin->GetNode();
        if (eng::Node* p = parent.Get()) node->SetParent(p, true);
        node->SetActive(true);
        PlayTorvel(coin->ostrelGraphic.Get(), "animation", 1, true);
        // Scatters the coins up to 96 canvas units sideways and 57.6 up or down around the start
        // point.
        node->SetPosition({Utils::GetRandom(startPos.x - 0.5f * kUnit, startPos.x + 0.5f * kUnit),
                           Utils::GetRandom(startPos.y - 0.3f * kUnit, startPos.y + 0.3f * kUnit), 0});
        node->SetLocalScale(0.9f);
        node->SetLocalRotationZ(0);
        if (eng::SkeletalAnimation* g = coin->ostrelGraphic.Get()) {
            eng::Handle<eng::SkeletalAnimation> gh(g);
            g->color = {0, 0, 0, 0};
            eng::tween::ColorTo(
                gh, [gh] { return gh->color; }, [gh](eng::Color c) { gh->color = c; }, eng::Color::White(), 0.05f);
        }
        eng::tween::Scale(eng::Handle<eng::Node>(node), 0.5f, 0.8f).SetEase(eng::Ease::InQuad);
        // Every coin gets the same wait, n * 50, while releases are 50 apart, so the burst is
        // complete before the first coin leaves and the spacing carries over to the flights. With
        // 10 coins the first appears at 0 and leaves at about 500, the last appears at about 450
        // and leaves at about 950.
        self->FlyGoldCoinAnim(n * 50, endPos, coin, shares[static_cast<std::size_t>(i)], i == n - 1, lastOneCall,
                              isAutoAdd)
            .Forget();
        co_await eng::Delay(50);
    }
}

eng::Task<void> AnimManager::FlyGoldCoinAnim(int delayTime, eng::Vec3 endPos, GoldCoinAnim* animTran, int addGoldCount,
                                             bool isLastOne, std::function<void()> lastOneCall, bool isAutoAdd) {
    eng::Handle<AnimManager> self(this);
    eng::Handle<GoldCoinAnim> coin(animTran);
    co_await eng::Delay(delayTime);
    if (!self || !coin) co_return;
    // Granting comes first and does not depend on the manager or the coin still existing.
    // lastOneCall comes last, so the final coin's own share has been added when it runs.
    auto landed = [self, coin, addGoldCount, isLastOne, lastOneCall, isAutoAdd] {
        if (addGoldCount > 0 && isAutoAdd)
            if (ItemManager* items = ItemManager::Instance()) items->AddCurrency(cfg::CurrencyType::Gold, addGoldCount);
        if (self && coin && self->goldCoinAnimPool) {
            self->goldCoinAnimPool->RecycleObj(coin.Get());
            PlayEmpty(coin->ostrelGraphic.Get());
        }
        if (isLastOne && lastOneCall) lastOneCall();
    };
    eng::Node* node = coin->GetNode();
    // The control point starts one world unit below the coin, so the coin dips before it heads for
    // the counter. With crossDir (0, 0, 1) the cross product is (d.y, -d.x, 0), at right angles to
    // the path: for d = (0, 1000, 0) a factor of 0.1 moves the control point 100 to the right.
    self->BeziserGoldAnim(node, endPos, {0, 0, 1}, node->GetPosition() - eng::Vec3{0, kUnit, 0}, landed, nullptr, 0.8f,
                          0.1f)
        .Forget();
}

// flySpeed is the flight's duration in seconds and must be above 0, as it divides the elapsed
// time. If the node is null or destroyed on the way, the timing still runs to its end and
// OnComplete is called, so a coin's gold does not depend on its node.
eng::Task<void> AnimManager::BeziserGoldAnim(eng::Node* tran, eng::Vec3 end, eng::Vec3 crossDir, eng::Vec3 offsetDirPos,
                                             std::function<void()> OnComplete, std::function<void()> OnUpdate,
                                             float flySpeed, float xOffset) {
    eng::Handle<eng::Node> node(tran);
    eng::Vec3 p0 = tran ? tran->GetPosition() : end;
    eng::Vec3 d = end - p0;
    eng::Vec3 cross{d.y * crossDir.z - d.z * crossDir.y, d.z * crossDir.x - d.x * crossDir.z,
                    d.x * crossDir.y - d.y * crossDir.x};
    eng::Vec3 p1 = offsetDirPos + cross * xOffset;
    float start = eng::Time::time();
    while (true) {
        float e = eng::Time::time() - start;
        if (e > flySpeed) break;
        float t = e / flySpeed;
        // Starts slowly and speeds up: half the time gives u = 0.25 + 0.125 = 0.375, and t = 1
        // gives exactly 1.
        float u = 0.5f * t + 0.5f * t * t;
        if (eng::Node* n = node.Get()) n->SetPosition(SimpleBezier::Beziers({p0, p1, end}, u));
        if (OnUpdate) OnUpdate();
        co_await eng::NextFrame();
    }
    if (OnComplete) OnComplete();
}

// A graphic that lacks the animation is hidden rather than left showing a stale pose.
void AnimManager::PlayTorvel(eng::SkeletalAnimation* graphic, const std::string& animationName, int trackIndex,
                             bool loop) {
    if (!graphic) return;
    if (graphic->HasAnimation(animationName)) {
        graphic->GetNode()->SetActive(true);
        graphic->SetAnimation(trackIndex, animationName, loop);
    } else {
        ZelmorDebug::LogWarning("torvel动画为空，不进行操作");
        graphic->GetNode()->SetActive(false);
    }
}

void AnimManager::PlayEmpty(eng::SkeletalAnimation* graphic) {
    if (!graphic) return;
    graphic->GetNode()->SetActive(false);
    // Track 1 is the one Play starts the coin's spin on; another track would leave the spin in
    // place.
    graphic->SetEmptyAnimation(1, 0);
}
