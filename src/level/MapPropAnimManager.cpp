/*
 * Moves nodes along quadratic curves, one coroutine per flight, and counts some of those flights
 * so that waiting callbacks can run when the count falls back to 0. FlyUpAnim raises the count and
 * wraps the caller's completion; BeziserAnim works out the bend point and starts Flight, whose end
 * runs the wrapper, which lowers the count and then calls the caller. A flight started directly
 * through BeziserAnim is not counted. The static helpers at the end share no state with the
 * flights.
 */
#include "level/MapPropAnimManager.h"

#include <algorithm>
#include <cmath>

#include "app/ZelmorDebug.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "level/Cloud_Level.h"
#include "level/MapPropLoadHelper.h"
#include "play/SimpleBezier.h"

void MapPropAnimManager::FlyUpAnim(eng::Node* tran, eng::Vec3 end, eng::Vec3 crossDir, std::function<void()> OnComplete,
                                   std::function<void()> OnUpdate, float flySpeed) {
    // Counted even for a null tran, because the completion below lowers the count in that case
    // too; the raise and the drop must stay paired.
    ++mapPropsAnimings;
    MapPropLoadHelper* props = MapPropLoadHelper::InstanceNotAutoCreate();
    Cloud_Level* cloud = props ? props->levelCloud.Get() : nullptr;
    if (tran && cloud && cloud->tranAnimParent) tran->SetParent(cloud->tranAnimParent.Get(), true);
    eng::Handle<MapPropAnimManager> self(this);
    eng::Handle<eng::Node> flown(tran);
    // Holds handles because the node or this manager may be gone at landing. The count drops
    // first, so callbacks queued on the last flight run before its own completion, and a
    // completion that calls WaitAnyMapPropAnimedCall does not wait for the flight that just ended.
    auto done = [self, flown, complete = std::move(OnComplete)] {
        if (MapPropAnimManager* me = self.Get()) me->RemoveMapPropAnims(flown.Get());
        if (complete) complete();
    };
    BeziserAnim(tran, end, crossDir, std::move(done), std::move(OnUpdate), flySpeed, kFlyBend, kFlyMul);
}

void MapPropAnimManager::BeziserAnim(eng::Node* tran, eng::Vec3 end, eng::Vec3 crossDir,
                                     std::function<void()> OnComplete, std::function<void()> OnUpdate, float flySpeed,
                                     float xOffset, int mul) {
    // A null tran starts at the end point: nothing moves, but the time still passes and the
    // completion still runs.
    const eng::Vec3 p0 = tran ? tran->GetPosition() : end;
    const eng::Vec3 d = end - p0;
    // A mul of 0 counts as 1, to avoid the division by zero below. From (0,0) to (10,0) with
    // crossDir (0,0,1), mul 2 and xOffset 0.3, the bend point is (5,0) + (0,-10) * 0.3 = (5,-3).
    const float m = mul != 0 ? static_cast<float>(mul) : 1.0f;
    const eng::Vec3 p1 = p0 + d * (1 / m) + eng::Vec3::Cross(d, crossDir) * xOffset;
    StartRoutine(Flight(eng::Handle<eng::Node>(tran), p0, p1, end, eng::Time::time(), flySpeed, std::move(OnUpdate),
                        std::move(OnComplete)));
}

void MapPropAnimManager::BeziserAnim(eng::Node* tran, eng::Vec3 end, eng::Vec3 crossDir, eng::Vec3 offsetDirPos,
                                     std::function<void()> OnComplete, std::function<void()> OnUpdate, float flySpeed,
                                     float xOffset) {
    const eng::Vec3 p0 = tran ? tran->GetPosition() : end;
    // offsetDirPos is a position, not an offset from the start: only the sideways part depends on
    // the line.
    const eng::Vec3 p1 = offsetDirPos + eng::Vec3::Cross(end - p0, crossDir) * xOffset;
    StartRoutine(Flight(eng::Handle<eng::Node>(tran), p0, p1, end, eng::Time::time(), flySpeed, std::move(OnUpdate),
                        std::move(OnComplete)));
}

eng::Routine MapPropAnimManager::Flight(eng::Handle<eng::Node> tran, eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2,
                                        float start, float flySpeed, std::function<void()> onUpdate,
                                        std::function<void()> onComplete) {
    while (true) {
        const float elapsed = eng::Time::time() - start;
        if (elapsed > flySpeed) break;
        // A duration of 0 gives t = 1 on the first pass, which puts the node on p2 without
        // dividing by zero. A negative duration leaves the loop before any move.
        const float t = flySpeed > 0 ? elapsed / flySpeed : 1;
        // Starts at half the average speed and ends at one and a half times it: t = 0.5 gives s =
        // 0.25 + 0.125 = 0.375.
        const float s = 0.5f * t + 0.5f * t * t;
        if (eng::Node* n = tran.Get()) n->SetPosition(SimpleBezier::Beziers({p0, p1, p2}, s));
        if (onUpdate) onUpdate();
        co_yield eng::WaitForNextFrame{};
    }
    if (onComplete) onComplete();
}

bool MapPropAnimManager::WaitAnyMapPropAnimedCall(std::function<void()> _onCompleteMapPropAnim) {
    if (mapPropsAnimings != 0) {
        onCompleteMapPropAnim.push_back(std::move(_onCompleteMapPropAnim));
        return true;
    }
    if (_onCompleteMapPropAnim) _onCompleteMapPropAnim();
    return false;
}

void MapPropAnimManager::RemoveMapPropAnims(eng::Node* /*tran*/) {
    const int before = mapPropsAnimings--;
    // Only the drop from 1 to 0 releases the queue; with two flights running, the first landing
    // leaves 1 and returns here.
    if (before != 1) return;
    // Taken out before the calls, so a callback that queues another one adds to the member and not
    // to the list being walked.
    std::vector<std::function<void()>> queued = std::move(onCompleteMapPropAnim);
    onCompleteMapPropAnim.clear();
    for (auto& call : queued)
        if (call) call();
}

void MapPropAnimManager::PlayTorvel(eng::SkeletalAnimation* graphic, const std::string& animationName, int trackIndex,
                                    bool loop) {
    if (!graphic) return;
    if (!graphic->HasAnimation(animationName)) {
        ZelmorDebug::LogWarning("torvel动画为空，不进行操作");
        graphic->node().SetActive(false);
        return;
    }
    graphic->node().SetActive(true);
    graphic->SetAnimation(trackIndex, animationName, loop);
}

void MapPropAnimManager::PlayEmpty(eng::SkeletalAnimation* graphic) {
    if (!graphic) return;
    graphic->node().SetActive(false);
    graphic->SetEmptyAnimation(1, 0);
}

void MapPropAnimManager::AdaptScaleWithTarget(eng::RectTransform* self, eng::RectTransform* target, float animSpeed) {
    if (!self || !target || self->GetWidth() <= 0 || self->GetHeight() <= 0) return;
    // The smaller ratio keeps the whole rect inside the target: 200x100 into 50x50 gives min(0.25,
    // 0.5) = 0.25, so 50x25. The check above rules out a division by zero.
    const float scale = std::min(target->GetWidth() / self->GetWidth(), target->GetHeight() / self->GetHeight());
    eng::tween::Scale(eng::Handle<eng::Node>(self->GetNode()), scale, animSpeed).SetEase(eng::Ease::OutQuad);
}
