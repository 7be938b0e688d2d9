#pragma once
#include "play/GadgetBase.h"

class Plumora;

// Removes one piece the player taps in its pick overlay, with the piece's merge effect and the hammer
// sound; reports only `Used`. Closing the overlay without a pick ends the use with nothing paid.
class Gadget_Hammer : public GadgetBase {
    ENG_COMPONENT(Gadget_Hammer)
public:
    Gadget_Hammer() = default;
    Gadget_Hammer(const Gadget_Hammer& other) = default;

    void SetData(const GadgetSetData& setData, int remainingUse) override;
    void Run() override;
    void Stop() override;
    void OnInit() override {}
    // The overlay's pick, once as it closes (null without a pick).
    void OnClickPM(Plumora* piece);
};
