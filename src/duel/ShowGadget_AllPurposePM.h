#pragma once
#include "duel/ShowGadgetOnline.h"
#include "engine/scene/CloneFields.h"

// All-purpose piece: shown at the dropper's height at Start, following the snapshots at Update, and at End
// hidden again with the piece it touched removed from the copy.
class ShowGadget_AllPurposePM : public ShowGadgetOnline {
    ENG_COMPONENT(ShowGadget_AllPurposePM)
public:
    ShowGadget_AllPurposePM() = default;
    ShowGadget_AllPurposePM(const ShowGadget_AllPurposePM& other) : ShowGadgetOnline(other) {
        eng::CopyFields(*this, other);
    }

    eng::Handle<eng::Node> allPurpose;

    void InitSet(Targets t) override;
    void Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 pos) override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.allPurpose);
    }
};
