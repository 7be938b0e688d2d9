/*
 * Plays an endless tilt and scale loop on a preview node until it is stopped. Play may be called
 * again while running: it kills the old sequence and starts from the rest pose.
 */
#include "play/GadgetPreview.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

void GadgetPreview::Play() {
    GetNode()->SetActive(true);
    eng::Node* target = GetNode()->FindChild("img_Preview");
    // Without the named child the whole node is animated instead.
    if (!target) target = GetNode();
    loop_.Kill();
    target->SetLocalRotationZ(0);
    target->SetLocalScale(1);
    eng::Handle<eng::Node> t(target);
    loop_ = eng::tween::NewSequence();
    // With kCycle at 1.2, the tilt reaches 12 degrees in 0.3 s, -12 after another 0.6 s and 0
    // after the last 0.3 s. The loop ends in the pose it began with, so it repeats without a jump.
    loop_.Append(eng::tween::LocalRotateZ(t, 12, kCycle / 4).SetEase(eng::Ease::InOutSine));
    loop_.Join(eng::tween::Scale(t, 1.08f, kCycle / 4).SetEase(eng::Ease::InOutSine));
    loop_.Append(eng::tween::LocalRotateZ(t, -12, kCycle / 2).SetEase(eng::Ease::InOutSine));
    loop_.Append(eng::tween::LocalRotateZ(t, 0, kCycle / 4).SetEase(eng::Ease::InOutSine));
    loop_.Join(eng::tween::Scale(t, 1.0f, kCycle / 4).SetEase(eng::Ease::InOutSine));
    loop_.SetLoops(-1);
    playing_ = true;
}

void GadgetPreview::Stop() {
    loop_.Kill();
    playing_ = false;
    GetNode()->SetActive(false);
}
