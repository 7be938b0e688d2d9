#pragma once
#include "engine/canvas/Image.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// A two-state switch look: a knob that slides to the right (on) or the left (off) and a check mark.
class Toogle_com : public eng::Component {
    ENG_COMPONENT(Toogle_com)
public:
    static constexpr float kKnobX = 45;

    Toogle_com() = default;
    Toogle_com(const Toogle_com& other) = default;

    eng::Handle<eng::Image> hand;   // the knob
    eng::Handle<eng::Node> choice;  // the check mark

    // The check mark shows at once; the knob slides to x = 45 (on) or -45 (off) over `time` seconds.
    void ChangeChoice(bool bl, float time);

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.hand, s.choice);
    }
};
