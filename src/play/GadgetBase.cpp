/*
 * Keeps a gadget's remaining uses, with 0 barring a run, and reports the phases of use through
 * onUse.
 */
#include "play/GadgetBase.h"

#include "app/ZelmorDebug.h"

void GadgetBase::SetData(const GadgetSetData& setData, int remainingUse) {
    data = setData;
    remainingUse_ = remainingUse;
    Stop();
}

void GadgetBase::Run() {
    if (remainingUse_ != 0 && !isRun_) isRun_ = true;
}

void GadgetBase::Use(bool success, GadgetUseEnum phase, const cfg::GadgetData* row, Plumora* piece,
                     eng::Vec3 position) {
    // Only the Used phase costs a use, whatever success says: 2 left becomes 1. An unlimited count
    // is left alone, and onUse is raised in each case.
    if (phase == GadgetUseEnum::Used && remainingUse_ != kUnlimited) {
        if (remainingUse_ > 0)
            --remainingUse_;
        else
            ZelmorDebug::LogError("超过使用次数限制！");
    }
    if (onUse) onUse(success, phase, row, piece, position);
}
