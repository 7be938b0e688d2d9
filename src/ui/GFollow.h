#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

class IGFollow;

// Keeps its rectangle at a fixed offset (taken when it starts) from another rectangle, after every frame's updates.
class GFollow : public eng::Component {
    ENG_COMPONENT(GFollow)
public:
    GFollow() { WantLateUpdate(); }
    GFollow(const GFollow& other) = default;

    eng::Handle<eng::RectTransform> followTrans;
    eng::Handle<eng::RectTransform> rectTransform;
    eng::Vec2 temp{};  // own anchored position minus the followed one

    // Follows another rectangle from now on, with the offset unchanged.
    void ReSetFollowTrans(eng::RectTransform* rect) { followTrans = eng::Handle<eng::RectTransform>(rect); }
    void ReSetFollowTrans(IGFollow* follow);

    void Start() override;
    void LateUpdate() override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.followTrans, s.rectTransform);
    }
};
