#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class GRadioButton;

// A group of radio buttons: remembers which one is selected.
class GRadioButtonLoader : public eng::Component {
    ENG_COMPONENT(GRadioButtonLoader)
public:
    GRadioButtonLoader() = default;
    GRadioButtonLoader(const GRadioButtonLoader& other) : eng::Component(other) {}

    eng::Handle<GRadioButton> last;
    // Forgets the selection: the next click selects without an exit.
    void Refresh() { last.Reset(); }
};
