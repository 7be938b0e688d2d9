#pragma once
#include "engine/canvas/Image.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace PanelDailCheckIn {

// Arranges the check-in's claim buttons: both side by side, the multiplied one alone in the centre once the
// single claim is made, or the claimed mark once the multiplied claim is made too.
class DailyCheckInGetBtnCtr : public eng::Component {
    ENG_COMPONENT(DailyCheckInGetBtnCtr)
public:
    static constexpr float kFadeTime = 0.4f;
    static constexpr float kMoveTime = 0.5f;

    DailyCheckInGetBtnCtr() = default;
    DailyCheckInGetBtnCtr(const DailyCheckInGetBtnCtr& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Image> btn_Get, btn_GetDouble;
    eng::Handle<eng::Node> tran_Btn_GetParetn, tran_Btn_GetDouble, tran_Btn_Center;
    eng::Handle<eng::Node> obj_AlreadyGet;

    void ShowTwoBtn();
    void SetGetReward_X1(bool isAni);
    void SetGetReward_X4();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.btn_Get, s.btn_GetDouble, s.tran_Btn_GetParetn, s.tran_Btn_GetDouble, s.tran_Btn_Center,
                 s.obj_AlreadyGet);
    }

private:
    void StopTweens();
    eng::Tween fade_, move_;
};

}  // namespace PanelDailCheckIn
