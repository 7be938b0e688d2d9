/*
 * Builds scale and fade tweens for panels in two styles. The pulses put the node's instance id in
 * a set when they start and erase it when their sequence is killed; IsOpening and IsHiding look it
 * up there. Opening and hiding use separate sets, so neither blocks the other. PopIn and PopOut
 * keep no record.
 */
#include "ui/UIAnimationHelper.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace {

eng::Tween FadeGroup(eng::CanvasGroup* group, float to, float duration) {
    return eng::tween::To(
        eng::Handle<eng::Object>(group), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to,
        duration);
}

}  // namespace

std::unordered_set<int>& UIAnimationHelper::OpenSet() {
    static std::unordered_set<int> set;
    return set;
}

std::unordered_set<int>& UIAnimationHelper::HideSet() {
    static std::unordered_set<int> set;
    return set;
}

bool UIAnimationHelper::IsOpening(const eng::Node* trans) {
    return trans && OpenSet().contains(trans->GetInstanceID());
}

bool UIAnimationHelper::IsHiding(const eng::Node* trans) { return trans && HideSet().contains(trans->GetInstanceID()); }

void UIAnimationHelper::UIScaleAnimation_Open(eng::Node* trans, std::function<void()> onFinish, float time,
                                              float scale_Start, float scale_Finish) {
    if (!trans) return;
    const int id = trans->GetInstanceID();
    // insert reports false for an id already present, so a second call leaves before it touches
    // the scale or alpha of the running pulse.
    if (!OpenSet().insert(id).second) return;
    eng::Handle<eng::Node> target(trans);
    eng::Sequence seq = eng::tween::NewSequence();
    trans->SetLocalScale(scale_Start);
    // With the window values, 0.3 to 1 in 0.4 s, the scale reaches 1.1 at 0.2 s and settles at 1
    // at 0.4 s.
    seq.Append(eng::tween::Scale(target, scale_Finish * kPeak, time * 0.5f));
    if (auto* group = trans->GetComponent<eng::CanvasGroup>()) {
        group->alpha = 0;
        // Started on its own rather than appended, so it runs beside both scale steps.
        FadeGroup(group, 1, time);
    }
    seq.Append(eng::tween::Scale(target, scale_Finish, time * 0.5f));
    seq.OnComplete([onFinish = std::move(onFinish)] {
        if (onFinish) onFinish();
    });
    // Captures the id alone, so the erase does not need the node to exist still.
    seq.OnKill([id] { OpenSet().erase(id); });
}

void UIAnimationHelper::UIScaleAnimation_Hide(eng::Node* trans, std::function<void()> onFinish, float time,
                                              float scale_Start, float scale_Finish) {
    if (!trans) return;
    const int id = trans->GetInstanceID();
    if (!HideSet().insert(id).second) return;
    eng::Handle<eng::Node> target(trans);
    const float half = time * 0.5f;
    eng::Sequence seq = eng::tween::NewSequence();
    trans->SetLocalScale(scale_Start);
    seq.Append(eng::tween::Scale(target, scale_Start * kPeak, half));
    seq.Append(eng::tween::Scale(target, scale_Finish, half));
    if (auto* group = trans->GetComponent<eng::CanvasGroup>()) {
        group->alpha = 1;
        // Inserted at the half mark: with a time of 0.4 s the fade runs from 0.2 s to 0.4 s,
        // beside the second scale step.
        seq.Insert(half, FadeGroup(group, 0, half));
    }
    seq.OnComplete([onFinish = std::move(onFinish), target, scale_Start] {
        if (onFinish) onFinish();
        // Restored after onFinish, so a panel hidden there is not seen jumping back to its start
        // scale; the handle covers a panel destroyed there.
        if (eng::Node* n = target.Get()) n->SetLocalScale(scale_Start);
    });
    seq.OnKill([id] { HideSet().erase(id); });
}

void UIAnimationHelper::PopIn(eng::Node* content, std::function<void()> onDone) {
    if (!content) {
        // Nothing to animate, so onDone runs at once and a caller waiting for it still goes on.
        if (onDone) onDone();
        return;
    }
    content->SetLocalScale({0, 0, 1});
    content->SetActive(true);
    auto* group = content->GetOrAddComponent<eng::CanvasGroup>();
    group->alpha = 0;
    eng::tween::Fade(eng::Handle<eng::CanvasGroup>(group), 1, kPopFadeTime);
    eng::tween::Scale(eng::Handle<eng::Node>(content), 1.0f, kPopInTime)
        .SetEase(eng::Ease::OutBack)
        .OnComplete(std::move(onDone));
}

void UIAnimationHelper::PopOut(eng::Node* content, std::function<void()> onDone) {
    if (!content) {
        if (onDone) onDone();
        return;
    }
    auto* group = content->GetOrAddComponent<eng::CanvasGroup>();
    group->alpha = 1;
    eng::tween::Fade(eng::Handle<eng::CanvasGroup>(group), 0, kPopFadeTime);
    eng::tween::Scale(eng::Handle<eng::Node>(content), 0.0f, kPopFadeTime)
        .SetEase(eng::Ease::InBack)
        .OnComplete(std::move(onDone));
}
