#pragma once
#include "level/Buff_Merge_PMLevelBase.h"

// The Orange: turns the box's other pieces without a merge buff into its piece's level.
class Buff_SpecialOrange : public Buff_Merge_PMLevelBase {
    ENG_COMPONENT(Buff_SpecialOrange)
public:
    Buff_SpecialOrange() = default;
    Buff_SpecialOrange(const Buff_SpecialOrange& other) = default;

protected:
    void OnRecycleWithAfterMerge_WithNoBuffPM(Plumora_Level* me, Plumora_Level* other) override;
    void OnRecycleWithAfterMerge_WithBuffPM(Plumora_Level* me, Plumora_Level* other) override;
};
