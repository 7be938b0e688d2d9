/*
 * Runs the box shake as a chain of phases, Idle, Shrinking, Shaking, Regrowing and back to Idle,
 * moved on by tween ends and by the clip's end event or a timer. Shake records where up to four
 * nodes sit and hangs them under this gadget's node, so scaling that one node scales them all.
 * AfterShrink hands them back to their parents and starts Follow, which copies the pivot's motion
 * and steps physics by hand. EndShake and AfterRegrowth undo this. Delayed callbacks compare
 * serial_ before acting, so those of an earlier shake do nothing.
 */
#include "play/Gadget_Shake.h"

#include <any>
#include <cmath>

#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "play/IPlumoraCreater.h"
#include "play/MainGameBG.h"
#include "play/Panel_Gadget_Shake.h"
#include "play/PlayHooks.h"
#include "play/Plumora.h"
#include "play/ShakeClipEvent.h"
#include "ui/UIManager.h"

namespace {

eng::PhysicsWorld* WorldOf(const GadgetSetData& data) {
    eng::Node* box = data.pmParent ? data.pmParent->GetNode() : nullptr;
    return box ? &eng::PhysicsWorld::Of(*box) : nullptr;
}

}  // namespace

void Gadget_Shake::OnInit() {
    animator = eng::Handle<eng::Animator>(GetNode()->GetComponent<eng::Animator>());
    shakeClipEvent = eng::Handle<ShakeClipEvent>(GetNode()->GetComponent<ShakeClipEvent>());
    if (shakeClipEvent) shakeClipEvent->end = [this] { EndShake(); };
}

void Gadget_Shake::SetData(const GadgetSetData& setData, int remainingUse) {
    GadgetBase::SetData(setData, remainingUse);
}

void Gadget_Shake::Run() {
    GadgetBase::Run();
    UIManager* ui = UIManager::Instance();
    auto* window =
        ui ? ui->ShowWindow<Panel_Gadget_Shake>(UIWindowContextData::Make("ShakeData", std::any(data))) : nullptr;
    if (window)
        window->onClick_Panel_Gadget_Shake = [self = eng::Handle<Gadget_Shake>(this)](bool isShake) {
            if (self) self->Shake(isShake);
        };
}

// Leaves phase_ and the moved nodes as they are; putting those back is the work of EndShake and
// AfterRegrowth.
void Gadget_Shake::Stop() {
    GadgetBase::Stop();
    Panel_GadgetOverlay::HideIfOpen<Panel_Gadget_Shake>();
}

void Gadget_Shake::Shake(bool isShake) {
    // A second confirm while one shake runs would record the moved pose of the first.
    if (!isShake || !isRun() || phase_ != Phase::Idle) return;
    ++serial_;
    stepsMade_ = 0;
    // In Script mode the world advances only through Simulate, and StepPhysics is first called
    // from Follow, so the pieces stand still during the shrink.
    if (eng::PhysicsWorld* world = WorldOf(data)) world->SetSimulationMode(eng::SimulationMode2D::Script);
    MainGameBG* backdrop = data.mainGameBG.Get();
    // The order is fixed: BG(), FG() and Walls() read entries 0, 2 and 3. Entry 1, the piece
    // container, is scaled with the rest but not moved by Follow.
    eng::Node* nodes[4] = {backdrop ? backdrop->GetBG() : nullptr, data.pmParent ? data.pmParent->GetNode() : nullptr,
                           backdrop ? backdrop->GetFG() : nullptr, data.containerCollider.Get()};
    for (int i = 0; i < 4; ++i) {
        Moved& m = moved_[static_cast<std::size_t>(i)];
        m = Moved{};
        eng::Node* n = nodes[i];
        if (!n || !n->GetParent()) continue;
        m.node = eng::Handle<eng::Node>(n);
        m.parent = eng::Handle<eng::Node>(n->GetParent());
        // All sibling places are read before UnderAnimator takes the first node away, since
        // removing one shifts the later siblings under the same parent.
        m.sibling = n->GetSiblingIndex();
        m.localPosition = n->GetLocalPosition();
        m.localScale = n->GetLocalScale();
        m.localRotationZ = n->GetLocalRotationZ();
    }
    bgOriParent = moved_[0].parent;
    pmParent = moved_[1].parent;
    fgOriParent = moved_[2].parent;
    colliderOriParent = moved_[3].parent;
    UnderAnimator();
    SetPiecesContinuous(false);
    phase_ = Phase::Shrinking;
    Use(true, GadgetUseEnum::Start, GadgetData(), nullptr, {});
    const std::uint32_t serial = serial_;
    eng::Handle<Gadget_Shake> self(this);
    scaleTween_ =
        eng::tween::Scale(eng::Handle<eng::Node>(GetNode()), kShrinkScale, kScaleTime).OnComplete([self, serial] {
            if (self && self->serial_ == serial && self->phase_ == Phase::Shrinking) self->AfterShrink();
        });
}

