#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

namespace eng {
class Image;
}

// Circles drawn around points of its parent's space: a fixed number of slots, each (centre x, centre y,
// radius, weight); a slot with weight 0 draws nothing. Each slot shows as one ring picture, the children
// "circle0" .. of `img`'s node, and the material of `img` carries them as "_MyArray[i].x".."w" with the slot
// count as "_ArraySize". Main thread only.
class CusPosCircleCtr : public eng::Component {
    ENG_COMPONENT(CusPosCircleCtr)
public:
    static constexpr const char* kArraySize = "_ArraySize";

    struct Circle {
        float x = 0, y = 0, radius = 0, weight = 0;
    };

    CusPosCircleCtr() = default;
    CusPosCircleCtr(const CusPosCircleCtr& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Image> img;
    std::vector<Circle> arrayValues;  // the slots; their count is fixed by the layout

    // Slot i takes values[i] while there is one, else zero; extra circles are dropped.
    void ResetPositions(const std::vector<Circle>& values);
    void ResetPositions();
    void Stop() { ResetPositions({}); }

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.img, s.arrayValues);
    }
};
