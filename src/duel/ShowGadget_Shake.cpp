#include "duel/ShowGadget_Shake.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void ShowGadget_Shake::Run(const std::string& /*pmid*/, GadgetUseEnum phase, eng::Vec2 /*pos*/) {
    isRun = true;
    if (phase != GadgetUseEnum::Start) return;
    eng::Node* walls = targets.containerCollider.Get();
    if (!walls) return;
    // A second shake before the first ends keeps the first's resting place.
    if (!saved_) {
        savedPosition_ = walls->GetLocalPosition();
        savedAngles_ = walls->GetLocalEulerAngles();
        saved_ = true;
    }
    task_ = Shake(eng::Handle<ShowGadget_Shake>(this), ++generation_);
}

void ShowGadget_Shake::Stop() {
    ++generation_;
    Restore();
    ShowGadgetBase::Stop();
}

void ShowGadget_Shake::Restore() {
    if (!saved_) return;
    if (eng::Node* walls = targets.containerCollider.Get()) {
        walls->SetLocalPosition(savedPosition_);
        walls->SetLocalEulerAngles(savedAngles_);
    }
    saved_ = false;
}

eng::Task<void> ShowGadget_Shake::Shake(eng::Handle<ShowGadget_Shake> self, int generation) {
    constexpr float kTwoPi = 6.2831853f;
    float t = 0;
    while (t < kShakeSeconds) {
        if (!self || self->generation_ != generation) co_return;
        eng::Node* walls = self->targets.containerCollider.Get();
        if (!walls) break;
        const float fade = 1 - t / kShakeSeconds;
        const float wave = std::sin(t * kTwoPi * 4);
        walls->SetLocalPosition(self->savedPosition_ + eng::Vec3{kAmplitude * wave * fade, 0, 0});
        walls->SetLocalEulerAngles({0, 0, self->savedAngles_.z + kTilt * wave * fade});
        co_await eng::NextFrame();
        t += eng::Time::deltaTime();
    }
    if (self && self->generation_ == generation) self->Stop();
}
