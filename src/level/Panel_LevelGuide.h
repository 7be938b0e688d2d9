#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "ui/BaseWindow.h"

namespace cfg {
class LevelGuide;
class TabrelPlumora_Skin_Level_RelationshipConfig;
class Tabrel_PlumoraSkinConfig;
}  // namespace cfg

// The level guide overlay: a dark mask, a highlight frame around the dropper or around a prop of the
// step's kind, and a tip with an optional picture. Taps count from one second after it is laid out; a
// step that hides the mask closes by itself after two seconds.
class Panel_LevelGuide : public BaseWindow {
    UI_WINDOW(Panel_LevelGuide)
    UI_RES_PATH("UITemplates/Level/Panel_LevelGuide")
public:
    static constexpr float kKeepCloudX = 1000;
    static constexpr float kFarX = 1000;
    static constexpr int kTapDelayMs = 1000;
    static constexpr int kAutoHideMs = 2000;

    Panel_LevelGuide() = default;
    Panel_LevelGuide(const Panel_LevelGuide& other);

    eng::Handle<eng::RectTransform> TipPanel;
    eng::Handle<eng::RectTransform> LevelPanel;
    eng::Handle<eng::RectTransform> mask;
    eng::Handle<eng::Image> HighLightImg;
    eng::Handle<eng::Text> tipTxt;
    eng::Handle<eng::Image> tipImg;
    eng::Handle<eng::Button> maskClickBtn;
    const cfg::TabrelPlumora_Skin_Level_RelationshipConfig* PlumoraSkinLevelConfig = nullptr;
    const cfg::Tabrel_PlumoraSkinConfig* PlumoraSkinConfig = nullptr;
    eng::Vec2 cloudSize{};
    eng::Vec2 offsetArea{};
    bool isCanClick = false;
    bool isClick = false;
    float tipPanelPosYDefault = 0;
    float tipPanelPosYDefault_PivotUp = 596;

    const cfg::LevelGuide* currentLevelGuideData() const;
    void InitPanel();
    void SetMaskActive(bool isShowMask);
    void SetGuideInfo(eng::Vec3 highLightPos, eng::Vec2 size);
    void AdaptTipImg();
    void OnCompleteGuide() { Hide(); }
    void Find();
    void InitValue() {}

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnShow(const UIWindowContextDataPtr& showData) override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.TipPanel, s.LevelPanel, s.mask, s.HighLightImg, s.tipTxt, s.tipImg, s.maskClickBtn,
                 s.tipPanelPosYDefault, s.tipPanelPosYDefault_PivotUp);
    }

private:
    void InitUIEvent();
    eng::Task<void> SetDelay();
    eng::Task<void> AutoHide();
};
