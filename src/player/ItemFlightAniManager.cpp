/*
 * Launches a row of pooled icons one after another and moves each from a scattered start to a
 * common end. OnInit gives each of the three containers its own pool; a request then passes from
 * the manager to DoTokenFlightAni, whose Stream coroutine starts one FlyOne coroutine per icon.
 * Half of the requested time is spent launching and the other half is each icon's own travel.
 * Icons are only decoration for the callbacks: these run on time even when no icon could be shown.
 */
#include "player/ItemFlightAniManager.h"

#include <algorithm>
#include <cmath>

#include "app/ResourceManager.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/TableRules.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/scene/Time.h"
#include "player/Item_Img_Token.h"
#include "player/PlayerDataTables.h"
#include "player/ScalePopAnim.h"

namespace {

// Null after any failed step, with one error logged. The container then gets no pool, and its
// flights run unseen but still report their arrivals.
StraightLineMember* LoadMember(const char* path) {
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources ? resources->Load<eng::TemplateAsset>(path) : nullptr;
    eng::Node* proto = asset ? asset->Prototype() : nullptr;
    StraightLineMember* member = proto ? proto->GetComponent<StraightLineMember>() : nullptr;
    if (!member) ZelmorDebug::LogError(std::string("ItemFlightAniManager: no flying icon template \"") + path + "\"");
    return member;
}

eng::Node* UiHolder(const char* name, eng::Node* parent) {
    eng::Node* holder = eng::Node::Create(name, parent);
    holder->AddComponent<eng::RectTransform>();
    holder->SetLocalScale(1);
    holder->SetLocalPosition({0, 0, 0});
    return holder;
}

}  // namespace

// Both pictures are hidden first because a pooled icon still shows what its last flight left. A
// null sprite selects the default picture, which is what star and stamina flights use.
void Item_Img_Token::SetToken(std::shared_ptr<eng::Sprite> sprite) {
    if (img_Token) img_Token->GetNode()->SetActive(false);
    if (img_Default) img_Default->SetActive(false);
    if (!sprite) {
        if (img_Default) img_Default->SetActive(true);
        return;
    }
    if (img_Token) {
        img_Token->GetNode()->SetActive(true);
        img_Token->SetSprite(std::move(sprite));
    }
}

// Spreads the launches over half the flight in whole milliseconds: 1 second and 10 icons give 1000
// / 2 / 10 = 50. More icons than milliseconds in that half give 0.
int StraightLineContainer::SpawnIntervalMs(float time, int num) {
    if (num <= 0) return 0;
    return (static_cast<int>(time * 1000.0f) / 2) / num;
}

void StraightLineContainer::InitSet(eng::Node* parentNode, StraightLineMember* member) {
    parent = eng::Handle<eng::Node>(parentNode);
    acceleration = ScalePopAnim::DesignerCurve("acceleration");
    parent_tokenPool = eng::Handle<eng::Node>(UiHolder("parent_tokenPool", parentNode));
    if (!member) return;
    tokenPool = std::make_unique<GObjPool_WithPopList<StraightLineMember>>(parent_tokenPool.Get(), member, kPrepared);
    tokenPool->poplist.reserve(kFlyingReady);
}

void StraightLineContainer::DoTokenFlightAni(int num, float time, eng::Vec3 start, eng::Vec3 end, eng::Node* cusParent,
                                             std::shared_ptr<eng::Sprite> sprite, FlightCallback onEnd_Single,
                                             FlightCallback onEnd_All) {
    // Nothing to fly means neither callback runs, so a caller must not wait for onEnd_All after
    // asking for zero.
    if (num <= 0) return;
    // The parent goes in as a handle because the coroutine outlives this call and the node may be
    // destroyed meanwhile.
    Stream(num, time, start, end, eng::Handle<eng::Node>(cusParent), std::move(sprite), std::move(onEnd_Single),
           std::move(onEnd_All))
        .Forget();
}

eng::Task<void> StraightLineContainer::Stream(int num, float time, eng::Vec3 start, eng::Vec3 end,
                                              eng::Handle<eng::Node> cusParent, std::shared_ptr<eng::Sprite> sprite,
                                              FlightCallback onEnd_Single, FlightCallback onEnd_All) {
    // With 1 second and 5 icons the launches come at about 0, 100, 200, 300 and 400 ms, and each
    // icon travels 0.5 s, so the last arrives near 0.9 s.
    int interval = SpawnIntervalMs(time, num);
    float timeMove = time * 0.5f;
    for (int i = 1; i <= num; ++i) {
        // The last icon also ends the whole flight.
        FlyOne(timeMove, start, end, cusParent, sprite, onEnd_Single, i == num ? onEnd_All : nullptr).Forget();
        co_await eng::Delay(interval);
    }
}

