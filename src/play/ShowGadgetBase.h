#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "play/GadgetUseEnum.h"

namespace cfg {
class GadgetData;
}

// The opponent-box replay of a gadget: the duel's mirrored box hands it the phases the opponent reported.
// This base only keeps its row; the duel's replays override Replay.
class ShowGadgetBase : public eng::Component {
    ENG_COMPONENT(ShowGadgetBase)
public:
    ShowGadgetBase() = default;
    ShowGadgetBase(const ShowGadgetBase& other) : Component(other), gadgetData(other.gadgetData) {}

    const cfg::GadgetData* gadgetData = nullptr;

    // position: box-local, as the opponent sent it.
    virtual void Replay(GadgetUseEnum /*phase*/, eng::Vec3 /*position*/) {}
};
