/*
 * Sweeps the box's plain pieces and plays an animation on each. SetData comes before Run, since
 * OnRun recycles the item when the creater or the subject piece is absent. OnRun gathers the
 * pieces into tempPMs and starts AllSameSweep::Run, which plays the ball and grows a line per
 * piece; the line's trigger then starts PieceAnimation. The sweep stops when its run is over,
 * while a piece animation depends only on the piece and its generation.
 */
#include "level/LevelModeItem_AllPMBeSame.h"

#include <algorithm>
#include <cmath>

#include "app/ZelmorDebug.h"
#include "config/AnimationCurConfig.h"
#include "config/ConfigController.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/task/Routine.h"
#include "engine/task/Task.h"
#include "level/ItemCurves.h"
#include "level/LM_AllPMBeSame_Ball.h"
#include "level/MergeBuffHandler.h"
#include "level/Plumora_Level.h"
#include "play/IPlumoraCreater.h"
#include "play/ParticleManager.h"
#include "play/PlumoraParticleContainer.h"

namespace {

constexpr const char* kLineName = "img_Line";
constexpr float kShakeJitter = 10;  // the piece's local units

void PlayMergeEffect(eng::Vec3 pos, int level) {
    // The manager is not created on demand here; without one there is simply no effect.
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    if (effects && effects->UIPlumoraParticle) effects->UIPlumoraParticle->AddParticleByPosAndLevel(pos, level);
}

// Fallback pulse: 0 at t = 0, 1 at t = 0.5 and about 0 again at t = 1.
float SineArch(float t) { return std::sin(t * 3.14159265f); }

float Pulse(float t) {
    const ConfigController* config = ConfigController::Instance();
    const AnimationCurConfig* curves = config ? config->GetAnimationCurConfig() : nullptr;
    return curves ? EvaluateCurve(curves->cycle_Simple, t, SineArch) : SineArch(t);
}

// True for a piece that exists and has no merge buff. It is asked when the pieces are gathered and
// again just before each line, as a piece may change in between.
bool Plain(Plumora_Level* pm) { return pm && !(pm->mergeBuffHandler && pm->mergeBuffHandler->count() > 0); }

// Pulses the piece, shakes it around its resting place, hands it to onComplete and then lets
// physics move it again. The piece is looked up anew after each wait and callback, since it may be
// gone or in another use by then.
eng::Routine PieceAnimation(eng::Handle<Plumora_Level> piece, std::uint32_t use, float scaleTime, float scaleMul,
                            float shakeTime, std::function<void(Plumora_Level*)> onComplete,
                            std::function<void(Plumora_Level*, float)> onUpdate) {
    // Comparing the generation ends an animation left over from an earlier use, so it does not
    // move the piece in its next one.
    auto alive = [&piece, use]() -> Plumora_Level* {
        Plumora_Level* p = piece.Get();
        return p && p->Generation() == use ? p : nullptr;
    };
    Plumora_Level* pm = alive();
    if (!pm) co_return;
    // Stays down until the animation ends. The sweep skips pieces with this flag down, so a piece
    // being animated is not picked again.
    pm->isCollider = false;
    if (pm->rigibody) pm->rigibody->SetBodyType(eng::RigidbodyType2D::Kinematic);
    pm->ShowOutline();
    for (float t = 0; t < scaleTime;) {
        t += eng::Time::deltaTime();
        const float a = Pulse(std::min(t / scaleTime, 1.0f));
        // With the default scaleMul of 0.2, a pulse of 1 gives 1 + 1 * 0.2 = 1.2 times the size.
        pm->node().SetLocalScale(1 + a * scaleMul);
        co_yield eng::WaitForNextFrame{};
        if (!(pm = alive())) co_return;
    }
    pm->node().SetLocalScale(1);
    // Offsets are added to this fixed base and so do not pile up. One frame moves the piece by at
    // most 10 * 0.01 = 0.1 on each axis.
    const eng::Vec3 base = pm->node().GetLocalPosition();
    for (float t = 0; t < shakeTime;) {
        t += eng::Time::deltaTime();
        if (onUpdate) onUpdate(pm, std::min(t / shakeTime, 1.0f));
        // onUpdate may have recycled the piece, so it is looked up before being moved.
        if (!(pm = alive())) co_return;
        pm->node().SetLocalPosition({base.x + eng::Random::Range(0.0f, kShakeJitter) * 0.01f,
                                     base.y + eng::Random::Range(0.0f, kShakeJitter) * 0.01f, base.z});
        co_yield eng::WaitForNextFrame{};
        if (!(pm = alive())) co_return;
    }
    PlayMergeEffect(pm->node().GetPosition(), 5);
    pm->HideOutline();
    if (onComplete) onComplete(pm);
    if (!(pm = alive())) co_return;
    if (pm->rigibody) pm->rigibody->SetBodyType(eng::RigidbodyType2D::Dynamic);
    if (pm->_collider) pm->_collider->SetEnabled(false);
    co_yield eng::WaitForNextFrame{};
    if (!(pm = alive())) co_return;
    if (pm->_collider) pm->_collider->SetEnabled(true);
    pm->isCollider = true;
}

// Grows a line from its place toward the aim over `time`; `onTrigger` once it is triggerTime of the way.
eng::Task<void> GrowLine(eng::Handle<eng::Node> line, eng::Handle<Plumora_Level> aim, float time, float triggerTime,
                         std::function<void()> onTrigger) {
    // Keeps onTrigger to a single call, whether it comes from the loop or from the line after it.
    bool triggered = false;
    for (float t = 0; t < time; t += eng::Time::deltaTime()) {
        eng::Node* l = line.Get();
        Plumora_Level* a = aim.Get();
        // Recycling the item hides its lines, so growth ends here, and a trigger that has not
        // fired yet is dropped.
        if (!l || !l->ActiveInHierarchy()) co_return;
        if (!triggered && t / time > triggerTime) {
            triggered = true;
            if (onTrigger) onTrigger();
        }
        // With the aim gone the line keeps its last shape, but time goes on and the trigger still
        // fires.
        if (a) {
            const eng::Vec3 from = l->GetPosition();
            const eng::Vec3 to = a->node().GetPosition();
            const float dx = to.x - from.x, dy = to.y - from.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            // The line points up at rotation 0: an aim straight above (dx 0, dy 1) gives 0
            // degrees, one to the right (dx 1, dy 0) gives -90. The length test leaves out a
            // direction too short to have a useful angle.
            if (len > 1e-5f) l->SetLocalRotationZ(std::atan2(-dx, dy) * 180 / 3.14159265f);
            // The distance is measured anew each frame, so the line follows a moving piece; at
            // half the time it has half that length.
            if (auto* rect = l->GetComponent<eng::RectTransform>())
                rect->SetSizeDelta({rect->GetSizeDelta().x, len * (t / time)});
        }
        co_await eng::NextFrame();
    }
    // Covers a long frame that jumps over the rest of the loop: with time 1 and triggerTime 0.6, a
    // step from t = 0.5 to 1.1 ends the loop before the test above is reached.
    if (!triggered && onTrigger) onTrigger();
    if (eng::Node* l = line.Get()) l->SetActive(false);
}

}  // namespace

