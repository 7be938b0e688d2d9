#pragma once
#include "play/ShowGadgetBase.h"

class IPMImgCreater;

// A replay on the mirrored box: it reaches the shown pieces through the box. Set up by ShowBoxView.
class ShowGadgetOnline : public ShowGadgetBase {
    ENG_COMPONENT(ShowGadgetOnline)
public:
    ShowGadgetOnline() = default;
    ShowGadgetOnline(const ShowGadgetOnline& other) : ShowGadgetBase(other) {}

    IPMImgCreater* creater = nullptr;

    // Adds the replay of a template name to `root`; null for a name without one.
    static ShowGadgetBase* Make(eng::Node* root, const std::string& name);
};
