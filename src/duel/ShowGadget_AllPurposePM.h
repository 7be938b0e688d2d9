#pragma once
#include "duel/ShowGadgetOnline.h"

// All-purpose piece: shown at the dropper's height at Start, following the snapshots at Update, and at End
// hidden again with the piece it touched removed from the copy.
class ShowGadget_AllPurposePM : public ShowGadgetOnline {
    ENG_COMPONENT(ShowGadget_AllPurposePM)
public:
    ShowGadget_AllPurposePM() = default;
    ShowGadget_AllPurposePM(const ShowGadget_AllPurposePM& other) : ShowGadgetOnline(other), allPurpose(other.allPurpose) {}

    eng::Handle<eng::Node> allPurpose;

    void InitSet(Targets t) override;
    void Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 pos) override;
    void RemapReferences(const eng::CloneMap& map) override { allPurpose = map.Remap(allPurpose); }
};