struct AllSameSweep {
    static eng::Task<void> Run(eng::Handle<LevelModeItem_AllPMBeSame> self) {
        LevelModeItem_AllPMBeSame* item = self.Get();
        if (!item) co_return;
        const int run = item->runIndex();
        Plumora_Level* subject = item->plumora_Level.Get();
        // Read once, so the lines and the closing effect keep this place even if the subject moves
        // or goes away.
        const eng::Vec3 ballPos = subject ? subject->node().GetPosition() : item->node().GetPosition();
        if (LM_AllPMBeSame_Ball* ball = item->Ball()) ball->Play(ballPos);
        // A copy, because SetData and OnRun clear tempPMs and could do so while this sweep waits.
        std::vector<eng::Handle<Plumora_Level>> order = item->tempPMs;
        // A piece that is gone counts as height 0, and pieces of equal height keep their order.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return (a ? a->node().GetPosition().y : 0) < (b ? b->node().GetPosition().y : 0);
        });
        eng::Node* proto = item->node().FindChild(kLineName);
        int lines = 0;
        for (const eng::Handle<Plumora_Level>& h : order) {
            item = self.Get();
            if (!item || !item->Running(run)) co_return;
            Plumora_Level* v = h.Get();
            // Asked again for each line, as the creater's current piece may change during the
            // waits; that piece is left alone.
            Plumora* waiting = item->plumoraCreater ? item->plumoraCreater->GetNowPM() : nullptr;
            // A skipped piece uses up neither a line number nor the gap to the next line.
            if (!v || !v->node().ActiveInHierarchy() || !v->isCollider || !Plain(v) || v == waiting) continue;
            // The lines are children named "img_Line0", "img_Line1" and so on. They stay under the
            // item, so a later run finds them and clones only what it still needs.
            const std::string name = eng::Format("{0}{1}", kLineName, lines++);
            eng::Node* line = item->node().FindChild(name);
            if (!line && proto) {
                line = eng::Node::Instantiate(proto, &item->node());
                line->SetName(name);
            }
            if (line) {
                line->SetPosition(ballPos);
                line->SetActive(true);
            }
            // The trigger carries its own copies, since SetData and OnRecycle replace the item's
            // callbacks.
            auto complete = item->onCompleteOnePm;
            auto update = item->onOneUpdate;
            eng::Handle<Plumora_Level> target(v);
            eng::Handle<LevelModeItem_AllPMBeSame> itemHandle(item);
            auto trigger = [itemHandle, target, complete, update] {
                if (LevelModeItem_AllPMBeSame* it = itemHandle.Get())
                    it->PlayPMAnimation(target.Get(), complete, update);
            };
            // Without a line there is nothing to wait for, and the piece starts at once.
            if (line)
                GrowLine(eng::Handle<eng::Node>(line), target, LevelModeItem_AllPMBeSame::kLineTime, item->triggerTime,
                         trigger)
                    .Forget();
            else
                trigger();
            ++item->linesStarted;
            co_await eng::DelaySeconds(LevelModeItem_AllPMBeSame::kLineGap);
        }
        // A line takes 1 second, so this wait of 1.2 seconds lets the last one finish before the
        // recycle hides it.
        co_await eng::DelaySeconds(LevelModeItem_AllPMBeSame::kEndWait);
        item = self.Get();
        if (!item || !item->Running(run)) co_return;
        PlayMergeEffect(ballPos, 1);
        if (LM_AllPMBeSame_Ball* ball = item->Ball()) ball->Stop();
        item->Recycle();
    }
};

