/*
 * Gathers requested drops, waits, then moves the cloud body along its path and raises
 * triggerCallback at random points on the way. AddDropTime restarts the wait, whose end calls Run,
 * which starts the Crossing routine; requests made while it runs go to a second counter that feeds
 * the next pass. Each run carries the value of run_ it began with, so Stop can end it even from
 * inside a callback.
 */
#include "level/DarkCloud.h"

#include <vector>

#include "app/ZelmorDebug.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace {

float SqrLength(eng::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

DarkCloud::DarkCloud() { WantUpdate(); }

DarkCloud::DarkCloud(const DarkCloud& other) : eng::Component(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void DarkCloud::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

eng::Vec3 DarkCloud::At(const eng::Handle<eng::Node>& marker) const {
    return marker ? marker->GetPosition() : eng::Vec3{};
}

void DarkCloud::InitSet(float newSpeed, float cacheTime) {
    speed = newSpeed;
    isRun_ = false;
    dropTime_ = dropTimeCache_ = 0;
    timer_DropWait = std::make_unique<Timer_Stopwatch>(cacheTime);
    timer_DropWait->onFinish = [this] { Run(); };
}

void DarkCloud::AddDropTime(int time) {
    if (time < 0) {
        ZelmorDebug::LogError("数据错误！");
        return;
    }
    if (isRun_) {
        dropTimeCache_ += time;
        return;
    }
    dropTime_ += time;
    // Every contribution pushes the crossing back, so drops gather until the power stops coming.
    if (timer_DropWait) timer_DropWait->Restart();
}

void DarkCloud::Stop() {
    isRun_ = false;
    dropTime_ = dropTimeCache_ = 0;
    ++run_;
    if (timer_DropWait) timer_DropWait->Reset();
    StopAllRoutines();
    crossing_ = {};
    if (trans_DarkCloud) trans_DarkCloud->SetPosition(At(moveLimit_Start));
}

void DarkCloud::Run() {
    isRun_ = true;
    ++run_;
    if (crossing_.Valid()) StopRoutine(crossing_);
    if (!GetNode() || !node().ActiveInHierarchy()) {
        // Nowhere to run the crossing (the window is hidden): the drops are given up.
        isRun_ = false;
        dropTime_ = dropTimeCache_ = 0;
        return;
    }
    crossing_ = StartRoutine(Crossing(run_));
}

void DarkCloud::Update() {
    if (timer_DropWait) timer_DropWait->Update(eng::Time::deltaTime());
}

void DarkCloud::PrepareCrossing() {
    dropPosLinkList.clear();
    const eng::Vec3 span = At(dropLimit_End) - At(dropLimit_Start);
    // One random factor scales the whole span, so every point lies on the line between the limits;
    // the list is not sorted.
    for (int i = 0; i < dropTime_; ++i) dropPosLinkList.push_front(span * eng::Random::Range(0.0f, kDropSpan));
    if (trans_DarkCloud) trans_DarkCloud->SetPosition(At(moveLimit_Start));
}

eng::Routine DarkCloud::Crossing(unsigned run) {
    PrepareCrossing();
    for (;;) {
        const eng::Vec3 start = At(moveLimit_Start), end = At(moveLimit_End);
        // Without a body the position counts as the end, so the crossing finishes at once and
        // drops nothing.
        eng::Vec3 pos = trans_DarkCloud ? trans_DarkCloud->GetPosition() : end;
        if (SqrLength(end - pos) < kAtEnd) {
            if (!dropPosLinkList.empty()) ZelmorDebug::LogError("异常，未移除链表中所有元素");
            if (dropTimeCache_ > 0) {
                dropTime_ = dropTimeCache_;
                dropTimeCache_ = 0;
                // The body goes back to the start here, or the next turn would find it arrived
                // again.
                PrepareCrossing();
                continue;
            }
            dropTime_ = 0;
            isRun_ = false;
            crossing_ = {};
            co_return;
        }
        const eng::Vec3 path = end - start;
        const float pathLength = path.Length();
        const eng::Vec3 dir = pathLength < kNoPath ? eng::Vec3{} : path / pathLength;
        // speed is in world units, the markers in canvas units.
        const eng::Vec3 step = dir * (speed * eng::kCanvasUnitsPerWorldUnit * eng::Time::deltaTime());
        // The last step lands exactly on the end, because overshooting would miss the arrival test
        // above.
        pos = (end - pos).Length() >= step.Length() ? pos + step : end;
        if (trans_DarkCloud) trans_DarkCloud->SetPosition(pos);

        const eng::Vec3 dropStart = At(dropLimit_Start);
        // Distances carry no sign, so points are tested only once the cloud is past
        // dropLimit_Start. With the path from 0, that limit at 2 and an offset of 1, position 0.5
        // is already 1.5 away and would fire early; this way the point fires just after 3.
        if (SqrLength(pos - start) > SqrLength(dropStart - start)) {
            const float reach = SqrLength(pos - dropStart);
            // Due points leave the list before any callback runs, so a callback can't disturb the
            // iteration.
            std::vector<eng::Vec3> due;
            for (auto it = dropPosLinkList.begin(); it != dropPosLinkList.end();) {
                if (SqrLength(*it) < reach) {
                    due.push_back(dropStart + *it);
                    it = dropPosLinkList.erase(it);
                } else {
                    ++it;
                }
            }
            for (const eng::Vec3& at : due) {
                triggerCallback(at);
                // A drop that ended the attempt stopped the cloud.
                if (run != run_) co_return;
            }
            ZelmorDebug::LogWarning("成功跳出");
        }
        co_yield nullptr;
    }
}
