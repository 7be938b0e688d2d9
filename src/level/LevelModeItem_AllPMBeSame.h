#pragma once
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "level/LevelModeItemBase.h"

class IPlumoraCreater;
class LM_AllPMBeSame_Ball;
class Plumora_Level;

// A sweep from one piece over the box's pieces without a merge buff, lowest first, one every kLineGap
// seconds: a line grows from the ball at the subject piece to each of them, and when it has grown
// triggerTime of the way the piece pulses, shakes (onOneUpdate(piece, 0..1) while it shakes) and is handed
// to onCompleteOnePm. The piece animations run on the pieces and outlive the item. The item recycles
// itself kEndWait seconds after its last line. Children: "img_Ball" (with its LM_AllPMBeSame_Ball) and the
// line template "img_Line".
class LevelModeItem_AllPMBeSame : public LevelModeItemBase {
    ENG_COMPONENT(LevelModeItem_AllPMBeSame)
public:
    static constexpr float kLineGap = 0.08f;
    static constexpr float kLineTime = 1;
    static constexpr float kEndWait = 1.2f;
    static constexpr const char* kBallName = "img_Ball";

    LevelModeItem_AllPMBeSame() = default;
    LevelModeItem_AllPMBeSame(const LevelModeItem_AllPMBeSame& other)
        : LevelModeItemBase(other),
          triggerTime(other.triggerTime),
          scaleTime(other.scaleTime),
          scaleMul(other.scaleMul),
          shakeTime(other.shakeTime) {}

    float triggerTime = 0.6f;  // fraction of a line's growth at which its piece starts
    float scaleTime = 0.3f;    // seconds of a piece's pulse
    float scaleMul = 0.2f;
    float shakeTime = 0.45f;  // seconds of a piece's shake

    IPlumoraCreater* plumoraCreater = nullptr;  // the dropper, which outlives the level game's items
    eng::Handle<Plumora_Level> plumora_Level;
    std::function<void(Plumora_Level*)> onCompleteOnePm;
    std::function<void(Plumora_Level*, float)> onOneUpdate;
    std::vector<eng::Handle<Plumora_Level>> tempPMs;
    int linesStarted = 0;  // lines of the current sweep so far

    void SetData(IPlumoraCreater* creater, Plumora_Level* pm, std::function<void(Plumora_Level*)> onCompleteOnePm,
                 std::function<void(Plumora_Level*, float)> onOneUpdate);
    // Starts the pulse and shake on the piece itself (nothing for an inactive piece).
    void PlayPMAnimation(Plumora_Level* pm, std::function<void(Plumora_Level*)> onComplete,
                         std::function<void(Plumora_Level*, float)> onUpdate) const;

protected:
    void OnInit() override {}
    void OnRun() override;
    void OnStop() override;
    void OnRecycle() override;

private:
    friend struct AllSameSweep;
    LM_AllPMBeSame_Ball* Ball();
};