void LevelModeItem_AllPMBeSame::SetData(IPlumoraCreater* creater, Plumora_Level* pm,
                                        std::function<void(Plumora_Level*)> onComplete,
                                        std::function<void(Plumora_Level*, float)> onUpdate) {
    // On a null argument the data of the previous call stays in place.
    if (!creater || !pm) {
        ZelmorDebug::LogError("参数错误");
        return;
    }
    plumoraCreater = creater;
    plumora_Level = pm;
    onCompleteOnePm = std::move(onComplete);
    onOneUpdate = std::move(onUpdate);
    tempPMs.clear();
    if (LM_AllPMBeSame_Ball* ball = Ball()) ball->Hide();
}

LM_AllPMBeSame_Ball* LevelModeItem_AllPMBeSame::Ball() {
    eng::Node* ball = node().FindChild(kBallName);
    return ball ? ball->GetComponent<LM_AllPMBeSame_Ball>() : nullptr;
}

void LevelModeItem_AllPMBeSame::PlayPMAnimation(Plumora_Level* pm, std::function<void(Plumora_Level*)> onComplete,
                                                std::function<void(Plumora_Level*, float)> onUpdate) const {
    if (!pm || !pm->node().ActiveInHierarchy()) return;
    // The generation is read now, which ties the routine to this use of the piece.
    pm->StartRoutine(PieceAnimation(eng::Handle<Plumora_Level>(pm), pm->Generation(), scaleTime, scaleMul, shakeTime,
                                    std::move(onComplete), std::move(onUpdate)));
}

void LevelModeItem_AllPMBeSame::OnRun() {
    if (!plumora_Level || !plumoraCreater) {
        Recycle();
        return;
    }
    tempPMs.clear();
    linesStarted = 0;
    for (Plumora* p : plumoraCreater->GetAllPMs_InContainer())
        if (auto* pm = dynamic_cast<Plumora_Level*>(p); Plain(pm)) tempPMs.emplace_back(pm);
    AllSameSweep::Run(eng::Handle<LevelModeItem_AllPMBeSame>(this)).Forget();
}

void LevelModeItem_AllPMBeSame::OnStop() {
    if (LM_AllPMBeSame_Ball* ball = Ball()) ball->Stop();
}

void LevelModeItem_AllPMBeSame::OnRecycle() {
    // The prefix matches the template "img_Line" as well as its numbered clones, but not the ball.
    for (int i = 0; i < node().ChildCount(); ++i)
        if (eng::Node* child = node().GetChild(i); child->GetName().rfind(kLineName, 0) == 0) child->SetActive(false);
    // Later calls must not reach pieces of this launch.
    onCompleteOnePm = nullptr;
    onOneUpdate = nullptr;
}
