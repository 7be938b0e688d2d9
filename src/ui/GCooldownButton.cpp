/*
 * Puts a gate between pointer clicks and the base button. A click reaches the base only while the
 * stopwatch stands still, and each accepted click restarts it; Update has to run for it to
 * advance. The press and release animations are routines on the node AniTrans picks, and they play
 * during a cooldown too.
 */
#include "ui/GCooldownButton.h"

#include "app/ZelmorDebug.h"
#include "engine/scene/CloneFields.h"
#include "ui/UIPressAnimation.h"

GCooldownButton::GCooldownButton(const GCooldownButton& other) : eng::Button(other), stopwatch(other.cooldown) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void GCooldownButton::RemapReferences(const eng::CloneMap& map) {
    eng::Button::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void GCooldownButton::Awake() {
    eng::Button::Awake();
    // Built again because cooldown may have changed since the constructor ran. The restart makes
    // the button refuse clicks at first.
    stopwatch = Timer_Stopwatch(cooldown);
    stopwatch.Restart();
    inc_AniScaleValue = UIPressAnimation::Increment(aniScaleValue);
}

void GCooldownButton::Update() { stopwatch.Update(); }

eng::Node* GCooldownButton::AniTrans() {
    // Chosen on first use; changing trans_Ani later has no effect while the cached node lives.
    if (!m_aniTransCache) m_aniTransCache = trans_Ani ? trans_Ani : eng::Handle<eng::Node>(GetNode());
    return m_aniTransCache.Get();
}

void GCooldownButton::OnPointerClick(eng::PointerEventData& e) {
    if (stopwatch.isRun) return;
    stopwatch.Restart();
    ZelmorDebug::LogWarning("成功");
    eng::Button::OnPointerClick(e);
}

void GCooldownButton::OnPointerDown(eng::PointerEventData& e) {
    eng::Button::OnPointerDown(e);
    if (!isAni || !IsInteractable()) return;
    // Ends the opposite animation first, so that two routines do not scale the same node at once.
    StopAllRoutines();
    StartRoutine(UIPressAnimation::Press(eng::Handle<eng::Node>(AniTrans()), inc_AniScaleValue));
}

void GCooldownButton::OnPointerUp(eng::PointerEventData& e) {
    eng::Button::OnPointerUp(e);
    if (!isAni || !IsInteractable()) return;
    StopAllRoutines();
    StartRoutine(UIPressAnimation::Release(eng::Handle<eng::Node>(AniTrans()), aniScaleValue, inc_AniScaleValue));
}
