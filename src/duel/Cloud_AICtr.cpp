/*
 * Plays the computer opponent's turns as a state machine. Enable enters Start, whose wait leads to
 * Thinking; that leads to MergeDrop or RandomDrop, and DropAt releases the piece and returns to
 * Thinking. MergeDrop falls back to RandomDrop when it finds no acceptable target. The states keep
 * only their own timers and share everything else through the Cloud_AICtr they point to, so Init
 * must run before Enable has a machine to start.
 */
#include "duel/Cloud_AICtr.h"

#include <algorithm>
#include <array>

#include "app/State_FSM_Basic.h"
#include "app/Timer_Stopwatch.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "play/Cloud.h"
#include "play/Plumora.h"

namespace {

using State = State_FSM_Basic<Cloud_AICtr*>;

// A missing marker or node counts as world coordinate 0.
float WorldX(const eng::Node* n) { return n ? n->GetPosition().x : 0; }
float WorldY(const eng::Node* n) { return n ? n->GetPosition().y : 0; }

// The wait is drawn anew on each entry, from 1000 to 1999 ms; deltaTime is in seconds, hence the
// factor 1000.
class Cloud_AICtrS_Start : public State {
public:
    using State::State;
    void OnStart() override {
        leftMs = static_cast<float>(Utils::GetRandom(Cloud_AICtr::kStartWaitMinMs, Cloud_AICtr::kStartWaitMaxMs));
    }
    void OnUpdate() override { leftMs -= eng::Time::deltaTime() * 1000; }
    void WhyChange() override {
        if (leftMs <= 0) user->fsm->ChangeState(Cloud_AICtrState::Thinking);
    }
    void OnEnd() override {}

private:
    float leftMs = 0;
};

// Nothing in this state leads out of it; the hand rests until ChangeState is called from outside,
// as Enable does.
class Cloud_AICtrS_Stop : public State {
public:
    using State::State;
    void OnStart() override {}
    void OnUpdate() override {}
    void WhyChange() override {}
    void OnEnd() override {}
};

class Cloud_AICtrS_Thinking : public State {
public:
    using State::State;
    void OnStart() override {
        // An empty box evaluates the curve at 0; with the default keys a half-full one gives 0.6.
        const float a = user->animationCurve.Evaluate(user->HighestPM() ? user->PileFraction() : 0);
        // DrawThinkingMs returns milliseconds, while the stopwatch is advanced in seconds.
        stopwatch.time = user->DrawThinkingMs(a) / 1000;
        stopwatch.Restart();
    }
    void OnUpdate() override { stopwatch.Update(eng::Time::deltaTime()); }
    void WhyChange() override {
        if (stopwatch.timer > 0) return;
        stopwatch.Stop();
        user->fsm->ChangeState(Utils::LuckDraw(100) ? Cloud_AICtrState::MergeDrop : Cloud_AICtrState::RandomDrop);
    }
    void OnEnd() override {}

private:
    Timer_Stopwatch stopwatch{0};
};

class Cloud_AICtrS_RandomDrop : public State {
public:
    using State::State;
    void OnStart() override {}
    void WhyChange() override {}
    void OnEnd() override {}
    void OnUpdate() override {
        Cloud* cloud = user->cloud.Get();
        // While the dropper is not ready the state simply stays, and the same check runs again on
        // the next update.
        if (!cloud || !cloud->isReady) return;
        const eng::Vec3 hand = user->Hand();
        Plumora* top = user->HighestPM();
        // Tests the column of the highest piece itself. If the box is over the limit and that
        // piece lies open to the hand, both side placements below are skipped and x is drawn from
        // the whole range.
        bool safe = !top || !user->isWillBeDead(top->GetNode()->GetPosition().x, hand.y);
        if (!safe) ZelmorDebug::Log("触发防放死");
        const float left = WorldX(user->cloud_Left.Get()), right = WorldX(user->cloud_Right.Get());
        const int level = user->WaitingLevel();
        if (safe && level == 1) {
            // With the range from -200 to 200 the strip is 8 wide: level 1 lands between -200 and
            // -192, or between 192 and 200 when the small pieces go right.
            const float w = right - left;
            user->DropAt(user->smallPMTrend ? Utils::GetRandom(left, left + Cloud_AICtr::kOuterStrip * w)
                                            : Utils::GetRandom(left + (1 - Cloud_AICtr::kOuterStrip) * w, right));
            return;
        }
        if (safe && level == 2) {
            Plumora* below = user->PieceBelow(left, hand.y);
            if (below && below->cur_level != 1) {
                user->DropAt(user->smallPMTrend ? left : right);
                return;
            }
        }
        user->DropAt(Utils::GetRandom(left, right));
    }
};

// Tries targets in a fixed order: a same-level piece touching one a level higher, then for levels
// 2 to 5 any piece a level higher, then the first reachable same-level piece. Each exit after the
// ready check either drops or changes to RandomDrop.
class Cloud_AICtrS_MergeDrop : public State {
public:
    using State::State;
    void OnStart() override {}
    void WhyChange() override {}
    void OnEnd() override {}
    void OnUpdate() override {
        Cloud* cloud = user->cloud.Get();
        if (!cloud || !cloud->isReady) return;
        Plumora* waiting = cloud->GetNowPM();
        std::vector<Plumora*> all = cloud->GetAllPMs();
        if (all.size() < 2 || !waiting) {
            user->fsm->ChangeState(Cloud_AICtrState::RandomDrop);
            return;
        }
        const int level = waiting->cur_level;
        const float handY = user->Hand().y;
        // Highest first, so the walk limit is spent on the pieces near the top of the pile.
        std::stable_sort(all.begin(), all.end(), [](Plumora* a, Plumora* b) {
            return a->GetNode()->GetPosition().y > b->GetNode()->GetPosition().y;
        });
        struct Candidate {
            Plumora* piece;
            eng::Vec3 aim;
        };
        std::vector<Candidate> candidates;
        int others = 0;
        for (Plumora* p : all) {
            if (p == waiting) continue;
            if (p->cur_level != level) {
                // Only pieces of another level count; the tenth ends the walk, and same-level
                // pieces further down are not looked at.
                if (++others >= Cloud_AICtr::kWalkLimit) break;
                continue;
            }
            if (auto aim = user->RayToPlumora(p)) candidates.push_back({p, *aim});
        }
        // Small pieces kept on the left mean that targets are tried from the right, and the other
        // way round. Both lists use this direction.
        const bool rightFirst = user->smallPMTrend;
        std::stable_sort(candidates.begin(), candidates.end(), [rightFirst](const Candidate& a, const Candidate& b) {
            return rightFirst ? a.aim.x > b.aim.x : a.aim.x < b.aim.x;
        });
        // The walk for a higher-level piece needs side order, so the height order is given up
        // here, after the candidates have been collected.
        std::stable_sort(all.begin(), all.end(), [rightFirst](Plumora* a, Plumora* b) {
            const float ax = a->GetNode()->GetPosition().x, bx = b->GetNode()->GetPosition().x;
            return rightFirst ? ax > bx : ax < bx;
        });
        // Both branches change the state, so a caller must return straight after it.
        auto dropOrFallBack = [&](float x) {
            if (user->isWillBeDead(x, handY))
                user->fsm->ChangeState(Cloud_AICtrState::RandomDrop);
            else
                user->DropAt(x);
        };
        // A waiting level 3 prefers a level 3 piece that touches a level 4, where a merge could
        // lead to another. The first such pair decides: if its column is ruled out, the turn goes
        // to RandomDrop without trying the next pair.
        if (level > 1) {
            for (const Candidate& c : candidates) {
                for (const eng::ContactPoint2D& contact : c.piece->GetContacts()) {
                    Plumora* touched =
                        contact.collider ? contact.collider->GetNode()->GetComponent<Plumora>() : nullptr;
                    if (touched && touched->cur_level == c.piece->cur_level + 1) {
                        dropOrFallBack(c.aim.x);
                        return;
                    }
                }
            }
        }
        // This comes before the plain same-level target, so a level 3 goes onto a level 4 found
        // within the walk limit even when another level 3 is reachable. The aim is the piece's
        // centre, with no ray to check that it is open.
        if (level >= 2 && level <= 5) {
            int skipped = 0;
            for (Plumora* p : all) {
                if (p == waiting) continue;
                if (p->cur_level != level + 1) {
                    if (++skipped >= Cloud_AICtr::kWalkLimit) break;
                    continue;
                }
                dropOrFallBack(p->GetNode()->GetPosition().x);
                return;
            }
        }
        // Only the first candidate in side order is considered.
        if (!candidates.empty() && !user->isWillBeDead(candidates.front().aim.x, handY)) {
            user->DropAt(candidates.front().aim.x);
            return;
        }
        user->fsm->ChangeState(Cloud_AICtrState::RandomDrop);
    }
};

}  // namespace

