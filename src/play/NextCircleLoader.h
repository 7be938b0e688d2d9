#pragma once
#include "play/SkinLoader.h"

// A slot of the level ring: whatever the base width-fit setting, the loaded face is scaled to fill the
// width of the slot's load parent.
class NextCircleLoader : public SkinLoader {
    ENG_COMPONENT(NextCircleLoader)
public:
    NextCircleLoader() = default;
    NextCircleLoader(const NextCircleLoader&) = default;

    // The base step (callbacks, optional fit) first, then the face takes scale parent width / face width.
    void AfterLoad(eng::Node* face) override;
};
