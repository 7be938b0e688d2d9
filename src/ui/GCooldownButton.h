#pragma once
#include "app/Timer_Stopwatch.h"
#include "engine/canvas/Button.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// A button that takes at most one click per cooldown (also during the first cooldown of its life) and
// plays the press animation.
class GCooldownButton : public eng::Button {
    ENG_COMPONENT(GCooldownButton)
public:
    GCooldownButton() { WantUpdate(); }
    GCooldownButton(const GCooldownButton& other);

    bool isAni = true;
    eng::Handle<eng::Node> trans_Ani;  // the own object when not set
    float aniScaleValue = 0.9f;
    float inc_AniScaleValue = 0;
    int aniStep = 0;
    float cooldown = 1;  // seconds, game time
    Timer_Stopwatch stopwatch{1};

    eng::Node* AniTrans();

    void Awake() override;
    void Update() override;
    void OnPointerClick(eng::PointerEventData& e) override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.isAni, s.trans_Ani, s.aniScaleValue, s.inc_AniScaleValue, s.aniStep, s.cooldown);
    }

private:
    eng::Handle<eng::Node> m_aniTransCache;
};