Cloud_AICtr::Cloud_AICtr() : animationCurve{{0, 0.3f}, {0.5f, 0.6f}, {1, 1}} { WantUpdate(); }

// The state machine, isAble and smallPMTrend are not copied, so a clone needs its own Init and
// Enable.
Cloud_AICtr::Cloud_AICtr(const Cloud_AICtr& other) : Component(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void Cloud_AICtr::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// The states hold a bare pointer to this component, which owns the machine and so must not hand it
// to anything that outlives it.
void Cloud_AICtr::Init() {
    fsm = std::make_unique<GeneralFSM>(GetNode());
    fsm->AddState(Cloud_AICtrState::Start, std::make_shared<Cloud_AICtrS_Start>(this));
    fsm->AddState(Cloud_AICtrState::Stop, std::make_shared<Cloud_AICtrS_Stop>(this));
    fsm->AddState(Cloud_AICtrState::Thinking, std::make_shared<Cloud_AICtrS_Thinking>(this));
    fsm->AddState(Cloud_AICtrState::RandomDrop, std::make_shared<Cloud_AICtrS_RandomDrop>(this));
    fsm->AddState(Cloud_AICtrState::MergeDrop, std::make_shared<Cloud_AICtrS_MergeDrop>(this));
}

void Cloud_AICtr::Enable() {
    isAble = true;
    // The side is drawn again on each Enable, so it can differ between duels.
    smallPMTrend = Utils::LuckDraw(50);
    if (fsm) fsm->ChangeState(Cloud_AICtrState::Start);
}

void Cloud_AICtr::Disable() {
    isAble = false;
    if (fsm) fsm->ChangeState(Cloud_AICtrState::Stop);
}

std::optional<Cloud_AICtrState> Cloud_AICtr::CurrentState() const {
    if (!fsm || !fsm->nowState.State) return std::nullopt;
    return static_cast<Cloud_AICtrState>(fsm->nowState.State->value);
}

void Cloud_AICtr::Update() {
    if (fsm) fsm->Update();
}

Plumora* Cloud_AICtr::HighestPM() const {
    Cloud* c = cloud.Get();
    return c ? c->GetPMs_HighestPM().highest : nullptr;
}

float Cloud_AICtr::PileFraction() const {
    Plumora* top = HighestPM();
    if (!top) return 0;
    const float bottom = WorldY(cloud_Buttom.Get()), height = WorldY(cloud_Top.Get()) - bottom;
    // With the bottom at -400 and the top at 400, a piece at 280 gives 680 / 800 = 0.85. Markers
    // at equal height give 0 instead of a division by zero.
    return height != 0 ? (top->GetNode()->GetPosition().y - bottom) / height : 0;
}

bool Cloud_AICtr::isWillBeDead(float x, float y) const {
    Plumora* top = HighestPM();
    // Exactly 0.8 still counts as allowed; below the limit no ray is cast.
    if (!top || PileFraction() <= kDeadFraction) return false;
    return PieceBelow(x, y) == top;
}

float Cloud_AICtr::DrawThinkingMs(float a) const {
    // A curve value of 1 with the default times gives 1600 to 3000 ms; 0.6 gives 1280 to 1800.
    return Utils::GetRandom((a + 1) * thinkingTimeMin, a * thinkingTimeMax);
}

Plumora* Cloud_AICtr::PieceBelow(float x, float y) const {
    Cloud* c = cloud.Get();
    if (!c) return nullptr;
    auto hit = eng::Physics2D::Raycast({x, y}, {0, -1}, eng::kInfiniteDistance, c->lineLayerMask());
    // Only the first hit counts: a node without a Plumora gives null, even if a piece lies beneath
    // it.
    return hit && hit->node ? hit->node->GetComponent<Plumora>() : nullptr;
}

std::optional<eng::Vec3> Cloud_AICtr::RayToPlumora(Plumora* w) const {
    const int level = WaitingLevel();
    if (!w || level <= 0) return std::nullopt;
    eng::Node* n = w->GetNode();
    const float scale = n->GetParent() ? n->GetParent()->GetLossyScale().x : 1;
    const float width = w->rectTransform ? w->rectTransform->GetWidth() : 0;
    // A piece 100 wide at scale 1 gives 45, so the side rays run at -45 and 45 and their aims lie
    // 54 from the centre. A width of 10 or less leaves all three rays on the centre.
    const float b = std::max(0.f, (width * scale - kRayMargin) * 0.5f);
    const eng::Vec3 at = n->GetPosition();
    const float y = Hand().y;
    for (float offset : std::array<float, 3>{0, -b, b}) {
        Plumora* hit = PieceBelow(at.x + offset, y);
        // The test compares levels, not pieces, so a same-level piece lying above w also makes the
        // column good.
        if (hit && hit->cur_level == level) return eng::Vec3{at.x + kAimSpread * offset, at.y, at.z};
    }
    return std::nullopt;
}

void Cloud_AICtr::DropAt(float x) {
    const eng::Vec3 p = Hand();
    // The node must move before DropPM, because the dropper hangs from it. Thinking follows
    // whatever DropPM returns.
    GetNode()->SetPosition({x, p.y, p.z});
    if (Cloud* c = cloud.Get()) (void)c->DropPM();
    if (fsm) fsm->ChangeState(Cloud_AICtrState::Thinking);
}

eng::Vec3 Cloud_AICtr::Hand() const { return GetNode()->GetPosition(); }

// Returns 0 when no piece is waiting, which RayToPlumora takes as nothing to aim.
int Cloud_AICtr::WaitingLevel() const {
    Cloud* c = cloud.Get();
    Plumora* waiting = c ? c->GetNowPM() : nullptr;
    return waiting ? waiting->cur_level : 0;
}
