#pragma once
#include "engine/canvas/Image.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "ranking/RankText_Cyc.h"

// A speed-board line as a recycled-list cell: a RankText_Cyc whose clock picture ("img_Clock", optional)
// takes the place's text colour too.
class RankText_Cyc_Speed : public RankText_Cyc {
    ENG_COMPONENT(RankText_Cyc_Speed)
public:
    RankText_Cyc_Speed() = default;
    RankText_Cyc_Speed(const RankText_Cyc_Speed& other) : RankText_Cyc(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Image> img_Clock;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.img_Clock);
    }

protected:
    void TintExtras(eng::Color text) override;
};
