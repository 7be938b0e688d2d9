#pragma once
#include "play/ShowGadgetBase.h"

#include "engine/core/Handle.h"

class BGSkinLoader;
class IPMImgCreater;

// A replay on the mirrored box: it reaches the shown pieces through the box. Set up by ShowBoxView.
class ShowGadgetOnline : public ShowGadgetBase {
    ENG_COMPONENT(ShowGadgetOnline)
public:
    ShowGadgetOnline() = default;
    ShowGadgetOnline(const ShowGadgetOnline& other) : ShowGadgetBase(other) {}

    IPMImgCreater* creater = nullptr;
    eng::Handle<BGSkinLoader> bgSkinLoader;  // the frame's background, with its front and back layers

    // Adds the replay of a template name to `root`; null for a name without one.
    static ShowGadgetBase* Make(eng::Node* root, const std::string& name);
};