void Gadget_Shake::UnderAnimator() {
    // In the order they are drawn: background, the box's walls and picture, the pieces, the front layer.
    for (std::size_t i : {0u, 3u, 1u, 2u})
        if (eng::Node* n = moved_[i].node.Get()) n->SetParent(GetNode(), true);
}

// World poses are kept, so after the shrink a node returns to its parent still at the reduced
// size. The sibling index is set after the reparenting because it counts among that parent's
// children.
void Gadget_Shake::BackToParents() {
    for (Moved& m : moved_) {
        eng::Node* n = m.node.Get();
        eng::Node* parent = m.parent.Get();
        if (!n || !parent) continue;
        n->SetParent(parent, true);
        n->SetSiblingIndex(m.sibling);
    }
}

void Gadget_Shake::SetPiecesContinuous(bool continuous) {
    IPlumoraCreater* creater = data.Creater();
    if (!creater) return;
    for (Plumora* pm : creater->GetAllPMs())
        if (eng::Rigidbody2D* rb = pm ? pm->rigibody.Get() : nullptr)
            rb->SetCollisionDetectionMode(continuous ? eng::CollisionDetectionMode2D::Continuous
                                                     : eng::CollisionDetectionMode2D::Discrete);
}

void Gadget_Shake::AfterShrink() {
    BackToParents();
    soundTask_ = SoundLater(eng::Handle<Gadget_Shake>(this), serial_);
    if (eng::Node* bg = BG()) {
        bgEuler = bg->GetLocalEulerAngles();
        bgEuler.z = bg->GetRotationZ();
        bgPos = bg->GetPosition();
    }
    if (eng::Node* fg = FG()) {
        fgEuler = {0, 0, fg->GetRotationZ()};
        fgPos = fg->GetPosition();
    }
    if (eng::Node* walls = Walls()) {
        coliderEuler = {0, 0, walls->GetRotationZ()};
        coliderPos = walls->GetPosition();
    }
    phase_ = Phase::Shaking;
    float clipLength = 0;
    if (eng::Animator* anim = animator.Get(); anim && anim->Play(kShakeState)) {
        if (const auto& controller = anim->GetController()) {
            const int index = controller->FindState(0, kShakeState);
            if (index >= 0) {
                const auto& state = controller->GetLayer(0).states[static_cast<std::size_t>(index)];
                // Playing time rather than clip time: a 2 s clip at speed 0.5 lasts 4 s, so the
                // fallback fires after 5000 ms. The 0.01 floor keeps a speed of 0 from dividing by
                // zero. Without a clip the length stays 0 and the fallback fires after 1000 ms.
                if (state.clip) clipLength = state.clip->GetLength() / std::max(0.01f, std::fabs(state.speed));
            }
        }
    } else {
        ZelmorDebug::LogWarning("Gadget_Shake: no \"Shake\" state to play; the fallback ends the shake");
    }
    const int fallbackMs = static_cast<int>((clipLength + kFallbackExtra) * 1000);
    fallbackTask_ = Fallback(eng::Handle<Gadget_Shake>(this), serial_, fallbackMs);
    StartRoutine(Follow(eng::Handle<Gadget_Shake>(this)));
}

// Does nothing outside Script mode, so a Follow still running once EndShake has restored
// FixedUpdate adds no steps to the automatic ones.
void Gadget_Shake::StepPhysics(float dt) {
    eng::PhysicsWorld* world = WorldOf(data);
    if (!world || world->GetSimulationMode() != eng::SimulationMode2D::Script) return;
    if (world->Simulate(dt)) ++stepsMade_;
}

