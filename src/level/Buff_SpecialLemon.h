#pragma once
#include "level/Buff_Merge_PMLevelBase.h"

// The Lemon: cross bullets from the merge spot.
class Buff_SpecialLemon : public Buff_Merge_PMLevelBase {
    ENG_COMPONENT(Buff_SpecialLemon)
public:
    Buff_SpecialLemon() = default;
    Buff_SpecialLemon(const Buff_SpecialLemon& other) = default;

    float boomRadius = 0;  // the owner's check radius at start; no effect reads it
    float boomRadiusMul = kDefaultRadiusMul;
    bool isShow = false;

protected:
    void OnInit() override;
    void OnRun() override;
    void OnRecycleWithAfterMerge_WithNoBuffPM(Plumora_Level* me, Plumora_Level* other) override;
    void OnRecycleWithAfterMerge_WithBuffPM(Plumora_Level* me, Plumora_Level* other) override;
};
