/*
 * Shakes the mirrored box as one object and then returns every part to its exact place. Run
 * records the resting transforms and starts the Shake coroutine, which shrinks the parts under
 * aniPoint, puts them back under their parents, lets the layers and walls follow the animated
 * aniPoint, and finally grows everything to full size. Two members steer it: generation_ retires a
 * coroutine that was replaced or stopped, and saved_ tells whether there is a recorded state to
 * restore.
 */
#include "duel/ShowGadget_Shake.h"

#include <algorithm>

#include "duel/BGSkinLoader.h"
#include "duel/IPMImgCreater.h"
#include "duel/PlumoraImage.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

ShowGadget_Shake::ShowGadget_Shake(const ShowGadget_Shake& other) : ShowGadgetOnline(other) {
    eng::CopyFields(*this, other);
}

void ShowGadget_Shake::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

std::shared_ptr<eng::AnimatorController> ShowGadget_Shake::MakeController() {
    using P = eng::AnimationClip::Property;
    auto clip = std::make_shared<eng::AnimationClip>(kState, 1.2f);
    clip->SetAdditive(true);
    // Canvas units of the copy's frame and degrees: a few hard knocks that die down.
    clip->AddCurve(
        "", P::PositionX,
        {{0, 0}, {0.1f, 9}, {0.2f, -9}, {0.3f, 7}, {0.45f, -7}, {0.6f, 5}, {0.75f, -4}, {0.9f, 2}, {1.2f, 0}});
    clip->AddCurve("", P::PositionY, {{0, 0}, {0.15f, 4}, {0.3f, -3}, {0.5f, 3}, {0.7f, -2}, {1.2f, 0}});
    clip->AddCurve("", P::Rotation,
                   {{0, 0}, {0.1f, 6}, {0.25f, -6}, {0.4f, 5}, {0.55f, -4}, {0.75f, 3}, {0.95f, -1}, {1.2f, 0}});
    eng::AnimationEvent end;
    // The same 1.2 seconds as the clip and its last keys, where every curve is back at 0, so the
    // follow loop is told to end when the motion is over.
    end.time = 1.2f;
    end.name = ShakeClipEvent::kEndEvent;
    clip->AddEvent(end);
    auto controller = std::make_shared<eng::AnimatorController>("ShowGadget_Shake");
    controller->AddLayer("Base");
    controller->AddState(0, kState, clip);
    return controller;
}

void ShowGadget_Shake::Run(const std::string& /*pmid*/, GadgetUseEnum phase, eng::Vec2 /*pos*/) {
    isRun = true;
    if (phase != GadgetUseEnum::Start) return;
    if (!aniPoint || !targets.pmParent) return;
    // A second shake before the first ends starts over from the first's resting places.
    if (saved_) RestoreExactly();
    Remember();
    // Cleared before the coroutine starts; a flag left from the last shake would end the follow
    // loop at once.
    clipEnded_ = false;
    if (ShakeClipEvent* relay = shakeClipEvent.Get()) {
        eng::Handle<ShowGadget_Shake> self(this);
        relay->end = [self] {
            if (self) self->EndShake();
        };
    }
    // Raising the number also retires an earlier coroutine, which finds the mismatch when it next
    // wakes and leaves without touching the parts.
    task_ = Shake(eng::Handle<ShowGadget_Shake>(this), ++generation_);
}

void ShowGadget_Shake::Stop() {
    // Raised first so that a suspended Shake cannot move parts again after they have been
    // restored.
    ++generation_;
    if (saved_) RestoreExactly();
    ShowGadgetBase::Stop();
}

void ShowGadget_Shake::EndShake() { clipEnded_ = true; }

void ShowGadget_Shake::Remember() {
    BGSkinLoader* bg = bgSkinLoader.Get();
    eng::Node* nodes[kPartCount] = {bg ? bg->GetBG() : nullptr, targets.pmParent.Get(), bg ? bg->GetFG() : nullptr,
                                    targets.containerCollider.Get()};
    for (int i = 0; i < kPartCount; ++i) {
        Saved& s = parts_[i];
        s = {};
        eng::Node* n = nodes[i];
        // A missing node leaves an empty slot, which the later loops skip, so the shake also works
        // without a background.
        if (!n) continue;
        s.node = eng::Handle<eng::Node>(n);
        s.parent = eng::Handle<eng::Node>(n->GetParent());
        s.sibling = n->GetSiblingIndex();
        s.localPosition = n->GetLocalPosition();
        s.localScale = n->GetLocalScale();
        s.localAngles = n->GetLocalEulerAngles();
        if (auto* rect = n->GetComponent<eng::RectTransform>()) {
            s.hasRect = true;
            s.anchoredPosition = rect->GetAnchoredPosition();
            s.sizeDelta = rect->GetSizeDelta();
        }
    }
    saved_ = true;
}

void ShowGadget_Shake::UnderAnimator() {
    eng::Node* ani = aniPoint.Get();
    if (!ani) return;
    for (Saved& s : parts_)
        if (eng::Node* n = s.node.Get()) n->SetParent(ani, true);
}

void ShowGadget_Shake::PutBack() {
    // Reverse order: the walls were under the piece parent and go back after it.
    for (int i = kPartCount - 1; i >= 0; --i) {
        Saved& s = parts_[i];
        eng::Node* n = s.node.Get();
        if (!n || !s.parent) continue;
        // World poses are kept, so parts put back while shrunk stay shrunk on screen.
        n->SetParent(s.parent.Get(), true);
        n->SetSiblingIndex(s.sibling);
    }
}