eng::Task<void> StraightLineContainer::FlyOne(float timeMove, eng::Vec3 start, eng::Vec3 end,
                                              eng::Handle<eng::Node> cusParent, std::shared_ptr<eng::Sprite> sprite,
                                              FlightCallback onArrive, FlightCallback onAllArrived) {
    StraightLineMember* icon = tokenPool ? tokenPool->GetObj() : nullptr;
    // The icon can be destroyed between frames, so after each wait it is reached through this
    // handle and not through the raw pointer.
    eng::Handle<StraightLineMember> held(icon);
    if (icon) {
        if (eng::Node* p = cusParent.Get()) icon->GetNode()->SetParent(p, true);
        icon->GetNode()->SetLocalScale(1);
        icon->SetToken(sprite);
        icon->IDoScaleAnime();
    }
    // Only the start is scattered; the icons spread out at the source and meet at the same end
    // point.
    start.x += Utils::GetRandom(-kScatter, kScatter);
    start.y += Utils::GetRandom(-kScatter, kScatter);
    float t = 0;
    // A travel time of zero or less skips the loop, and the icon arrives at once.
    while (t < timeMove) {
        if (StraightLineMember* m = held.Get()) {
            float p = acceleration ? acceleration->Evaluate(std::clamp(t / timeMove, 0.0f, 1.0f)) : t / timeMove;
            m->GetNode()->SetPosition(start + (end - start) * p);
        }
        t += eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    // The icon returns to the pool before the callbacks run. They are outside this check, so a
    // lost icon still counts as arrived and the caller's all-done action is not lost with it.
    if (StraightLineMember* m = held.Get(); m && tokenPool) tokenPool->RecycleObj(m);
    if (onArrive) onArrive();
    if (onAllArrived) onAllArrived();
}

void ItemFlightAniManager::OnInit() {
    lb_GameConfigurationConfig = PlayerDataTables::GameConfiguration();
    // Must come before the three InitSet calls, which hang their pool nodes under this one.
    parent_UI = eng::Handle<eng::Node>(UiHolder(kUIParentName, GetNode()));
    straightLineContainer_Token.InitSet(parent_UI.Get(), LoadMember(kGoldPath));
    straightLineContainer_Star.InitSet(parent_UI.Get(), LoadMember(kStarPath));
    straightLineContainer_Stamina.InitSet(parent_UI.Get(), LoadMember(kStaminaPath));
}

// Turns the amount granted into the number of icons by the table's rule; without the table one
// icon flies per unit.
int ItemFlightAniManager::Counted(int num) const {
    if (!lb_GameConfigurationConfig) return num;
    return cfg::FlyingIconCount(*lb_GameConfigurationConfig, num);
}

void ItemFlightAniManager::DdTokenFlightAni(int num, float time, eng::Vec3 start, eng::Vec3 end, eng::Node* cusParent,
                                            std::shared_ptr<eng::Sprite> sprite, FlightCallback onEnd_Single,
                                            FlightCallback onEnd_All) {
    if (num <= 0) return;
    straightLineContainer_Token.DoTokenFlightAni(Counted(num), time, start, end, cusParent, std::move(sprite),
                                                 std::move(onEnd_Single), std::move(onEnd_All));
}

void ItemFlightAniManager::DdStarFlightAni(int num, float time, eng::Vec3 start, eng::Vec3 end, eng::Node* cusParent,
                                           FlightCallback onEnd_Single, FlightCallback onEnd_All) {
    if (num <= 0) return;
    straightLineContainer_Star.DoTokenFlightAni(Counted(num), time, start, end, cusParent, nullptr,
                                                std::move(onEnd_Single), std::move(onEnd_All));
}

void ItemFlightAniManager::DdStaminaFlightAni(int num, float time, eng::Vec3 start, eng::Vec3 end, eng::Node* cusParent,
                                              FlightCallback onEnd_Single, FlightCallback onEnd_All) {
    straightLineContainer_Stamina.DoTokenFlightAni(num, time, start, end, cusParent, nullptr, std::move(onEnd_Single),
                                                   std::move(onEnd_All));
}
