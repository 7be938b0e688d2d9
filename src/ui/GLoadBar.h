#pragma once
#include "engine/canvas/Slider.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Drives the slider on its object: jumps to a value, or slides there over one second with the default ease.
class GLoadBar : public eng::Component {
    ENG_COMPONENT(GLoadBar)
public:
    static constexpr float kSlideSeconds = 1.0f;

    eng::Handle<eng::Slider> slider;

    // A slide starts from wherever the bar stands and replaces a slide still running.
    void SetValue(float v, bool isAnimation);
    // The slider's value (0 without a slider).
    float GetValue() const;

    void Start() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.slider);
    }

private:
    eng::Slider* FindSlider();
};
