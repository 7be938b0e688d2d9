#pragma once
#include "duel/ShowGadgetOnline.h"

// Hammer: at Used the named piece leaves the copy; every other phase only marks the replay running.
class ShowGadget_Hammer : public ShowGadgetOnline {
    ENG_COMPONENT(ShowGadget_Hammer)
public:
    ShowGadget_Hammer() = default;
    ShowGadget_Hammer(const ShowGadget_Hammer& other) = default;
    void Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 pos) override;
};
