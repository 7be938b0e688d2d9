#pragma once
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Moves itself sideways so that the span of the listed rectangles (its children) is centred where it
// stood. By default `parent` is the parent's rectangle and the list holds every rectangle under this
// component, its own included.
class GUICentering : public eng::Component {
    ENG_COMPONENT(GUICentering)
public:
    bool isUseOnStart = true;  // not read
    eng::Handle<eng::RectTransform> rectTransform;
    eng::Handle<eng::RectTransform> parent;
    std::vector<eng::Handle<eng::RectTransform>> childRectTransforms;
    // The leftmost and rightmost rectangle of the last centring.
    eng::Handle<eng::RectTransform> rectTransform_L;
    eng::Handle<eng::RectTransform> rectTransform_R;

    void Centering();

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.rectTransform, s.parent, s.childRectTransforms, s.rectTransform_L, s.rectTransform_R);
    }

private:
    void FillDefaults();
    bool defaultsFilled_ = false;
};
