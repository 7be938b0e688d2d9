/*
 * Guards the base button's pointer events with a touch state: a press records the pointer and
 * starts the shrink, its release starts the tween back and arms the click, and the click uses that
 * up. The handlers therefore depend on running as down, up, click.
 */
#include "ui/TK_BtnScale.h"

#include "engine/canvas/PointerEventData.h"
#include "engine/tween/Tweens.h"
#include "ui/TK_BtnControl.h"

TK_BtnScale::TK_BtnScale(const TK_BtnScale& other)
    : eng::Button(other),
      m_pointerId(other.m_pointerId),
      m_isTimer(other.m_isTimer),
      m_timer(other.m_timer),
      m_clickScale(other.m_clickScale),
      m_clickInterval(other.m_clickInterval),
      m_clickIntervalEnable(other.m_clickIntervalEnable),
      m_clickTweenTime(other.m_clickTweenTime),
      m_tweenerEnable(other.m_tweenerEnable),
      m_originScale(other.m_originScale) {}

void TK_BtnScale::Awake() {
    eng::Button::Awake();
    // Both tweens are computed from this scale, so the node must have its resting scale when Awake
    // runs; 1 with a factor of 0.9 gives 0.9 while pressed.
    m_originScale = GetNode()->GetLocalScale();
}

void TK_BtnScale::KillTweens() {
    m_pointerUpTweener.Kill();
    m_pointerDownTweener.Kill();
}

void TK_BtnScale::BeginTouch() {
    m_isTouch = true;
    if (!m_tweenerEnable) return;
    // Both tweens drive the same scale, so a running one is stopped before the next starts.
    KillTweens();
    m_pointerDownTweener =
        eng::tween::Scale(eng::Handle<eng::Node>(GetNode()), m_originScale * m_clickScale, m_clickTweenTime);
}

void TK_BtnScale::EndTouch() {
    if (m_tweenerEnable) {
        KillTweens();
        m_pointerUpTweener = eng::tween::Scale(eng::Handle<eng::Node>(GetNode()), m_originScale, m_clickTweenTime);
    }
    m_isTouch = false;
}

void TK_BtnScale::OnPointerDown(eng::PointerEventData& e) {
    if (!IsInteractable() || m_isTouch) return;
    eng::Button::OnPointerDown(e);
    m_pointerId = e.pointerId;
    BeginTouch();
    m_isCanTriggerClickEvent = false;
}

void TK_BtnScale::OnPointerUp(eng::PointerEventData& e) {
    if (e.pointerId != m_pointerId || !m_isTouch) return;
    if (IsInteractable()) {
        eng::Button::OnPointerUp(e);
        EndTouch();
        m_isCanTriggerClickEvent = true;
    } else {
        m_isTouch = false;
    }
}

void TK_BtnScale::OnPointerClick(eng::PointerEventData& e) {
    if (!IsInteractable() || !m_isCanTriggerClickEvent) return;
    m_isCanTriggerClickEvent = false;
    eng::Button::OnPointerClick(e);
    // Comes after the base click, so the interval lock is not yet in place while the base class
    // handles it.
    if (m_clickIntervalEnable) TK_BtnControl::AddClickInterval(this, m_clickInterval);
}
