#pragma once
#include "engine/canvas/Button.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

// A button that shrinks while pressed and springs back when released, clicks only for a press and
// release by the same pointer, and can lock itself for a while after each click (through TK_BtnControl).
// The fields are template settings.
class TK_BtnScale : public eng::Button {
    ENG_COMPONENT(TK_BtnScale)
public:
    TK_BtnScale() = default;
    // A copy starts idle: no press, no tweens; the settings and the origin scale come along.
    TK_BtnScale(const TK_BtnScale& other);

    int m_pointerId = 0;
    bool m_isTimer = false;
    float m_timer = 0;
    // Scale factor while pressed.
    float m_clickScale = 0.9f;
    // Lock time after a click, seconds, when m_clickIntervalEnable.
    float m_clickInterval = 0.2f;
    bool m_clickIntervalEnable = false;
    // Press and release tween time, seconds.
    float m_clickTweenTime = 0.2f;
    bool m_tweenerEnable = true;

    bool isTouch() const { return m_isTouch; }
    eng::Vec3 originScale() const { return m_originScale; }
    void Show() { GetNode()->SetActive(true); }
    void Hide() { GetNode()->SetActive(false); }

    void Awake() override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;

private:
    void BeginTouch();
    void EndTouch();
    void KillTweens();

    bool m_isTouch = false;
    bool m_isCanTriggerClickEvent = false;
    eng::Tween m_pointerDownTweener;
    eng::Tween m_pointerUpTweener;
    eng::Vec3 m_originScale{1, 1, 1};
};
