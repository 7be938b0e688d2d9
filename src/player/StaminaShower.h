#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "player/ScalePopAnim.h"

// The stamina count (or the infinite mark) and the recovery countdown, read from StaminaMgr every frame;
// pops at each arriving heart, whose flights aim at bg_Heart.
class StaminaShower : public eng::Component {
    ENG_COMPONENT(StaminaShower)
public:
    StaminaShower() = default;
    StaminaShower(const StaminaShower& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Event<> onClickAdd;
    eng::Handle<eng::Text> txt_Stamina;
    eng::Handle<eng::Text> txt_RecoverTime;
    eng::Handle<eng::Button> btn_Buy;
    eng::Handle<eng::Node> infiniteImg;
    eng::Handle<eng::Node> bg_Heart;
    ScalePopAnim pop;

    void DoScaleAnime();
    eng::Vec3 GetGoldImgPos() const;
    void SetModeShow();

    void Awake() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.txt_Stamina, s.txt_RecoverTime, s.btn_Buy, s.infiniteImg, s.bg_Heart);
    }
};
