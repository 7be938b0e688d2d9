#pragma once
#include "level/Buff_Merge_PMLevelBase.h"

// The Strawberry: copters that carry a copy of its piece to map props, kCopterGapMs apart.
class Buff_SpecialStrawberry : public Buff_Merge_PMLevelBase {
    ENG_COMPONENT(Buff_SpecialStrawberry)
public:
    Buff_SpecialStrawberry() = default;
    Buff_SpecialStrawberry(const Buff_SpecialStrawberry& other) = default;

    int copterNum = kDefaultCopters;       // copters when alone
    int LevelModeItemid = 0;               // no effect reads it
    int copterMergeNum = kDefaultCopters;  // copters when merged with another Strawberry

protected:
    void OnInit() override;
    void OnRecycleWithAfterMerge_WithNoBuffPM(Plumora_Level* me, Plumora_Level* other) override;
    void OnRecycleWithAfterMerge_WithBuffPM(Plumora_Level* me, Plumora_Level* other) override;
};
