#pragma once
#include "level/BuffBaseAdapted.h"
#include "level/IBuff_Frozen.h"

// Ice around a piece: the piece cannot merge and is tinted cyan until it has been hit FROZENLIFE times; then
// the buff finishes and the tint goes back to white. The ice also ends when the piece gets a new level or
// is recycled (its buffs are emptied).
class Buff_Frozen : public BuffBaseAdapted<IBuff_Frozen> {
    ENG_COMPONENT(Buff_Frozen)
public:
    static constexpr int FROZENLIFE = 2;

    Buff_Frozen() = default;
    Buff_Frozen(const Buff_Frozen& other) : BuffBaseAdapted(other) {}

    IBuff_Frozen* iBuff_Frozen = nullptr;  // the owner piece, which outlives the attached buff
    int frozenLife = 0;

    // One hit on the ice.
    void FrozenBreak();

protected:
    void OnInit() override {}
    void OnRun() override;
    void OnFinish() override;
    void UpdateBuff() override {}
    void OnSetData(IBuff_Frozen* ibuff) override { iBuff_Frozen = ibuff; }

private:
    void Tint(eng::Color c);
    bool subscribed_ = false;
};
