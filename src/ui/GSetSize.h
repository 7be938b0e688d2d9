#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Copies another rectangle's size (one axis or both) and optionally its scale: once when it starts, and
// after every frame's updates while isUpdate is set.
class GSetSize : public eng::Component {
    ENG_COMPONENT(GSetSize)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    GSetSize() { WantLateUpdate(); }
    GSetSize(const GSetSize& other) = default;

    eng::Handle<eng::RectTransform> aim;
    bool isUpdate = false;
    bool isNotAnyDirection = true;
    Axis axis = Axis::Horizontal;
    bool isFollowScale = false;

    void Refresh();

    void Start() override { Refresh(); }
    void LateUpdate() override {
        if (isUpdate) Refresh();
    }
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.aim);
    }
};
