#pragma once
#include <memory>

#include "app/Timer_Stopwatch.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// The combo record of one level piece. A piece made by a merge carries on the chain of the two pieces it
// came from; from latestComboCount on the chain shows "combo N" above the merge point (onComboSucc) and,
// once its last piece has stayed unmerged for comboResetTime seconds, ends (onComboEnd). Ticked by the
// piece's own frames, so a merged (pooled) piece's timers stop with it. Main thread only.
class Combo_PM_Level : public eng::Component {
    ENG_COMPONENT(Combo_PM_Level)
public:
    static constexpr const char* kChildName = "Combo_PM_Level";
    static constexpr int kLongestShown = 5;  // longer chains play the animation of this one

    Combo_PM_Level();
    Combo_PM_Level(const Combo_PM_Level& other);

    bool isShowTip = true;
    eng::Event<int, int, eng::Vec3> onComboSucc;  // combo, trigger level, world position of the merge
    eng::Event<int, int> onComboEnd;              // combo, trigger level
    int combo = 0;
    int nowMaxLevel = 0;
    float comboDisTipTime = 0.25f;
    eng::Handle<eng::Node> comboMoveTrans;
    eng::Vec3 comboMovePos{};
    eng::Handle<eng::Node> comboLight;
    eng::Handle<eng::SkeletalAnimation> combo_OstrelGraphic;
    // The number of the chain beside the animation; optional.
    eng::Handle<eng::Text> txt_Combo;
    eng::Handle<eng::CanvasGroup> canvasGroup;
    std::unique_ptr<Timer_Stopwatch> watch;
    std::unique_ptr<Timer_Stopwatch> watch_ShowTip;
    std::unique_ptr<Timer_Stopwatch> latestComboCountClear;
    float comboResetTime = 0;
    int latestComboCount = 0;

    void InitSet(float comboResetTime, int latestComboCount);
    void Combo_ResetAndTrigger(int combo, int nowMaxLevel, eng::Vec3 comboPos);
    void ResetCombo(bool isResetShowTip);
    void StopCombo();
    void ComDisTip(float v);
    // The chain has shown and not ended yet.
    bool IsShown() const { return watch && watch->isRun; }
    // Name of the animation a chain of `combo` plays.
    static std::string AnimationFor(int combo);

    void OnEnable() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.isShowTip, s.comboDisTipTime, s.comboMoveTrans, s.comboLight, s.combo_OstrelGraphic, s.txt_Combo,
                 s.canvasGroup);
    }
};
