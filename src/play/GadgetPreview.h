#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

// The purchase window's looping preview of one gadget: its "img_Preview" child bobs and tilts while shown.
class GadgetPreview : public eng::Component {
    ENG_COMPONENT(GadgetPreview)
public:
    static constexpr float kCycle = 1.2f;  // seconds per loop

    GadgetPreview() = default;
    GadgetPreview(const GadgetPreview& other) : Component(other) {}

    // Shows the preview and starts its loop.
    void Play();
    // Stops the loop and hides the preview.
    void Stop();
    bool IsPlaying() const { return playing_; }

private:
    eng::Sequence loop_;
    bool playing_ = false;
};
