#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Hook.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "play/GadgetUseEnum.h"

namespace cfg {
class GadgetData;
}

// The opponent-box replay of a gadget: the duel's mirrored box hands it the phases the opponent reported.
// This base keeps its row and running flag; the duel's replays (made through `maker`) override Run.
class ShowGadgetBase : public eng::Component {
    ENG_COMPONENT(ShowGadgetBase)
public:
    // What the replay works on in the mirrored box: the piece parent, the dropper's skin, the walls and floor.
    struct Targets {
        eng::Handle<eng::Node> pmParent;
        eng::Handle<eng::Node> cloudTrans;
        eng::Handle<eng::Node> containerCollider;
    };
    // Adds the replay component for a template name ("ShowGadget_Hammer"); installed by the duel's template
    // registration, which owns the replays. Null for a name it has no replay of: the template then carries
    // this inert base.
    static inline eng::Hook<ShowGadgetBase*(eng::Node* root, const std::string& name)> maker{"ShowGadgetBase::maker",
                                                                                             eng::HookNeed::Required};

    ShowGadgetBase() = default;
    ShowGadgetBase(const ShowGadgetBase& other) : Component(other), gadgetData(other.gadgetData) {}

    const cfg::GadgetData* gadgetData = nullptr;
    bool isRun = false;
    Targets targets;

    virtual void InitSet(Targets t) {
        targets = std::move(t);
        Stop();
    }
    // pmid: the piece involved, "0" for none; pos: box units in the mirrored box.
    virtual void Run(const std::string& /*pmid*/, GadgetUseEnum /*phase*/, eng::Vec2 /*pos*/) { isRun = true; }
    virtual void Stop() { isRun = false; }
};