void ShowGadget_Shake::RestoreExactly() {
    // The recorded values are local, so they are only right once each part is under its old parent
    // again.
    PutBack();
    for (Saved& s : parts_) {
        eng::Node* n = s.node.Get();
        if (!n) continue;
        n->SetLocalPosition(s.localPosition);
        n->SetLocalScale(s.localScale);
        n->SetLocalEulerAngles(s.localAngles);
        if (auto* rect = n->GetComponent<eng::RectTransform>(); rect && s.hasRect) {
            rect->SetSizeDelta(s.sizeDelta);
            rect->SetAnchoredPosition(s.anchoredPosition);
        }
        // Set once more because writing the rect's size and anchored position can move the node.
        n->SetLocalPosition(s.localPosition);
    }
    // Done after the parts have left aniPoint, or they would be dragged along. The next shake then
    // starts from scale 1.
    if (eng::Node* ani = aniPoint.Get()) {
        ani->SetLocalScale(1);
        ani->SetLocalPosition({0, 0, 0});
        ani->SetLocalEulerAngles({0, 0, 0});
    }
    SetBodiesContinuous(true);
    saved_ = false;
}

// Reaches only the pieces in the box at the time of the call.
void ShowGadget_Shake::SetBodiesContinuous(bool continuous) {
    if (!creater) return;
    for (auto& [id, h] : creater->GetPMImgs())
        if (PlumoraImage* image = h.Get())
            if (eng::Rigidbody2D* body = image->GetRigidbody2D())
                body->SetCollisionDetectionMode(continuous ? eng::CollisionDetectionMode2D::Continuous
                                                           : eng::CollisionDetectionMode2D::Discrete);
}

eng::Task<void> ShowGadget_Shake::ScaleTo(eng::Handle<ShowGadget_Shake> self, int generation, float to) {
    eng::Node* ani = self ? self->aniPoint.Get() : nullptr;
    const float from = ani ? ani->GetLocalScale().x : 1;
    for (float t = 0; t < kScaleSeconds;) {
        co_await eng::NextFrame();
        if (!self || self->generation_ != generation || !(ani = self->aniPoint.Get())) co_return;
        t += eng::Time::deltaTime();
        // Linear and capped, so the last step lands exactly on the target: from 1 to 0.5, half the
        // time gives 0.75.
        ani->SetLocalScale(from + (to - from) * std::min(1.f, t / kScaleSeconds));
    }
}

eng::Task<void> ShowGadget_Shake::Shake(eng::Handle<ShowGadget_Shake> self, int generation) {
    auto live = [&] { return self && self->generation_ == generation; };
    self->UnderAnimator();
    self->SetBodiesContinuous(false);
    co_await ScaleTo(self, generation, kShrink);
    if (!live()) co_return;
    // Back under their parents, the parts no longer move with aniPoint by themselves, so the loop
    // below can choose which ones follow the clip.
    self->PutBack();
    for (Saved& s : self->parts_)
        if (eng::Node* n = s.node.Get()) {
            // The shrunk pose, to which the layers and walls return when the clip is over.
            s.worldPosition = n->GetPosition();
            s.worldAngle = n->GetRotationZ();
        }
    eng::Node* ani = self->aniPoint.Get();
    if (eng::Animator* a = self->animator.Get()) a->Play(kState);
    // Each layer and the walls keep their place in the animator's space as it moves and tilts.
    std::array<eng::Vec3, kPartCount> inAnimator{};
    for (int i = 0; i < kPartCount; ++i)
        if (eng::Node* n = self->parts_[i].node.Get(); n && i != kPieces)
            inAnimator[i] = ani->InverseTransformPoint(n->GetPosition());
    // Starting at a full step makes the first frame move the parts without a wait.
    float followed = 0, sinceStep = kFollowStep;
    while (!self->clipEnded_) {
        co_await eng::NextFrame();
        if (!live() || !(ani = self->aniPoint.Get())) co_return;
        const float dt = eng::Time::deltaTime();
        followed += dt;
        sinceStep += dt;
        // Ends the loop even if the clip's end event never comes. It breaks instead of returning,
        // so the box still grows back.
        if (followed > kFollowLimit || !self->isRun) break;
        if (sinceStep < kFollowStep) continue;
        sinceStep = 0;
        for (int i = 0; i < kPartCount; ++i) {
            eng::Node* n = self->parts_[i].node.Get();
            if (!n || i == kPieces) continue;
            n->SetPosition(ani->TransformPoint(inAnimator[i]));
            n->SetRotationZ(ani->GetRotationZ());
        }
    }
    for (Saved& s : self->parts_)
        if (eng::Node* n = s.node.Get(); n && &s != &self->parts_[kPieces]) {
            // Undoes the last knock before the parts are hung up again; UnderAnimator keeps world
            // poses and would carry the tilt into the growing. The piece parent was not moved by
            // the loop and needs no reset.
            n->SetRotationZ(s.worldAngle);
            n->SetPosition(s.worldPosition);
        }
    self->UnderAnimator();
    // aniPoint still has the shrunk scale, so bringing it to 1 returns the parts to full size.
    co_await ScaleTo(self, generation, 1);
    if (!live()) co_return;
    self->RestoreExactly();
    // saved_ is already false here, so Stop restores nothing a second time and only retires this
    // run and ends the replay.
    self->Stop();
}
