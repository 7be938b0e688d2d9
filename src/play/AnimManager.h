#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/GObjPool.h"
#include "app/SceneSingleton.h"
#include "engine/canvas/Text.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "play/GoldCoinAnim.h"

namespace eng {
class SkeletalAnimation;
}

// The gold payout: a rising "+amount" label and up to ten spinning coins that burst out around a point and
// fly one after another along a curve to the gold counter, optionally granting the gold coin by coin as
// they land. Everything runs on game time.
class AnimManager : public SceneSingleton<AnimManager> {
    ENG_COMPONENT(AnimManager)
public:
    static constexpr const char* kCoinPath = "UITemplates/MainGame/GoldCoinAnim";
    static constexpr int kMaxCoins = 10;
    static constexpr float kUnit = 192.0f;  // one world unit in canvas units

    AnimManager() = default;
    AnimManager(const AnimManager& other) : SceneSingleton(other) {}

    std::unique_ptr<GObjPool<GoldCoinAnim>> goldCoinAnimPool;

    // Returns at once. A total of 0 or less does nothing (lastOneCall never runs).
    void PlayGoldFlyAnim(int addGoldTotalCount, eng::Vec3 startPos, eng::Vec3 endPos, eng::Text* goldNumTxt,
                         eng::Node* goldAnimPosParent, std::function<void()> lastOneCall, bool isAutoAdd);
    eng::Task<void> FlyGoldCoinAnim(int delayTime, eng::Vec3 endPos, GoldCoinAnim* animTran, int addGoldCount,
                                    bool isLastOne, std::function<void()> lastOneCall, bool isAutoAdd);
    eng::Task<void> BeziserGoldAnim(eng::Node* tran, eng::Vec3 end, eng::Vec3 crossDir, eng::Vec3 offsetDirPos,
                                    std::function<void()> OnComplete, std::function<void()> OnUpdate, float flySpeed,
                                    float xOffset);
    static void PlayTorvel(eng::SkeletalAnimation* graphic, const std::string& animationName, int trackIndex,
                           bool loop);
    static void PlayEmpty(eng::SkeletalAnimation* graphic);

    // The coin shares of a total: n = min(total, 10) coins of total / n, the last one taking the rest.
    static std::vector<int> Shares(int total);

protected:
    void OnInit() override;

private:
    eng::Task<void> Play(int total, eng::Vec3 startPos, eng::Vec3 endPos, eng::Handle<eng::Text> label,
                         eng::Handle<eng::Node> parent, std::function<void()> lastOneCall, bool isAutoAdd);
};
