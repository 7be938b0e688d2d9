#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Text;
}

// A bonus-time text ("+5s") that rises, grows and fades in over time1, then rises further, shrinks and fades
// out over time2, one own height each. Needs a Text on its object.
class GFloatingText : public eng::Component {
    ENG_COMPONENT(GFloatingText)
public:
    GFloatingText() = default;
    GFloatingText(const GFloatingText& other);

    eng::Handle<eng::Text> text;
    eng::Color startColor{};
    float startScale = 0.8f;
    eng::Vec3 startLocal{};
    float moveHigt = 0;  // canvas units
    eng::Sequence sequence;
    float time1 = 0.5f;  // seconds
    float time2 = 0.5f;
    bool first = true;

    void ShowFloating(int seconds);
};