eng::Routine Gadget_Shake::Follow(eng::Handle<Gadget_Shake> self) {
    if (!self) co_return;
    eng::Node* pivot = self->GetNode();
    eng::Node* targets[3] = {self->BG(), self->FG(), self->Walls()};
    eng::Vec3 local[3]{};
    // Offsets in the pivot's space, taken once; each later frame derives the positions from the
    // pivot alone, so no error builds up.
    for (int i = 0; i < 3; ++i)
        if (targets[i]) local[i] = pivot->InverseTransformPoint(targets[i]->GetPosition());
    const std::uint32_t serial = self->serial_;
    float elapsed = 0;
    bool first = true;
    while (self && self->serial_ == serial) {
        const float dt = static_cast<float>(eng::Time::deltaTime());
        // Steps once with the walls where the last frame left them, then again below after they
        // have moved. The first frame has only the second step. With a frame time of 0.02 s, later
        // frames thus advance the world by up to 0.04 s.
        if (!first) self->StepPhysics(dt);
        first = false;
        elapsed += dt;
        // Ends only the following; phase_ stays as it is until EndShake or the regrowth changes
        // it.
        if (elapsed > kFollowLimit || !self->isRun()) co_return;
        const float rotation = pivot->GetRotationZ();
        eng::Node* now[3] = {self->BG(), self->FG(), self->Walls()};
        for (int i = 0; i < 3; ++i) {
            if (!now[i]) continue;
            now[i]->SetPosition(pivot->TransformPoint(local[i]));
            now[i]->SetRotationZ(rotation);
        }
        self->StepPhysics(dt);
        co_yield nullptr;
    }
}

eng::Task<void> Gadget_Shake::SoundLater(eng::Handle<Gadget_Shake> self, std::uint32_t serial) {
    co_await eng::Delay(kSoundDelayMs);
    if (!self || self->serial_ != serial) co_return;
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        PlayHooks::PlaySound2D(sounds->UseShake(), 1, false);
}

eng::Task<void> Gadget_Shake::Fallback(eng::Handle<Gadget_Shake> self, std::uint32_t serial, int delayMs) {
    co_await eng::Delay(delayMs);
    if (!self || self->serial_ != serial || self->phase_ != Phase::Shaking) co_return;
    ZelmorDebug::LogWarning("Gadget_Shake: the clip's end event did not come; ending the shake");
    self->EndShake();
}

// Both the clip event and Fallback come here; the first to arrive leaves Shaking, so the second
// returns at once.
void Gadget_Shake::EndShake() {
    if (phase_ != Phase::Shaking) return;
    if (eng::PhysicsWorld* world = WorldOf(data)) world->SetSimulationMode(eng::SimulationMode2D::FixedUpdate);
    if (eng::Node* bg = BG()) {
        bg->SetPosition(bgPos);
        bg->SetRotationZ(bgEuler.z);
    }
    if (eng::Node* fg = FG()) {
        fg->SetPosition(fgPos);
        fg->SetRotationZ(fgEuler.z);
    }
    if (eng::Node* walls = Walls()) {
        walls->SetPosition(coliderPos);
        walls->SetRotationZ(coliderEuler.z);
    }
    // Must come after the poses are put back: reparenting keeps world poses, so whatever pose the
    // nodes have now is the one that regrows.
    UnderAnimator();
    phase_ = Phase::Regrowing;
    const std::uint32_t serial = serial_;
    eng::Handle<Gadget_Shake> self(this);
    scaleTween_ = eng::tween::Scale(eng::Handle<eng::Node>(GetNode()), 1.0f, kScaleTime).OnComplete([self, serial] {
        if (self && self->serial_ == serial && self->phase_ == Phase::Regrowing) self->AfterRegrowth();
    });
}

void Gadget_Shake::AfterRegrowth() {
    BackToParents();
    // Floating-point round trips through the pivot leave crumbs: put every moved object back exactly.
    GetNode()->SetLocalScale(1);
    for (Moved& m : moved_) {
        eng::Node* n = m.node.Get();
        // The recorded local values only hold under the recorded parent, so a node that sits
        // elsewhere is left alone.
        if (!n || n->GetParent() != m.parent.Get()) continue;
        n->SetLocalPosition(m.localPosition);
        n->SetLocalScale(m.localScale);
        n->SetLocalRotationZ(m.localRotationZ);
    }
    SetPiecesContinuous(true);
    // Follow may still be copying the pivot's pose during the regrowth; it must not overwrite the
    // poses just restored.
    StopAllRoutines();
    Stop();
    // Idle is set before the reports, so IsShaking() is already false when End and Used go out.
    phase_ = Phase::Idle;
    Use(true, GadgetUseEnum::End, GadgetData(), nullptr, {});
    Use(true, GadgetUseEnum::Used, GadgetData(), nullptr, {});
}
