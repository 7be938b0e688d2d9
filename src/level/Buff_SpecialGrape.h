#pragma once
#include "level/Buff_Merge_PMLevelBase.h"

// The Grape: round blasts. Alone it blasts twice with radius boomRadius x boomRadiusMul, where boomRadius is
// its piece's collider radius when the buff starts.
class Buff_SpecialGrape : public Buff_Merge_PMLevelBase {
    ENG_COMPONENT(Buff_SpecialGrape)
public:
    Buff_SpecialGrape() = default;
    Buff_SpecialGrape(const Buff_SpecialGrape& other) = default;

    float boomRadius = 0;
    float boomRadiusMul = kDefaultRadiusMul;
    float BlastRadius() const { return boomRadius * boomRadiusMul; }

protected:
    void OnAwake() override {}
    void OnInit() override;
    void OnRun() override;
    void OnRecycleWithAfterMerge_WithNoBuffPM(Plumora_Level* me, Plumora_Level* other) override;
    void OnRecycleWithAfterMerge_WithBuffPM(Plumora_Level* me, Plumora_Level* other) override;
};
