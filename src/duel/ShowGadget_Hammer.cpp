/*
 * Removes the struck piece by id through creater, and nothing without it.
 */
#include "duel/ShowGadget_Hammer.h"

#include "duel/IPMImgCreater.h"

void ShowGadget_Hammer::Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 /*pos*/) {
    isRun = true;
    if (phase == GadgetUseEnum::Used && creater) creater->Recycle(pmid);
}
